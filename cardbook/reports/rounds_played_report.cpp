// The rounds-played report: its heading block and one line per included round.
#include "cardbook/reports/rounds_played_report.h"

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

// A code outside the table writes no letter.
template <std::size_t size>
void appendCodeLetter(std::string& line, const char (&letters)[size], int code) {
    if (code >= 0 && static_cast<std::size_t>(code) < size) {
        line += letters[static_cast<std::size_t>(code)];
    }
}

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
    line += tag.name;
    if (tag.name.size() < nameColumns) {
        line.append(nameColumns - tag.name.size(), ' ');
    }
    appendCodeLetter(line, genderLetters, tag.gender);
    appendCodeLetter(line, teeLetters, tag.tee);
    appendCodeLetter(line, skillLetters, tag.skill);
    line += static_cast<char>('0' + windBandOf(tag.windSpeed));
    appendCodeLetter(line, conditionLetters, tag.condition);
    appendWholeNumber(line, tag.pin);
    appendHoleColumns(line, round.card, 2);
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
