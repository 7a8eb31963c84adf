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
#include "cardbook/reports/text_blocks.h"
#include "cardbook/reports/totals_report.h"
#include "common/course_files.h"
#include "common/key_input.h"
#include "common/line_input.h"
#include "golf/files/records_file.h"
#include "golf/stats/round_accumulation.h"
#include "golf/stats/stats_totals.h"
#include "golf/stats/totals_merge.h"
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

// What the reports are about, as the walk has left it.
ReportCourse reportCourse() {
    return ReportCourse{cardbook.courseName, cardbook.courseTitle, cardbook.parCard,
                        cardbook.filter};
}

}  // namespace

void walkRecordsFile(ByteFile& records) {
    readRecordsHeader(records, cardbook.courseTitle, cardbook.parCard);
    cardbook.anyRoundIncluded = false;
    const ReportCourse course = reportCourse();
    // The rounds are read in blocks, whose lines and statistics threads make beside the
    // program (text_blocks.h): the program adds each block's totals to the run's, and hands
    // its lines to the report, in the order of the file. An incomplete last record stops the
    // walk when all rounds before it are in.
    TextBlocksJob job;
    job.kind = TextJob::records;
    job.filter = cardbook.filter;
    job.pars = cardbook.parCard;
    std::uint64_t left = (byteFileSize(records) - records.position) / roundRecordSize;
    TextBlocks blocks;
    startTextBlocks(blocks, job, (left + recordsBlockRounds - 1) / recordsBlockRounds);
    ReportFile& roundsReport = cardbook.roundsReportFile;
    bool anyIncluded = false;
    for (;;) {
        while (left > 0) {
            TextBlock* free = freeTextBlock(blocks);
            if (free == nullptr) {
                break;
            }
            const std::size_t count = std::min<std::uint64_t>(left, recordsBlockRounds);
            free->records.resize(count * roundRecordSize);
            readFileBytes(records, free->records);
            left -= count;
            fillTextBlock(blocks, *free);
        }
        if (allTextBlocksTaken(blocks) && left == 0) {
            break;
        }
        TextBlock& done = nextDoneTextBlock(blocks);
        if (!anyIncluded && done.firstIncluded != noIncludedRound) {
            beginRoundsPlayedReport(
                course, roundsReport,
                RecordedRound{std::span<const std::uint8_t, roundRecordSize>(
                    done.records.data() + done.firstIncluded * roundRecordSize, roundRecordSize)});
            anyIncluded = true;
        }
        addLaterTotals(cardbook.totals, done.totals);
        handedTextBlock(blocks, done,
                        done.used > 0 ? handReportText(roundsReport, textOf(done)) : 0);
    }
    cardbook.anyRoundIncluded = anyIncluded;
    if (!byteFileAtEnd(records)) {
        stopProgram(unexpectedEndOfFile, "reading", records.name,
                    "incomplete round record at offset " + std::to_string(records.position));
    }
    addTallyToTotals(cardbook.totals, textBlocksTally(blocks), cardbook.parCard);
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
