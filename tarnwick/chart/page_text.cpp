// Page text, escaping, code page 437 and the number forms of the chart page.
#include "tarnwick/chart/page_text.h"

#include <charconv>
#include <cmath>

#include "common/cp437_text.h"
#include "common/number_text.h"

namespace {

// Turns plain text and numbers into text for the HTML page. Plain text becomes PageText through
// escaped, and game text is first converted from code page 437; joining and wrapping then work on
// markup that is already escaped, so nothing is escaped twice. The number functions return
// ordinary strings, which still have to pass through escaped, apart from appendCoordinate, which
// writes its digits straight to the page. The function here encodes one code unit as one to three
// bytes of UTF-8: U+00E9 gives C3 A9, and U+FFFD gives EF BF BD.
void appendCodePoint(std::string& page, char16_t code) {
    if (code < 0x80) {
        page += static_cast<char>(code);
    } else if (code < 0x800) {
        page += static_cast<char>(0xC0 | (code >> 6));
        page += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        page += static_cast<char>(0xE0 | (code >> 12));
        page += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        page += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// The escape of an ASCII character, or nothing when it stands for itself.
std::string_view escapeOf(char c) {
    switch (c) {
        case '&':
            return "&amp;";
        case '<':
            return "&lt;";
        case '>':
            return "&gt;";
        case '"':
            return "&quot;";
        case '\'':
            return "&#39;";
        default:
            return {};
    }
}

}  // namespace

PageText& PageText::operator+=(const PageText& more) {
    markup_ += more.markup_;
    return *this;
}

PageText operator+(PageText first, const PageText& second) {
    first += second;
    return first;
}

// Escaped text holds no bare angle brackets, so those found here belong to tags. A colour key
// before a name is dropped and the name stays. Entities such as &quot; are kept, so the result
// still fits inside an attribute.
PageText withoutMarkup(const PageText& text) {
    PageText plain;
    bool inTag = false;
    for (char c : text.markup_) {
        if (c == '<' || c == '>') {
            inTag = c == '<';
        } else if (!inTag) {
            plain.markup_ += c;
        }
    }
    return plain;
}

PageText escaped(std::string_view text) {
    constexpr char16_t replacement = 0xFFFD;
    PageText escapedText;
    std::string& page = escapedText.markup_;
    page.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            // Control characters, tabs and line breaks among them, become the replacement
            // character.
            if (byte < 0x20 || byte == 0x7F) {
                appendCodePoint(page, replacement);
            } else if (std::string_view escape = escapeOf(text[i]); !escape.empty()) {
                page += escape;
            } else {
                page += text[i];
            }
            ++i;
            continue;
        }
        // The length of a sequence as its first byte gives it. Zero means the byte can't start
        // one: a lone continuation byte, C0, C1, or F5 and above.
        std::size_t length = byte >= 0xF0 && byte < 0xF5   ? 4
                             : byte >= 0xE0 && byte < 0xF0 ? 3
                             : byte >= 0xC2 && byte < 0xE0 ? 2
                                                           : 0;
        // The length is checked against the end of the text first, so the loop below never reads
        // past it.
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (whole) {
            page.append(text.substr(i, length));
            i += length;
        } else {
            appendCodePoint(page, replacement);
            // Only one byte is skipped, so what follows a broken sequence is read afresh: C3 28
            // gives the replacement character and then "(".
            ++i;
        }
    }
    return escapedText;
}

PageText gameText(std::string_view text) {
    // Code page 437 never gives a control character or an invalid sequence, so only the
    // markup characters change.
    return escaped(cp437AsUtf8(text));
}

// The name and class are written unescaped, so they must be plain words from the code, not text
// from the data.
PageText pageElement(std::string_view name, std::string_view elementClass,
                     const PageText& content) {
    PageText element;
    std::string& page = element.markup_;
    page += '<';
    page += name;
    if (!elementClass.empty()) {
        page += " class=\"";
        page += elementClass;
        page += '"';
    }
    page += '>';
    page += content.markup_;
    page += "</";
    page += name;
    page += '>';
    return element;
}

void appendPageText(std::string& page, const PageText& text) {
    page += text.markup();
}

void appendCoordinate(std::string& page, double value) {
    // Tenths of a pixel are finer than any screen or printer shows.
    double tenths = std::round(value * 10);
    // Negative zero equals 0, so assigning 0 removes its sign: -0.04 rounds to -0 and is written
    // "0".
    if (tenths == 0) {
        tenths = 0;  // no "-0"
    }
    char buffer[32];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, tenths / 10, std::chars_format::fixed, 1);
    if (error != std::errc()) {
        page += '0';
        return;
    }
    // One decimal has been written, so a whole number ends in ".0", which is cut: "12.0" becomes
    // "12" and "12.5" stays.
    if (end - buffer >= 2 && end[-1] == '0' && end[-2] == '.') {
        end -= 2;
    }
    page.append(buffer, end);
}

std::string fixedText(double value, int decimals, bool withSign) {
    double scale = std::pow(10.0, decimals);
    // Rounding here sends halves away from zero. Left to to_chars, 0.25 to one decimal would be
    // "0.2"; this gives "0.3".
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0) {
        rounded = 0;  // no "-0"
    }
    char buffer[48];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
    // The sign is judged after rounding, so 0.04 to one decimal is "0.0" without a plus.
    if (withSign && rounded > 0) {
        text.insert(text.begin(), '+');
    }
    return text;
}

std::string averageText(std::int64_t sum, std::int64_t count, int decimals) {
    if (count == 0) {
        return "-";
    }
    return realField(sum, count, 0, decimals);
}

// The plus depends on the digits shown, not on the sum: 5 in 10 gives "+0.50", but 1 in 1000 to
// two decimals is "0.00" and stays bare.
std::string signedAverageText(std::int64_t sum, std::int64_t count, int decimals) {
    std::string text = averageText(sum, count, decimals);
    if (count != 0 && text[0] != '-' && text.find_first_not_of("0.") != std::string::npos) {
        text.insert(text.begin(), '+');
    }
    return text;
}

// Three words give "a, b and c", two give "a and b", one stands alone and none gives an empty
// text.
std::string joinedWords(const std::vector<std::string>& words) {
    std::string text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            text += i + 1 == words.size() ? " and " : ", ";
        }
        text += words[i];
    }
    return text;
}

PageText joinedTexts(const std::vector<PageText>& words) {
    PageText text;
    for (std::size_t i = 0; i < words.size(); ++i) {
        if (i > 0) {
            text += escaped(i + 1 == words.size() ? " and " : ", ");
        }
        text += words[i];
    }
    return text;
}

// A sum of 45 over a count of 10 gives "4.5 (10)".
std::string averageAndCountText(std::int64_t sum, std::int64_t count) {
    if (count == 0) {
        return "-";
    }
    std::string text = averageText(sum, count, 1);
    text += " (";
    text += groupedNumber(static_cast<std::uint64_t>(count));
    text += ')';
    return text;
}

std::string roundsText(std::uint64_t count) {
    return countedNoun(count, "round", DigitGroups::thousands);
}
