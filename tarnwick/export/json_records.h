// A JSON export of tarnwick (json_rounds.h) read back into the records file it was made
// from: the header's title and pars and every round's stored fields, byte for byte as they
// were, for tarnwick restore. The names and the title go back from UTF-8 to code page 437;
// stored values outside their ranges are kept as they were (a month of 13), and a value
// that its bytes cannot hold (a month of 300, a year of 70000) is refused. The derived
// fields (the date, the words, the sums, the wind's bearing) and the course's name are not
// read: they follow from the stored ones. Any JSON layout is read (members in any order,
// any white space, members the export does not write skipped), so that an export passed
// through a tool such as jq reads as well; the round_id of every round is kept for the
// check that the rounds made from the fields are those exported (roundIdsOfRecords).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "golf/files/records_file.h"

struct JsonArchive {
    std::array<std::uint8_t, recordsHeaderSize> header{};
    std::vector<std::uint8_t> records;  // one 37-byte record after the other
    std::vector<std::string> roundIds;  // each round's round_id as the export gave it
};

// Reads the document into archive. Returns an empty text, or what is wrong with it and
// where: "at line 3, column 17: a member's name is missing", "round 17: month 300 does
// not fit in its byte".
std::string readJsonArchive(std::string_view document, JsonArchive& archive);
