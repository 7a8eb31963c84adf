// Text of the chart page: the game's single-byte text (code page 437, the DOS default)
// as escaped UTF-8 for HTML and SVG, and the numbers of the page: SVG coordinates,
// whole numbers with thousands separators, and averages rounded as CARDBOOK's reports
// round them. Used by every part of the page.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The text as UTF-8 (common/cp437_text.h) with &, <, >, " and ' escaped, for element
// text and attribute values alike. Every byte is a character of code page 437: 128 to 255
// are its accented letters and box drawing, 1 to 31 and 127 its small pictures, so that no
// byte becomes a control character that XML refuses.
void appendGameText(std::string& page, std::string_view text);
std::string gameText(std::string_view text);
// Text of our own or of the command line (UTF-8), escaped the same way; a byte that is
// not part of a UTF-8 character, and a control character, become U+FFFD.
void appendEscaped(std::string& page, std::string_view text);

// An SVG coordinate or length: one decimal, no trailing ".0".
void appendCoordinate(std::string& page, double value);
// A value of our own with a fixed number of decimals, with a "+" before a positive value
// when signed: the labels of axis ticks.
std::string fixedText(double value, int decimals, bool withSign);
// 1,000,000.
std::string groupedNumber(std::uint64_t value);
// sum / count with decimals places, rounded half away from zero on the exact quotient
// as in CARDBOOK's reports; "-" when count is 0.
std::string averageText(std::int64_t sum, std::int64_t count, int decimals);
// The same, signed: "+0.45", "-0.20", "0.00" for a difference to par.
std::string signedAverageText(std::int64_t sum, std::int64_t count, int decimals);
// "ALICE", "ALICE and BEN", "ALICE, BEN and CORA".
std::string joinedWords(const std::vector<std::string>& words);
// "76.4 (12)": an average of round totals with 1 decimal and the number of rounds; "-"
// when there are none.
std::string averageAndCountText(std::int64_t sum, std::int64_t count);
// "1 round", "66 rounds".
std::string roundsText(std::uint64_t count);
