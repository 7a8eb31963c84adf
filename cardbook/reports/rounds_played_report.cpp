// The rounds-played report: its heading block and one line per included round.
#include "cardbook/reports/rounds_played_report.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <span>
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

// The numbers 0 to 999 right-aligned in four columns. A field of fewer columns of a number
// that fits them is the last columns of its entry, so that every field is one copy of
// four bytes, whatever follows overwriting the bytes after the field; the entry after the
// last keeps such a copy inside the table.
constexpr int fourColumns = 4;
constexpr auto fourColumnNumbers = [] {
    std::array<std::array<char, fourColumns>, 1001> numbers{};
    for (int value = 0; value < 1001; ++value) {
        auto& field = numbers[static_cast<std::size_t>(value)];
        field = {' ', ' ', ' ', ' '};
        for (int column = fourColumns - 1, rest = value; column >= 0; --column, rest /= 10) {
            field[static_cast<std::size_t>(column)] = static_cast<char>('0' + rest % 10);
            if (rest < 10) {
                break;
            }
        }
    }
    return numbers;
}();

template <int width>
char* putFittingField(char* out, std::int64_t value) {
    std::memcpy(out,
                fourColumnNumbers[static_cast<std::size_t>(value)].data() + fourColumns - width,
                fourColumns);
    return out + width;
}

// The hole columns of a round whose holes have at most two digits and whose sums at most
// three, as every round of a real game: each number fits its field, which stands at its
// place, and takes one copy from the table.
bool holeColumnsFit(const HoleCard& card) {
    std::uint32_t holeBits = 0;  // below 64 for every hole when all are from 0 to 63
    for (int h = 1; h <= holeCount; ++h) {
        holeBits |= static_cast<std::uint32_t>(card.holes[h]);
    }
    return holeBits < 64 && card.outSum < 1000 && card.inSum < 1000 && card.total < 1000;
}

char* putFittingHoleColumns(char* out, const HoleCard& card) {
    out = putFittingField<firstHoleWidth>(out, card.holes[1]);
    for (int h = 2; h <= 9; ++h) {
        out = putFittingField<holeWidth>(out, card.holes[h]);
    }
    out = putFittingField<nineWidth>(out, card.outSum);
    for (int h = 10; h <= holeCount; ++h) {
        out = putFittingField<holeWidth>(out, card.holes[h]);
    }
    out = putFittingField<nineWidth>(out, card.inSum);
    return putFittingField<nineWidth>(out, card.total);
}

// The lines are built on characters, in place in the report's text: a large archive has a
// million of them. Room for the name columns (or a longer name), five letters, the pin and
// the 21 number fields at their widest, the line end, and the bytes that a field may write
// past its end.
std::size_t roundLineRoom(const RoundTag& tag) {
    return std::max<std::size_t>(tag.name.size(), nameColumns) + 5 + 22 * integerFieldRoom + 2;
}

// A stored name has at most 8 characters and is followed by blanks up to column 9; a
// longer one is written whole.
char* putName(char* out, const std::string& name) {
    if (name.size() >= nameColumns) {
        return std::copy(name.begin(), name.end(), out);
    }
    constexpr char blanks[nameColumns] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::memcpy(out, blanks, nameColumns);
    for (char c : name) {
        *out++ = c;
    }
    return out + (nameColumns - name.size());
}

// A code outside the table writes no letter.
template <std::size_t size>
char* putCodeLetter(char* out, const char (&letters)[size], int code) {
    if (code >= 0 && static_cast<std::size_t>(code) < size) {
        *out++ = letters[static_cast<std::size_t>(code)];
    }
    return out;
}

// The round's line without its line end; out has roundLineRoom of the round's tag.
char* putRoundsPlayedLine(char* out, const RoundRecord& round) {
    const RoundTag& tag = round.tag;
    out = putName(out, tag.name);
    out = putCodeLetter(out, genderLetters, tag.gender);
    out = putCodeLetter(out, teeLetters, tag.tee);
    out = putCodeLetter(out, skillLetters, tag.skill);
    *out++ = static_cast<char>('0' + windBandOf(tag.windSpeed));
    out = putCodeLetter(out, conditionLetters, tag.condition);
    out = putIntegerField(out, tag.pin, 0);
    return holeColumnsFit(round.card) ? putFittingHoleColumns(out, round.card)
                                      : putHoleColumns<firstHoleWidth>(out, round.card);
}

// The line of a round read in place from its record, the walk's form of the one above.
// Its fields hold bytes and sums of bytes: a hole has at most three digits and fits its
// three columns (the first, of two, takes the room it needs), and a sum of nine holes has
// at most four and fits its four.

// The name's field as it stands, then blanks over the rest of the name columns from the
// name's end on, so that the name takes no loop over its characters.
char* putRecordedName(char* out, RecordedRound round) {
    constexpr char blanks[nameColumns] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    std::memcpy(out, round.bytes.data(), playerNameWidth);
    std::memcpy(out + recordedNameLength(round), blanks, nameColumns);
    return out + nameColumns;
}

char* putRecordedSum(char* out, std::uint32_t sum) {
    return sum < 1000 ? putFittingField<nineWidth>(out, sum) : putIntegerField(out, sum, nineWidth);
}

char* putRecordedHoleColumns(char* out, RecordedRound round) {
    const std::uint8_t* scores = recordedScores(round);
    out = scores[0] < 100 ? putFittingField<firstHoleWidth>(out, scores[0])
                          : putIntegerField(out, scores[0], firstHoleWidth);
    for (int i = 1; i < 9; ++i) {
        out = putFittingField<holeWidth>(out, scores[i]);
    }
    const std::uint32_t outSum = recordedOutSum(round);
    out = putRecordedSum(out, outSum);
    for (int i = 9; i < holeCount; ++i) {
        out = putFittingField<holeWidth>(out, scores[i]);
    }
    const std::uint32_t inSum = recordedInSum(round);
    out = putRecordedSum(out, inSum);
    return putRecordedSum(out, outSum + inSum);
}

// The longest line of a recorded round with its line end, and the room for it: the room
// that writing the last number asks beyond its characters, which the next line's
// characters take.
constexpr std::size_t recordedLineLength = 85;
constexpr std::size_t recordedLineRoom = recordedLineLength + integerFieldRoom;

// The line without its line end.
char* putRecordedRoundText(char* out, RecordedRound round) {
    out = putRecordedName(out, round);
    out = putCodeLetter(out, genderLetters, recordedGender(round));
    out = putCodeLetter(out, teeLetters, recordedTee(round));
    *out++ = skillLetters[recordedSkill(round)];
    *out++ = static_cast<char>('0' + windBandOf(recordedWindSpeed(round)));
    out = putCodeLetter(out, conditionLetters, recordedCondition(round));
    out = putIntegerField(out, recordedPin(round), 0);
    return putRecordedHoleColumns(out, round);
}

// The report created with its heading block, for the first included round.
void beginReport(const ReportCourse& course, ReportFile& file, const RoundTag& firstRound) {
    createReportFile(file, roundsReportName(course.name));
    for (const std::string& line :
         roundsPlayedHeading(course.title, firstRound, course.filter, course.pars)) {
        reportWrite(file, line);
        reportEndLine(file);
    }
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

    char parColumns[22 * integerFieldRoom];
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
    std::size_t start = line.size();
    line.resize(start + roundLineRoom(round.tag));
    char* end = putRoundsPlayedLine(line.data() + start, round);
    line.resize(static_cast<std::size_t>(end - line.data()));
}

void writeRoundsPlayedLine(const ReportCourse& course, ReportFile& file, bool firstRound,
                           const RoundRecord& round) {
    if (firstRound) {
        beginReport(course, file, round.tag);
    }
    char* out = putRoundsPlayedLine(beginReportText(file, roundLineRoom(round.tag)), round);
    *out++ = '\r';
    *out++ = '\n';
    endReportText(file, out);
}

void appendRecordedRoundLine(std::string& line, RecordedRound round) {
    std::size_t start = line.size();
    line.resize(start + recordedLineRoom);
    char* end = putRecordedRoundText(line.data() + start, round);
    line.resize(static_cast<std::size_t>(end - line.data()));
}

bool roundIncluded(const PlayerFilter& filter, RecordedRound round) {
    if (filter.allPlayers) {
        return true;
    }
    std::string_view roundName = recordedName(round);
    for (const std::string& name : filter.names) {
        if (roundName == name) {
            return true;
        }
    }
    return false;
}

std::size_t recordedRoundLinesRoom(std::size_t rounds) {
    return rounds * recordedLineLength + integerFieldRoom;
}

char* putRecordedRoundLine(char* out, RecordedRound round) {
    out = putRecordedRoundText(out, round);
    *out++ = '\r';
    *out++ = '\n';
    return out;
}

void beginRoundsPlayedReport(const ReportCourse& course, ReportFile& file,
                             RecordedRound firstRound) {
    RoundTag tag;
    decodeRoundTag(firstRound.bytes.first<roundTagSize>(), tag);
    beginReport(course, file, tag);
}
