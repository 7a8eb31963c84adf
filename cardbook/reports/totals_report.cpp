// The totals report: the handicap ranking and the lines of <course>.s.
#include "cardbook/reports/totals_report.h"

#include "cardbook/reports/report_text.h"
#include "common/course_files.h"
#include "common/number_text.h"
#include "golf/stats/hole_ranking.h"

namespace {

// Indexed by band, which counts from 1, so entry 0 is an empty filler. Each label is 18 characters
// long, which puts its bar in column 21 after the five blanks windBandLine writes first, under the
// bar of the table's heading.
constexpr std::string_view windBandLabels[windBandCount + 1] = {
    "", "Wind  0-10 kts |  ", "Wind 11-20 kts |  ", "Wind 21+ kts   |  "};
constexpr std::string_view cellSeparator = "  |  ";
constexpr std::string_view tableRule = "     ---------------+--------+--------+--------+-------";
// A cell of 4 and the separator of 5 make 9 columns, the same as one "--------+" stretch of
// tableRule. A change to any of the three has to be carried into the others.
constexpr int cellWidth = 4;

// A zero count becomes blanks of the full width, so the columns after it stay in place.
void appendCountField(std::string& line, std::int32_t count, int width) {
    if (count == 0) {
        line.append(static_cast<std::size_t>(width), ' ');
    } else {
        appendIntegerField(line, count, width);
    }
}

// Cells are summed in 64 bits, so a row or column over a large archive cannot wrap.
struct WideCell {
    std::int64_t sum = 0;
    std::int64_t count = 0;
};

// Sum and count are passed on undivided, so a cell whose count is 0 causes no division here.
void appendCell(std::string& line, const WideCell& cell, int decimals) {
    appendRealField(line, cell.sum, cell.count, cellWidth, decimals);
}

WideCell widen(const AverageCell& cell) {
    return {cell.sum, cell.count};
}

void addCell(WideCell& into, const AverageCell& cell) {
    into.sum += cell.sum;
    into.count += cell.count;
}

void writeLine(ReportFile& file, std::string_view line) {
    reportWrite(file, line);
    reportEndLine(file);
}

}  // namespace

std::string totalsTitleLine(std::uint32_t roundsCount) {
    std::string line = "Totals for ";
    appendWholeNumber(line, roundsCount);
    line += roundsCount > 1 ? " Rounds" : " Round";
    return cutToReportWidth(line);
}

// hole runs from 1 to 18 and indexes the arrays directly. The handicap rank is read as it stands,
// so the holes must have been ranked before this is called.
std::string holeLine(const StatsTotals& totals, const HoleCard& parCard, int hole) {
    std::string line;
    appendIntegerField(line, hole, 3);
    appendIntegerField(line, parCard.holes[hole], 5);
    appendRealField(line, totals.scoreSums.holes[hole], totals.roundsCount, 7, 2);
    appendIntegerField(line, totals.handicapRank[hole], 6);
    appendCountField(line, totals.doubleEagles[hole], 8);
    appendCountField(line, totals.eagles[hole], 7);
    appendCountField(line, totals.birdies[hole], 8);
    appendCountField(line, totals.pars[hole], 6);
    appendCountField(line, totals.bogeys[hole], 6);
    appendCountField(line, totals.doubleBogeys[hole], 7);
    appendCountField(line, totals.tripleBogeys[hole], 7);
    // The last column needs no blanks to hold a later one in place, so a zero adds nothing and the
    // line ends after the triple bogeys.
    if (totals.others[hole] != 0) {
        appendIntegerField(line, totals.others[hole], 7);
    }
    return line;
}

// The label brings its own padding. "OUT   " with par 36 and a sum of 373 over 10 rounds gives
// "OUT   36  37.3".
std::string nineLine(std::string_view label, std::uint32_t par, std::uint32_t scoreSum,
                     std::uint32_t roundsCount) {
    std::string line(label);
    appendIntegerField(line, par, 2);
    appendRealField(line, scoreSum, roundsCount, 6, 1);
    return line;
}

std::string parClassLine(const StatsTotals& totals) {
    std::string line = "     ";
    for (int par = firstParClass; par <= lastParClass; ++par) {
        if (par > firstParClass) {
            line += ", ";
        }
        line += "Par ";
        // Turns the par into its digit, 3 into '3', which works only while the par classes have a
        // single digit.
        line += static_cast<char>('0' + par);
        line += "s = ";
        appendCell(line, widen(totals.parClassTotals[par]), 2);
    }
    return line;
}

// band must be 1 to 3. The row's last cell is built from the sums and counts gathered while the
// three conditions are written.
std::string windBandLine(const StatsTotals& totals, int band) {
    std::string line = "     ";
    line += windBandLabels[band];
    WideCell row;
    for (int condition = 0; condition < conditionCount; ++condition) {
        const AverageCell& cell = totals.windConditionTotals[condition][band];
        appendCell(line, widen(cell), 1);
        line += cellSeparator;
        addCell(row, cell);
    }
    appendCell(line, row, 1);
    return line;
}

// A round stored with a condition or band outside the table is in no cell but still counts in the
// overall average, so the last figure can differ from what the column totals would give.
std::string conditionTotalsLine(const StatsTotals& totals) {
    std::string line = "              TOTAL |  ";
    for (int condition = 0; condition < conditionCount; ++condition) {
        WideCell column;
        for (int band = 1; band <= windBandCount; ++band) {
            addCell(column, totals.windConditionTotals[condition][band]);
        }
        appendCell(line, column, 1);
        line += cellSeparator;
    }
    // The overall average comes from the round totals; the count is never 0 here.
    appendRealField(line, totals.scoreSums.total, totals.roundsCount, cellWidth, 1);
    return line;
}

void writeHoleLine(ReportFile& file, const StatsTotals& totals, const HoleCard& parCard, int hole) {
    writeLine(file, holeLine(totals, parCard, hole));
}

void writeAveragesSection(ReportFile& file, const StatsTotals& totals) {
    reportEndLine(file);
    reportEndLine(file);
    writeLine(file, "Averages");
    writeLine(file, "--------");
    reportEndLine(file);
    writeLine(file, parClassLine(totals));
    reportEndLine(file);
    reportEndLine(file);
    // The headings follow the condition indexes 0 dry, 1 normal and 2 wet, the order in which the
    // row and total lines write their cells.
    writeLine(file, "                    |  Dry   | Normal |  Wet   | TOTAL");
    writeLine(file, tableRule);
    for (int band = 1; band <= windBandCount; ++band) {
        writeLine(file, windBandLine(totals, band));
    }
    writeLine(file, tableRule);
    writeLine(file, conditionTotalsLine(totals));
}

namespace {

// The line of a sum of holes (OUT, IN or TOTAL) and its best and worst rounds.
struct NineLine {
    std::string_view label;
    std::uint32_t par;
    std::uint32_t scoreSum;
    // Points at a list inside the totals and owns nothing, so the totals must outlive this struct.
    const RoundList* best;
    const RoundList* worst;
};

// Both list labels are 10 characters long, so the best and worst entries start in the same column.
void writeSumLines(ReportFile& file, const StatsTotals& totals, const NineLine& sum) {
    writeLine(file, nineLine(sum.label, sum.par, sum.scoreSum, totals.roundsCount));
    writeTieList(file, totals.listedRounds, *sum.best, "    Best: ");
    writeTieList(file, totals.listedRounds, *sum.worst, "   Worst: ");
}

// The lines of the nine holes from firstHole, a blank line, and the nine's sum lines.
void writeNine(ReportFile& file, const StatsTotals& totals, const HoleCard& pars, int firstHole,
               const NineLine& sum) {
    for (int h = firstHole; h < firstHole + frontNineHoles; ++h) {
        writeHoleLine(file, totals, pars, h);
    }
    reportEndLine(file);
    writeSumLines(file, totals, sum);
}

}  // namespace

// The nines come first, each with its holes, then the sum over all holes, then the averages. Every
// section reads the same totals, and the file stays open from the title to the last table line.
void writeTotalsReport(const ReportCourse& course, StatsTotals& totals) {
    const HoleCard& pars = course.pars;
    // Has to come before the first hole line, which prints the ranks this works out. It is also
    // why totals is not const here.
    rankHandicaps(totals, pars);

    ReportFile file;
    createReportFile(file, totalsReportName(course.name));
    writeCentred(file, cutToReportWidth(course.title), reportWidth);
    writeCentred(file, totalsTitleLine(totals.roundsCount), reportWidth);
    writeCentred(file, playersLine(course.filter), reportWidth);
    reportEndLine(file);
    // The headings are fixed text laid over the field widths in holeLine, which add up to 77
    // columns. A width changed there needs the same change in these lines.
    writeLine(file, "                         Double                            Double Triple");
    writeLine(file,
              "Hole  Par  Avg  Handicap Eagles Eagles Birdies Pars Bogeys Bogeys Bogeys Others");
    writeLine(file,
              "----  ---  ---  -------- ------ ------ ------- ---- ------ ------ ------ ------");
    reportEndLine(file);

    writeNine(file, totals, pars, 1,
              NineLine{"OUT   ", pars.outSum, totals.scoreSums.outSum, &totals.bestOut,
                       &totals.worstOut});
    reportEndLine(file);
    writeNine(
        file, totals, pars, frontNineHoles + 1,
        NineLine{"IN    ", pars.inSum, totals.scoreSums.inSum, &totals.bestIn, &totals.worstIn});
    reportEndLine(file);
    reportEndLine(file);
    // The total has no hole lines of its own, so its sum lines are written directly instead of
    // through writeNine.
    writeSumLines(file, totals,
                  NineLine{"TOTAL ", pars.total, totals.scoreSums.total, &totals.bestTotal,
                           &totals.worstTotal});
    writeAveragesSection(file, totals);
    closeReportFile(file);
}
