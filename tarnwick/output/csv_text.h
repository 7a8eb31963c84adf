// A text field of every CSV that tarnwick writes (RFC 4180): quoted where it holds a comma,
// a quotation mark or a line end, the quotation marks doubled. A text that a spreadsheet
// would run as a formula (a player named "=1+1" or "@SUM") gets a leading apostrophe, which
// makes it text there: the usual defence of a CSV file that strangers' names go into.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

#include "tarnwick/output/row_text.h"

// The most characters putCsvText writes for a text of size bytes: every one a doubled
// quotation mark, the two around them and one more, for a mark put before the text.
constexpr std::size_t csvTextRoom(std::size_t size) {
    return 2 * size + 3;
}
namespace csv_text_detail {

// The characters that make a field quoted: the comma, the quotation mark, CR and LF.
inline constexpr std::array<bool, 256> quotedCharacters = [] {
    std::array<bool, 256> quoted{};
    for (unsigned char c : {',', '"', '\r', '\n'}) {
        quoted[c] = true;
    }
    return quoted;
}();

// The first characters by which a spreadsheet takes a field for a formula: "=", "+", "-",
// "@", the tab and CR.
inline constexpr std::array<bool, 256> formulaStarts = [] {
    std::array<bool, 256> starts{};
    for (unsigned char c : {'=', '+', '-', '@', '\t', '\r'}) {
        starts[c] = true;
    }
    return starts;
}();

}  // namespace csv_text_detail

// A text field, quoted when it has to be, with an apostrophe before it when a spreadsheet
// would read it as a formula: the one place where the CSV writes a text. Inline, as every
// row has several.
inline char* putCsvText(char* out, std::string_view text) {
    bool quoted = false;
    for (char c : text) {
        quoted |= csv_text_detail::quotedCharacters[static_cast<unsigned char>(c)];
    }
    const bool formula =
        !text.empty() && csv_text_detail::formulaStarts[static_cast<unsigned char>(text.front())];
    if (!quoted) {
        if (formula) {
            *out++ = '\'';
        }
        return putText(out, text);
    }
    *out++ = '"';
    if (formula) {
        *out++ = '\'';
    }
    for (char c : text) {
        if (c == '"') {
            *out++ = '"';
        }
        *out++ = c;
    }
    *out++ = '"';
    return out;
}

// The same field at the end of a text, for the CSV of other tables (tarnwick players).
inline void appendCsvText(std::string& out, std::string_view text) {
    const std::size_t start = out.size();
    out.resize(start + csvTextRoom(text.size()));
    out.resize(static_cast<std::size_t>(putCsvText(out.data() + start, text) - out.data()));
}
