// Escaping, code page 437 and the number forms of the chart page.
#include "tarnwick/chart/page_text.h"

#include <charconv>
#include <cmath>

#include "common/number_text.h"

namespace {

// The Unicode code points of code page 437's bytes 128 to 255.
constexpr char16_t upperHalf[128] = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x00E0, 0x00E5, 0x00E7, 0x00EA, 0x00EB, 0x00E8, 0x00EF,
    0x00EE, 0x00EC, 0x00C4, 0x00C5, 0x00C9, 0x00E6, 0x00C6, 0x00F4, 0x00F6, 0x00F2, 0x00FB, 0x00F9,
    0x00FF, 0x00D6, 0x00DC, 0x00A2, 0x00A3, 0x00A5, 0x20A7, 0x0192, 0x00E1, 0x00ED, 0x00F3, 0x00FA,
    0x00F1, 0x00D1, 0x00AA, 0x00BA, 0x00BF, 0x2310, 0x00AC, 0x00BD, 0x00BC, 0x00A1, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x2561, 0x2562, 0x2556, 0x2555, 0x2563, 0x2551, 0x2557,
    0x255D, 0x255C, 0x255B, 0x2510, 0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x255E, 0x255F,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x2567, 0x2568, 0x2564, 0x2565, 0x2559,
    0x2558, 0x2552, 0x2553, 0x256B, 0x256A, 0x2518, 0x250C, 0x2588, 0x2584, 0x258C, 0x2590, 0x2580,
    0x03B1, 0x00DF, 0x0393, 0x03C0, 0x03A3, 0x03C3, 0x00B5, 0x03C4, 0x03A6, 0x0398, 0x03A9, 0x03B4,
    0x221E, 0x03C6, 0x03B5, 0x2229, 0x2261, 0x00B1, 0x2265, 0x2264, 0x2320, 0x2321, 0x00F7, 0x2248,
    0x00B0, 0x2219, 0x00B7, 0x221A, 0x207F, 0x00B2, 0x25A0, 0x00A0};

// The pictures that code page 437 shows for the bytes 0 to 31 (0 never occurs in a
// stored text, which it ends).
constexpr char16_t lowPictures[32] = {
    0x0020, 0x263A, 0x263B, 0x2665, 0x2666, 0x2663, 0x2660, 0x2022, 0x25D8, 0x25CB, 0x25D9,
    0x2642, 0x2640, 0x266A, 0x266B, 0x263C, 0x25BA, 0x25C4, 0x2195, 0x203C, 0x00B6, 0x00A7,
    0x25AC, 0x21A8, 0x2191, 0x2193, 0x2192, 0x2190, 0x221F, 0x2194, 0x25B2, 0x25BC};
constexpr char16_t house = 0x2302;  // byte 127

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

void appendGameText(std::string& page, std::string_view text) {
    for (char c : text) {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80) {
            appendCodePoint(page, upperHalf[byte - 0x80]);
        } else if (byte < 0x20) {
            appendCodePoint(page, lowPictures[byte]);
        } else if (byte == 0x7F) {
            appendCodePoint(page, house);
        } else if (std::string_view escape = escapeOf(c); !escape.empty()) {
            page += escape;
        } else {
            page += c;
        }
    }
}

std::string gameText(std::string_view text) {
    std::string page;
    appendGameText(page, text);
    return page;
}

void appendEscaped(std::string& page, std::string_view text) {
    constexpr char16_t replacement = 0xFFFD;
    std::size_t i = 0;
    while (i < text.size()) {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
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
        std::size_t length = byte >= 0xF0 && byte < 0xF5   ? 4
                             : byte >= 0xE0 && byte < 0xF0 ? 3
                             : byte >= 0xC2 && byte < 0xE0 ? 2
                                                           : 0;
        bool whole = length > 0 && i + length <= text.size();
        for (std::size_t k = 1; whole && k < length; ++k) {
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        }
        if (whole) {
            page.append(text.substr(i, length));
            i += length;
        } else {
            appendCodePoint(page, replacement);
            ++i;
        }
    }
}

void appendCoordinate(std::string& page, double value) {
    // Tenths of a pixel are finer than any screen or printer shows.
    double tenths = std::round(value * 10);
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
    if (end - buffer >= 2 && end[-1] == '0' && end[-2] == '.') {
        end -= 2;
    }
    page.append(buffer, end);
}

std::string fixedText(double value, int decimals, bool withSign) {
    double scale = std::pow(10.0, decimals);
    double rounded = std::round(value * scale) / scale;
    if (rounded == 0) {
        rounded = 0;  // no "-0"
    }
    char buffer[48];
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, decimals);
    std::string text = error == std::errc() ? std::string(buffer, end) : std::string("0");
    if (withSign && rounded > 0) {
        text.insert(text.begin(), '+');
    }
    return text;
}

std::string groupedNumber(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string averageText(std::int64_t sum, std::int64_t count, int decimals) {
    if (count == 0) {
        return "-";
    }
    return realField(sum, count, 0, decimals);
}

std::string signedAverageText(std::int64_t sum, std::int64_t count, int decimals) {
    std::string text = averageText(sum, count, decimals);
    if (count != 0 && text[0] != '-' && text.find_first_not_of("0.") != std::string::npos) {
        text.insert(text.begin(), '+');
    }
    return text;
}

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
    return groupedNumber(count) + (count == 1 ? " round" : " rounds");
}
