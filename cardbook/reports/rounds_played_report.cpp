// The rounds-played report: its heading block and one line per included round.
#include "cardbook/reports/rounds_played_report.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "cardbook/driver/cardbook_state.h"
#include "cardbook/reports/number_fields.h"
#include "cardbook/reports/report_text.h"

namespace {

constexpr int nameColumns = 9;

constexpr char genderLetters[] = {'M', 'F'};
constexpr char teeLetters[] = {'p', 'm', 'w'};
constexpr char skillLetters[] = {'B', 'E'};
constexpr char conditionLetters[] = {'d', 'n', 'w'};

// Holes 1 to 9 and OUT, then 10 to 18, IN and total, after the first field's width.
void appendHoleColumns(std::string& line, const HoleCard& card, int firstHoleWidth) {
    appendIntegerField(line, card.holes[1], firstHoleWidth);
    for (int h = 2; h <= 9; ++h) {
        appendIntegerField(line, card.holes[h], 3);
    }
    appendIntegerField(line, card.outSum, 4);
    for (int h = 10; h <= holeCount; ++h) {
        appendIntegerField(line, card.holes[h], 3);
    }
    appendIntegerField(line, card.inSum, 4);
    appendIntegerField(line, card.total, 4);
}

// The round line is built on characters rather than through string appends: a large
// archive has a million of them. Room for the name columns, five letters and every number
// at its widest with its blanks, and the byte that a field copy writes past its end.
constexpr std::size_t roundLineRoom = nameColumns + 5 + 22 * 24 + 4;

// The numbers 0 to 999 right-aligned in three columns, with a fourth byte so that a field
// is one copy of four bytes; the next field overwrites the fourth.
struct ThreeColumns {
    char text[4];
};
constexpr std::array<ThreeColumns, 1000> threeColumnNumbers = [] {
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

// A number outside 0 to 999 in its field, the slow way; not inlined, so that the common
// case below is.
[[gnu::noinline]] char* putWideNumber(char* out, std::int64_t value, int width) {
    std::string field = integerField(value, width);
    return std::copy(field.begin(), field.end(), out);
}

// value right-aligned in width columns at out; a number wider than its field takes the
// room it needs. Returns the end of the field.
inline char* putNumber(char* out, std::int64_t value, int width) {
    if (value < 0 || value >= 1000) {
        return putWideNumber(out, value, width);
    }
    const char* text = threeColumnNumbers[static_cast<std::size_t>(value)].text;
    if (width == 3) {
        std::memcpy(out, text, 4);
        return out + 3;
    }
    int length = value >= 100 ? 3 : value >= 10 ? 2 : 1;
    int blanks = width > length ? width - length : 0;
    std::memset(out, ' ', static_cast<std::size_t>(blanks));
    std::memcpy(out + blanks, text + 3 - length, 4);
    return out + blanks + length;
}

// A code outside the table writes no letter.
template <std::size_t size>
char* putCodeLetter(char* out, const char (&letters)[size], int code) {
    if (code >= 0 && static_cast<std::size_t>(code) < size) {
        *out++ = letters[static_cast<std::size_t>(code)];
    }
    return out;
}

}  // namespace

std::vector<std::string> roundsPlayedHeading(const std::string& courseTitle,
                                             const RoundTag& firstRound, const PlayerFilter& filter,
                                             const HoleCard& parCard) {
    std::string since = "Rounds played since ";
    appendWholeNumber(since, firstRound.month);
    since += '/';
    appendWholeNumber(since, firstRound.day);
    since += '/';
    appendWholeNumber(since, firstRound.year);

    std::string parLine = "Par           ";
    appendHoleColumns(parLine, parCard, 3);

    const std::string hyphens(reportWidth, '-');
    return {
        centredLine(cutToReportWidth(courseTitle), reportWidth),
        centredLine(cutToReportWidth(since), reportWidth),
        centredLine(playersLine(filter), reportWidth),
        "",
        std::string(44, ' ') + "O" + std::string(34, ' ') + "T",
        std::string(8, ' ') + "Course" + std::string(30, ' ') +
            "U  1  1  1  1  1  1  1  1  1   I   O",
        "Player   Cond.  1  2  3  4  5  6  7  8  9   T  0  1  2  3  4  5  6  7  8   N   T",
        hyphens,
        parLine,
        hyphens,
    };
}

void appendRoundsPlayedLine(std::string& line, const RoundRecord& round) {
    const RoundTag& tag = round.tag;
    const HoleCard& card = round.card;
    char buffer[roundLineRoom];
    char* out = buffer;
    if (tag.name.size() < nameColumns) {
        std::memcpy(out, tag.name.data(), tag.name.size());
        std::memset(out + tag.name.size(), ' ', nameColumns - tag.name.size());
        out += nameColumns;
    } else {
        line += tag.name;  // a stored name has at most 8 characters; a longer one is whole
    }
    out = putCodeLetter(out, genderLetters, tag.gender);
    out = putCodeLetter(out, teeLetters, tag.tee);
    out = putCodeLetter(out, skillLetters, tag.skill);
    *out++ = static_cast<char>('0' + windBandOf(tag.windSpeed));
    out = putCodeLetter(out, conditionLetters, tag.condition);
    out = putNumber(out, tag.pin, 0);
    out = putNumber(out, card.holes[1], 2);
    for (int h = 2; h <= 9; ++h) {
        out = putNumber(out, card.holes[h], 3);
    }
    out = putNumber(out, card.outSum, 4);
    for (int h = 10; h <= holeCount; ++h) {
        out = putNumber(out, card.holes[h], 3);
    }
    out = putNumber(out, card.inSum, 4);
    out = putNumber(out, card.total, 4);
    line.append(buffer, static_cast<std::size_t>(out - buffer));
}

std::string roundsPlayedLine(const RoundRecord& round) {
    std::string line;
    appendRoundsPlayedLine(line, round);
    return line;
}

void writeRoundsPlayedLine(const RoundRecord& round) {
    ReportFile& file = cardbook.roundsReportFile;
    if (!cardbook.anyRoundIncluded) {
        createReportFile(file, cardbook.courseName + ".R");
        for (const std::string& line : roundsPlayedHeading(cardbook.courseTitle, round.tag,
                                                           cardbook.filter, cardbook.parCard)) {
            reportWrite(file, line);
            reportEndLine(file);
        }
    }
    // One buffer for every line: the report has a line per stored round.
    static std::string line;
    line.clear();
    appendRoundsPlayedLine(line, round);
    reportWrite(file, line);
    reportEndLine(file);
}
