// The table of rounds that tarnwick's list and remove print: a header line, then one line
// per round with its number (1 for the first record), date, player, OUT, IN, total, the
// score against par, tee, condition and wind (compass name and knots), in aligned columns:
//
//   #  Date        Player     OUT    IN  Total  To par  Tee     Condition  Wind
//   1  1993-07-04  JOE         36    36     72       E  Mens    Normal     W 5
//
// The number column is as wide as the largest number of the table; every other width is
// fixed, since no stored value can be wider. A code outside its list shows as "?" and the
// code; the last column has no blanks after it. A table with ids has one more column, the
// round's id (round_id.h), after the wind:
//
//   #  Date        Player     OUT    IN  Total  To par  Tee     Condition  Wind    Id
//   1  1993-07-04  JOE         36    36     72       E  Mens    Normal     W 5     19930704rhgrn
#pragma once

#include <cstdint>
#include <string>

#include "golf/files/records_file.h"
#include "tarnwick/rounds/round_id.h"

// The header line of a table whose largest round number is lastNumber, with the column of
// ids or without it, without a line end.
std::string roundTableHeader(std::uint64_t lastNumber, bool withIds);
// Appends the round's line, without a line end; with its id unless id is null.
void appendRoundTableLine(std::string& line, std::uint64_t number, std::uint64_t lastNumber,
                          const RoundRecord& round, const HoleCard& pars, const RoundId* id);
