// Words for the coded fields of a round, the stored date and the score against par.
#include "tarnwick/round_words.h"

#include "cardbook/reports/number_fields.h"
#include "cardbook/reports/report_text.h"

namespace {

// The stored code is the index, so the order of the words is fixed: 0 gives Male, 1 Female.
constexpr std::string_view genderWords[] = {"Male", "Female"};
constexpr std::string_view skillWords[] = {"Beginner", "Expert"};

// The size comes from the array itself, so the bound follows when a word is added. A code outside
// it, such as -1 or 2 for two words, gives an empty view.
template <std::size_t size>
std::string_view wordOf(const std::string_view (&words)[size], int code) {
    return code >= 0 && static_cast<std::size_t>(code) < size
               ? words[static_cast<std::size_t>(code)]
               : std::string_view();
}

// value with zeros in front up to width digits.
void appendZeroFilled(std::string& out, std::uint32_t value, std::size_t width) {
    std::string digits = wholeNumberText(value);
    // The sizes are unsigned, so without this test a longer number would wrap the subtraction;
    // 12345 at width 4 is written whole.
    if (digits.size() < width) {
        out.append(width - digits.size(), '0');
    }
    out += digits;
}

}  // namespace

std::string_view teeWord(int code) {
    return teeName(code);
}

std::string_view genderWord(int code) {
    return wordOf(genderWords, code);
}

std::string_view skillWord(int code) {
    return wordOf(skillWords, code);
}

std::string_view conditionWord(int code) {
    return conditionName(code);
}

std::string_view windCompassWord(std::uint16_t direction) {
    return direction < windDirectionLimit ? windDirectionName(direction) : std::string_view();
}

// Each field is tested alone, so 31 February passes, and the year is not looked at.
bool dateInRange(const RoundTag& tag) {
    return tag.month >= 1 && tag.month <= 12 && tag.day >= 1 && tag.day <= 31;
}

// Appends without checking the range: month 7 becomes 07, and month 13 stays 13.
void appendStoredDate(std::string& out, const RoundTag& tag) {
    appendZeroFilled(out, tag.year, 4);
    out += '-';
    appendZeroFilled(out, tag.month, 2);
    out += '-';
    appendZeroFilled(out, tag.day, 2);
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
    // Only the plus is added here, so 3 gives +3.
    std::string text = strokesOverPar > 0 ? "+" : "";
    appendWholeNumber(text, strokesOverPar);
    return text;
}
