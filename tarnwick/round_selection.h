// The rounds that tarnwick remove names on its command line: numbers such as 7 (1 for the
// first record) and ranges such as 17-18, in any order, overlapping or not. Pure: the
// command checks them against the archive's round count.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

// Parses the words into the selection. Returns an empty text when every word is a round
// number or range, else a message naming the first word that is not.
std::string parseRoundSelection(const std::vector<std::string>& words, RoundSelection& selection);

bool roundSelected(const RoundSelection& selection, std::uint64_t number);
std::uint64_t selectedRoundCount(const RoundSelection& selection);
// The largest number selected; 0 for an empty selection.
std::uint64_t lastSelectedRound(const RoundSelection& selection);
