#include "cardbook/driver/run_sequence.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "cardbook/daterepair/high_score_dates.h"
#include "cardbook/driver/cardbook_state.h"
#include "cardbook/files/records_lock.h"
#include "cardbook/files/results_import.h"
#include "cardbook/reports/hall_of_fame_report.h"
#include "cardbook/reports/rounds_played_report.h"
#include "cardbook/reports/totals_report.h"
#include "common/course_files.h"
#include "common/key_input.h"
#include "common/line_input.h"
#include "golf/files/records_file.h"
#include "golf/stats/round_accumulation.h"
#include "golf/stats/stats_totals.h"
#include "platform/byte_file.h"
#include "platform/console.h"
#include "platform/program_stop.h"

namespace {

// Up to four names, each cut to a player name's 8 characters after Enter and kept exactly
// as typed; an empty line ends the list.
void askForPlayers(PlayerFilter& filter) {
    consoleEndLine();
    for (std::string& name : filter.names) {
        name.clear();
    }
    for (std::string& name : filter.names) {
        consoleWrite("Name of player to include: ");
        std::string line = readLine(cardbook.keys);
        name = line.substr(0, playerNameWidth);
        if (line.empty()) {
            break;
        }
    }
}

// Every entry takes part in the comparison, the empty ones too.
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

// What the reports are about, as the walk has left it.
ReportCourse reportCourse() {
    return ReportCourse{cardbook.courseName, cardbook.courseTitle, cardbook.parCard,
                        cardbook.filter};
}

}  // namespace

void walkRecordsFile(ByteFile& records) {
    readRecordsHeader(records, cardbook.courseTitle, cardbook.parCard);
    cardbook.anyRoundIncluded = false;
    // The statistics of every included round, their per-hole figures tallied until the end.
    auto tally = std::make_unique<ScoreTally>();
    prepareScoreTally(*tally, cardbook.parCard);
    // What the walk works on, taken from the program-wide state once rather than after every
    // call. An incomplete last record stops the walk when all rounds before it are in.
    const ReportCourse course = reportCourse();
    const PlayerFilter& filter = cardbook.filter;
    StatsTotals& totals = cardbook.totals;
    ReportFile& roundsReport = cardbook.roundsReportFile;
    bool anyIncluded = false;
    // The rounds are read in runs, each round in place in its record as its line and its
    // statistics need it; the lines of a run's included rounds are written at once, before
    // the rounds are added.
    constexpr std::size_t runRounds = 64;
    std::array<std::uint8_t, runRounds * roundRecordSize> run;
    std::vector<RecordedRound> included;
    included.reserve(runRounds);
    std::uint64_t left = (byteFileSize(records) - records.position) / roundRecordSize;
    while (left > 0) {
        std::size_t count = std::min<std::uint64_t>(left, runRounds);
        readFileBytes(records, std::span(run.data(), count * roundRecordSize));
        left -= count;
        included.clear();
        for (std::size_t k = 0; k < count; ++k) {
            RecordedRound round{std::span<const std::uint8_t, roundRecordSize>(
                run.data() + k * roundRecordSize, roundRecordSize)};
            if (roundIncluded(filter, round)) {
                included.push_back(round);
            }
        }
        writeRecordedRoundLines(course, roundsReport, !anyIncluded, included);
        anyIncluded = anyIncluded || !included.empty();
        for (RecordedRound round : included) {
            tallyRecordedRound(totals, *tally, round, course.pars);
        }
    }
    cardbook.anyRoundIncluded = anyIncluded;
    if (!byteFileAtEnd(records)) {
        stopProgram(unexpectedEndOfFile, "reading", records.name,
                    "incomplete round record at offset " + std::to_string(records.position));
    }
    addTallyToTotals(cardbook.totals, *tally, cardbook.parCard);
}

void writeReports() {
    writeHallOfFame(reportCourse(), cardbook.totals);
    if (cardbook.anyRoundIncluded) {
        closeReportFile(cardbook.roundsReportFile);
        writeTotalsReport(reportCourse(), cardbook.totals);
    } else {
        consoleEndLine();
        consoleWriteLine("No statistics file generated");
    }
}

void runSequence() {
    repairHighScoreDates(cardbook.courseName);

    cardbook.recordsUpdated = false;
    if (cardbook.resultsPresent) {
        cardbook.recordsUpdated = importResults(cardbook.resultsFile, cardbook.courseName,
                                                cardbook.keys, cardbook.parCard);
    }
    consoleEndLine();
    consoleWriteLine(cardbook.recordsUpdated ? "Records file updated."
                                             : "Records file not updated.");

    // The walk only reads: an archive made read-only to protect it still gives reports.
    ByteFile records;
    openByteFileForReadingOrStop(records, recordsFileName(cardbook.courseName));
    resetTotals(cardbook.totals);

    consoleEndLine();
    consoleWrite("Include rounds for all players in stats printout (y/n)?");
    cardbook.filter.allPlayers = readYesNo(cardbook.keys);
    if (!cardbook.filter.allPlayers) {
        askForPlayers(cardbook.filter);
    }

    // Taken once the questions are answered and held until the walk is done, so that no
    // other run appends while the rounds are read.
    lockRecordsFile(records, FileLock::shared);
    walkRecordsFile(records);
    closeByteFile(records);
    writeReports();
}
