// The rounds of an archive as one JSON document, in UTF-8, for tarnwick export: the
// course's title and pars once, then the rounds, one object per line:
//
//   {"course":"Hill Downs","pars":[4,4,3,...],"par_out":36,"par_in":36,"par":72,"rounds":[
//   {"number":1,"date":"1993-07-04","year":1993,"month":7,"day":4,"player":"JOE",
//    "tee_code":1,"tee":"Mens",...,"strokes":[4,4,3,...],"out":36,"in":36,"total":72,
//    "to_par":0},
//   ...
//   ]}
//
// The fields of a round are those of the CSV export (csv_rounds.h) in the same order,
// with the 18 strokes as one array and without the pars, which the head holds. A date or
// word that the CSV leaves empty is null.
#pragma once

#include <cstdint>
#include <string>

#include "cardbook/files/records_file.h"

// The head up to the opening bracket of the rounds; the title as stored (code page 437).
std::string jsonHead(const std::string& title, const HoleCard& pars);
// Appends the round's object on a line of its own, after a comma unless it is the first.
void appendJsonRound(std::string& out, bool first, std::uint64_t number, const RoundRecord& round,
                     const HoleCard& pars);
// Closes the rounds and the document.
std::string jsonTail();
