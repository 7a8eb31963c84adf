// The rounds-played report: its heading block and one line per included round.
#include "cardbook/reports/rounds_played_report.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string_view>

#include "cardbook/reports/report_text.h"
#include "common/course_files.h"
#include "common/number_text.h"

namespace {

constexpr int nameColumns = 9;

constexpr char genderLetters[] = {'M', 'F'};
constexpr char teeLetters[] = {'p', 'm', 'w'};
constexpr char skillLetters[] = {'B', 'E'};
constexpr char conditionLetters[] = {'d', 'n', 'w'};

// The widths of the number columns after the code letters, from hole 1 to the total: the
// par line's first field is one column wider, under the code letters' last column.
constexpr int firstHoleWidth = 2;
constexpr int holeWidth = 3;
constexpr int nineWidth = 4;

// Holes 1 to 9 and OUT, then 10 to 18, IN and total, the first in its own width. out has
// room for every field at its widest. The widths are constants of each line, so that each
// field is formatted for its width.
template <int firstWidth>
char* putHoleColumns(char* out, const HoleCard& card) {
    out = putIntegerField(out, card.holes[1], firstWidth);
    for (int h = 2; h <= 9; ++h) {
        out = putIntegerField(out, card.holes[h], holeWidth);
    }
    out = putIntegerField(out, card.outSum, nineWidth);
    for (int h = 10; h <= holeCount; ++h) {
        out = putIntegerField(out, card.holes[h], holeWidth);
    }
    out = putIntegerField(out, card.inSum, nineWidth);
    return putIntegerField(out, card.total, nineWidth);
}

// The lines are built on characters rather than through string appends: a large archive
// has a million of them. Room for the name columns, five letters, the pin and the 21
// number fields at their widest, and the byte that a field may write past its end.
constexpr std::size_t roundLineRoom = nameColumns + 5 + 22 * integerFieldRoom + 1;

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

    char parColumns[roundLineRoom];
    std::string parLine = "Par           ";
    parLine.append(parColumns,
                   static_cast<std::size_t>(
                       putHoleColumns<firstHoleWidth + 1>(parColumns, parCard) - parColumns));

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
    out = putIntegerField(out, tag.pin, 0);
    out = putHoleColumns<firstHoleWidth>(out, card);
    line.append(buffer, static_cast<std::size_t>(out - buffer));
}

void writeRoundsPlayedLine(const ReportCourse& course, ReportFile& file, bool firstRound,
                           const RoundRecord& round) {
    if (firstRound) {
        createReportFile(file, roundsReportName(course.name));
        for (const std::string& line :
             roundsPlayedHeading(course.title, round.tag, course.filter, course.pars)) {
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
