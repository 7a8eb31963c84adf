// The rounds of an archive as CSV (RFC 4180: a header row, fields separated by commas,
// quoted where they hold a comma, a quotation mark or a line end, CR LF after each row),
// in UTF-8, for tarnwick export. One row per round:
//
//   number                         1 for the first record
//   date                           YYYY-MM-DD; empty when the month or day is out of range
//   year, month, day               as stored
//   player                         as stored, read as code page 437
//   tee_code, tee                  the code and its word (Pro, Mens, Womens)
//   gender_code, gender            (Male, Female)
//   skill_code, skill              (Beginner, Expert)
//   condition_code, condition      (Dry, Normal, Wet)
//   wind_direction, wind_compass   in the game's units, and the reports' compass name
//   wind_speed, wind_band          knots, and the band 1 to 3
//   pin                            the pin placement number
//   hole_1 ... hole_18             strokes
//   out, in, total                 the sums of holes 1 to 9, 10 to 18 and all
//   par_1 ... par_18               the course's pars
//   par_out, par_in, par           their sums
//   to_par                         total minus par
//
// A word is empty for a code outside its list. A text that a spreadsheet would run as a
// formula (a player named "=1+1" or "@SUM") gets a leading apostrophe, which makes it text
// there: the usual defence of a CSV file that strangers' names go into.
#pragma once

#include <cstdint>
#include <string>

#include "cardbook/files/records_file.h"

// The header row, with its line end.
std::string csvHeaderRow();
// Appends the round's row, with its line end.
void appendCsvRow(std::string& out, std::uint64_t number, const RoundRecord& round,
                  const HoleCard& pars);
// A text field, quoted when it has to be, with an apostrophe before it when it begins with
// "=", "+", "-", "@", a tab or a carriage return.
void appendCsvField(std::string& out, std::string_view text);
