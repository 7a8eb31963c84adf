// Words for the coded fields of a round, the stored date and the score against par.
#include "tarnwick/archive/round_words.h"

#include "common/number_text.h"
#include "golf/files/round_codes.h"

namespace {

constexpr std::string_view genderWords[] = {"Male", "Female"};
constexpr std::string_view skillWords[] = {"Beginner", "Expert"};

constexpr std::size_t storedDateRoom = 13;

// value with zeros in front up to width digits.
char* putZeroFilled(char* out, std::uint32_t value, int width) {
    // A part of a date as CARDBOOK writes it: each digit from the last, with no call.
    if ((width == 2 && value < 100) || (width == 4 && value < 10000)) {
        for (int at = width - 1; at >= 0; --at) {
            out[at] = static_cast<char>('0' + value % 10);
            value /= 10;
        }
        return out + width;
    }
    char digits[integerFieldRoom];
    char* end = putIntegerField(digits, value, 0);
    for (int fill = width - static_cast<int>(end - digits); fill > 0; --fill) {
        *out++ = '0';
    }
    for (const char* digit = digits; digit < end; ++digit) {
        *out++ = *digit;
    }
    return out;
}

}  // namespace

std::string_view genderWord(int code) {
    return codeWord(genderWords, code);
}

std::string_view skillWord(int code) {
    return codeWord(skillWords, code);
}

std::string_view windCompassWord(std::uint16_t direction) {
    return direction < windDirectionLimit ? windDirectionName(direction) : std::string_view();
}

bool dateInRange(const RoundTag& tag) {
    return tag.month >= 1 && tag.month <= 12 && tag.day >= 1 && tag.day <= 31;
}

char* putStoredDate(char* out, const RoundTag& tag) {
    out = putZeroFilled(out, tag.year, 4);
    *out++ = '-';
    out = putZeroFilled(out, tag.month, 2);
    *out++ = '-';
    return putZeroFilled(out, tag.day, 2);
}

void appendStoredDate(std::string& out, const RoundTag& tag) {
    char date[storedDateRoom];
    out.append(date, static_cast<std::size_t>(putStoredDate(date, tag) - date));
}

std::string storedDate(const RoundTag& tag) {
    std::string out;
    appendStoredDate(out, tag);
    return out;
}

std::string parDifference(std::int64_t strokesOverPar) {
    if (strokesOverPar == 0) {
        return "E";
    }
    std::string text = strokesOverPar > 0 ? "+" : "";
    appendWholeNumber(text, strokesOverPar);
    return text;
}
