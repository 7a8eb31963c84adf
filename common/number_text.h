// Numbers as the suite writes them in reports and messages: whole numbers as decimal text,
// whole numbers right-aligned in a fixed width, and averages (a sum divided by a count)
// with a fixed number of decimals, all from integer arithmetic. A number wider than its
// field takes the room it needs. The append forms add to a line the caller builds, and the
// character form writes into a buffer, for the report lines of which an archive has a
// million; every form is the same formatter.
#pragma once

#include <array>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

// Decimal digits, a leading "-" when negative, no blanks.
std::string intToText(std::int64_t value);
void appendWholeNumber(std::string& line, std::int64_t value);

// The digits with a comma between each group of three, for a reader of large counts:
// 1,000,000.
std::string groupedNumber(std::uint64_t value);

// Whether a counted noun's number groups its digits by three.
enum class DigitGroups { none, thousands };
// The count, a blank and the noun, with an "s" added unless the count is 1: "1 round",
// "320 rounds", "1,234 players" with DigitGroups::thousands.
std::string countedNoun(std::uint64_t count, std::string_view noun,
                        DigitGroups groups = DigitGroups::none);

// value right-aligned in width columns.
void appendIntegerField(std::string& line, std::int64_t value, int width);

// sum / count rounded half away from zero on the exact quotient to decimals places, with
// at least one digit before the point, right-aligned in width columns. The digits come
// from integer arithmetic, so 149 / 4 with one decimal is 37.3 and 33 / 8 with two is
// 4.13. Decimals run from 0 to 9, and sums and counts far inside 2^40 are exact. A count
// of 0 has no quotient and gives width minus signs, as an empty average cell.
void appendRealField(std::string& line, std::int64_t sum, std::int64_t count, int width,
                     int decimals);
std::string realField(std::int64_t sum, std::int64_t count, int width, int decimals);
// The same quotient as a number of the last place: the digits realField writes, without
// the point (149 / 4 with one decimal is 373, -1 / 8 with two is -13). Count is not 0.
std::int64_t roundedQuotient(std::int64_t sum, std::int64_t count, int decimals);

// The most characters a field of a 64-bit number takes beyond its width: the digits and
// the sign, and the byte that putIntegerField may write past the field's end.
inline constexpr int integerFieldRoom = 22;

// Writes value right-aligned in width columns at out and returns the end of the field;
// out has room for the wider of width and 21 characters, and one byte more, which may be
// overwritten. The common case of a report, 0 to 999, takes one table lookup.
char* putWideIntegerField(char* out, std::int64_t value, int width);

namespace number_text_detail {

// The numbers 0 to 999 right-aligned in three columns, with a fourth byte so that a field
// is one copy of four bytes; whatever follows the field overwrites the fourth.
struct ThreeColumns {
    char text[4];
};
inline constexpr std::array<ThreeColumns, 1000> threeColumnNumbers = [] {
    std::array<ThreeColumns, 1000> numbers{};
    for (int value = 0; value < 1000; ++value) {
        ThreeColumns& field = numbers[static_cast<std::size_t>(value)];
        field.text[0] = value >= 100 ? static_cast<char>('0' + value / 100) : ' ';
        field.text[1] = value >= 10 ? static_cast<char>('0' + value / 10 % 10) : ' ';
        field.text[2] = static_cast<char>('0' + value % 10);
        field.text[3] = ' ';
    }
    return numbers;
}();

// The same numbers without blanks, each followed by its length in the fourth byte, for a
// field no wider than its number: one copy of four bytes and the length read back.
inline constexpr std::array<ThreeColumns, 1000> unpaddedNumbers = [] {
    std::array<ThreeColumns, 1000> numbers{};
    for (int value = 0; value < 1000; ++value) {
        ThreeColumns& field = numbers[static_cast<std::size_t>(value)];
        const ThreeColumns& padded = threeColumnNumbers[static_cast<std::size_t>(value)];
        const int length = value >= 100 ? 3 : value >= 10 ? 2 : 1;
        for (int i = 0; i < length; ++i) {
            field.text[i] = padded.text[3 - length + i];
        }
        field.text[3] = static_cast<char>(length);
    }
    return numbers;
}();

}  // namespace number_text_detail

inline char* putIntegerField(char* out, std::int64_t value, int width) {
    if (value >= 0 && value < 1000 && width <= 1) {
        const char* text =
            number_text_detail::unpaddedNumbers[static_cast<std::size_t>(value)].text;
        std::memcpy(out, text, 4);
        return out + text[3];
    }
    if (value < 0 || value >= 1000 || width > integerFieldRoom) {
        // Four digits, as a year has, are the three of the table and the last one.
        if (value >= 1000 && value < 10000 && width <= 4) {
            const auto tens = static_cast<std::size_t>(value / 10);
            std::memcpy(out, number_text_detail::threeColumnNumbers[tens].text, 4);
            out[3] = static_cast<char>('0' + value % 10);
            return out + 4;
        }
        return putWideIntegerField(out, value, width);
    }
    const char* text = number_text_detail::threeColumnNumbers[static_cast<std::size_t>(value)].text;
    if (width == 3) {
        std::memcpy(out, text, 4);
        return out + 3;
    }
    int length = value >= 100 ? 3 : value >= 10 ? 2 : 1;
    int blanks = width > length ? width - length : 0;
    if (width <= 4) {
        std::memset(out, ' ', 4);  // the blanks of a narrow field in one store
    } else {
        std::memset(out, ' ', static_cast<std::size_t>(blanks));
    }
    std::memcpy(out + blanks, text + 3 - length, 4);
    return out + blanks + length;
}
