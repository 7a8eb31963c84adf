// Number fields of the reports: whole numbers as text, whole numbers right-aligned in a
// fixed width, and averages (a sum divided by a count) with a fixed number of decimals.
// A number wider than its field takes the room it needs. The append forms add to a line
// the caller builds, so that a report of many lines reuses one buffer.
#pragma once

#include <cstdint>
#include <string>

// Decimal digits, a leading "-" when negative, no blanks.
std::string wholeNumberText(std::int64_t value);
void appendWholeNumber(std::string& line, std::int64_t value);

// The digits at out, for lines built on characters (room for 20 digits and a sign);
// returns the end of the number.
char* putWholeNumber(char* out, std::int64_t value);

// value right-aligned in width columns.
void appendIntegerField(std::string& line, std::int64_t value, int width);
std::string integerField(std::int64_t value, int width);

// sum / count rounded half away from zero on the exact quotient to decimals places, with
// at least one digit before the point, right-aligned in width columns. The digits come
// from integer arithmetic, so 149 / 4 with one decimal is 37.3 and 33 / 8 with two is
// 4.13. The sum and count of a report stay far inside 2^40, well within the arithmetic.
// Decimals run from 0 to 9. A count of 0 has no quotient and gives width minus signs, as an empty
// average cell.
void appendRealField(std::string& line, std::int64_t sum, std::int64_t count, int width,
                     int decimals);
std::string realField(std::int64_t sum, std::int64_t count, int width, int decimals);
