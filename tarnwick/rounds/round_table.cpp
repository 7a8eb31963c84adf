// The lines of the table of rounds.
#include "tarnwick/rounds/round_table.h"

#include <string_view>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "golf/files/round_codes.h"
#include "tarnwick/archive/round_words.h"

namespace {

// The header and the round lines are built apart and line up only because both append the same
// columns in the same order, with these widths and this gap. A column or width changed in one
// function has to change in the other.
constexpr std::string_view gap = "  ";
constexpr int dateWidth = 10;
constexpr int nineWidth = 4;       // OUT and IN: at most 9 x 255
constexpr int totalWidth = 5;      // "Total"
constexpr int toParWidth = 6;      // "To par"
constexpr int teeWidth = 6;        // "Womens"
constexpr int conditionWidth = 9;  // "Condition"
constexpr int windWidth = 6;       // "SW 255"

// The digits of the largest number set the width: 250 gives 3. The header and every line of a
// table need the same lastNumber to stay aligned.
int numberWidth(std::uint64_t lastNumber) {
    return static_cast<int>(intToText(static_cast<std::int64_t>(lastNumber)).size());
}

// text, then blanks up to width characters.
void appendLeftAligned(std::string& line, std::string_view text, std::size_t characters,
                       int width) {
    line += text;
    // Text that fills or exceeds the width is kept whole, and testing first keeps the unsigned
    // difference from wrapping round. The count comes from the caller because a UTF-8 text can
    // have more bytes than characters.
    if (characters < static_cast<std::size_t>(width)) {
        line.append(static_cast<std::size_t>(width) - characters, ' ');
    }
}

// Counts bytes as characters, so it suits only text of one-byte characters. "E" in a width of 6
// gets five blanks before it.
void appendRightAligned(std::string& line, std::string_view text, int width) {
    if (text.size() < static_cast<std::size_t>(width)) {
        line.append(static_cast<std::size_t>(width) - text.size(), ' ');
    }
    line += text;
}

// The code's word, or "?" and the code when it has none.
void appendCodeWord(std::string& line, std::string_view word, int code, int width) {
    // A code of 7 without a word becomes "?7", padded like a word so that the later columns stay
    // in place.
    if (word.empty()) {
        std::string unknown = "?";
        appendWholeNumber(unknown, code);
        appendLeftAligned(line, unknown, unknown.size(), width);
    } else {
        appendLeftAligned(line, word, word.size(), width);
    }
}

}  // namespace

std::string roundTableHeader(std::uint64_t lastNumber, bool withIds) {
    std::string line;
    appendRightAligned(line, "#", numberWidth(lastNumber));
    line += gap;
    appendLeftAligned(line, "Date", 4, dateWidth);
    line += gap;
    appendLeftAligned(line, "Player", 6, playerNameWidth);
    line += gap;
    appendRightAligned(line, "OUT", nineWidth);
    line += gap;
    appendRightAligned(line, "IN", nineWidth);
    line += gap;
    appendRightAligned(line, "Total", totalWidth);
    line += gap;
    appendRightAligned(line, "To par", toParWidth);
    line += gap;
    appendLeftAligned(line, "Tee", 3, teeWidth);
    line += gap;
    appendLeftAligned(line, "Condition", 9, conditionWidth);
    line += gap;
    // Wind is the last column here, so it gets no padding.
    if (!withIds) {
        line += "Wind";
        return line;
    }
    appendLeftAligned(line, "Wind", 4, windWidth);
    line += gap;
    line += "Id";
    return line;
}

void appendRoundTableLine(std::string& line, std::uint64_t number, std::uint64_t lastNumber,
                          const RoundRecord& round, const HoleCard& pars, const RoundId* id) {
    const RoundTag& tag = round.tag;
    const HoleCard& card = round.card;
    appendIntegerField(line, static_cast<std::int64_t>(number), numberWidth(lastNumber));
    line += gap;
    appendStoredDate(line, tag);
    line += gap;
    // Each byte of the stored name is one character.
    std::string name = cp437AsUtf8(tag.name);
    appendLeftAligned(line, name, tag.name.size(), playerNameWidth);
    line += gap;
    appendIntegerField(line, card.outSum, nineWidth);
    line += gap;
    appendIntegerField(line, card.inSum, nineWidth);
    line += gap;
    appendIntegerField(line, card.total, totalWidth);
    line += gap;
    // The cast makes the subtraction signed: 70 against a par of 72 gives -2.
    appendRightAligned(line, parDifference(static_cast<std::int64_t>(card.total) - pars.total),
                       toParWidth);
    line += gap;
    appendCodeWord(line, teeName(tag.tee), tag.tee, teeWidth);
    line += gap;
    appendCodeWord(line, conditionName(tag.condition), static_cast<std::uint8_t>(tag.condition),
                   conditionWidth);
    line += gap;
    // The line already holds the earlier columns, so the wind's own length is measured from here.
    const std::size_t windStart = line.size();
    line += windDirectionName(tag.windDirection);
    line += ' ';
    appendWholeNumber(line, tag.windSpeed);
    if (id != nullptr) {
        // "W 5" takes 3 of the 6 characters and gets 3 blanks. The difference is unsigned, so the
        // wind text must not exceed windWidth.
        line.append(static_cast<std::size_t>(windWidth) - (line.size() - windStart), ' ');
        line += gap;
        char text[roundIdRoom];
        // putRoundId returns the end of what it wrote, which gives the length without a closing
        // zero byte.
        line.append(text, static_cast<std::size_t>(putRoundId(text, *id) - text));
    }
}
