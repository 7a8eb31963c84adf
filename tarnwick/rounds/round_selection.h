// The rounds that tarnwick remove names on its command line: numbers such as 7 (1 for the
// first record), ranges such as 17-18 and round ids such as 19930704rhgrn (round_id.h), in
// any order, overlapping or not. Pure: the command finds the ids' numbers in the archive
// and checks the numbers against its round count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tarnwick/rounds/round_id.h"

// A run of round numbers, first to last, both included.
struct RoundRange {
    std::uint64_t first = 0;
    std::uint64_t last = 0;
};

// The selected rounds as sorted ranges, none overlapping or touching another.
struct RoundSelection {
    std::vector<RoundRange> ranges;
};

// Decimal digits only, no sign, no blanks, within 64 bits.
bool parseWholeNumber(std::string_view text, std::uint64_t& value);

// Parses the numbers and ranges among the words into the selection and the round ids
// into ids, in the order typed. Returns an empty text when every word is a round number, a
// range or a round id, else a message naming the first word that is none of them.
std::string parseRoundSelection(const std::vector<std::string>& words, RoundSelection& selection,
                                std::vector<RoundId>& ids);
// Adds the rounds of these numbers to the selection.
void selectRoundNumbers(RoundSelection& selection, const std::vector<std::uint64_t>& numbers);

// The words that name the selection on remove's command line, the inverse of
// parseRoundSelection: "7" for a range of one round, "17-18" for longer ones.
std::vector<std::string> roundSelectionWords(const RoundSelection& selection);

bool roundSelected(const RoundSelection& selection, std::uint64_t number);
std::uint64_t selectedRoundCount(const RoundSelection& selection);
// The largest number selected; 0 for an empty selection.
std::uint64_t lastSelectedRound(const RoundSelection& selection);
