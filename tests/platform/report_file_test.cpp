// Report files: created anew, CR LF line ends, the whole text on disk after the close,
// and the stops when the system refuses.
#include "platform/report_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/capabilities.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"
#include "tests/support/write_failure.h"

namespace {}  // namespace

TEST(ReportFile, LinesEndWithCarriageReturnAndLineFeed) {
    ScratchDir dir;
    ReportFile report;
    createReportFile(report, "MEADOW.s");
    EXPECT_TRUE(reportFileIsOpen(report));
    reportWrite(report, "Totals for ");
    reportWrite(report, "all players");
    reportEndLine(report);
    reportEndLine(report);
    reportWrite(report, "\xB0 last");
    closeReportFile(report);
    EXPECT_FALSE(reportFileIsOpen(report));
    EXPECT_EQ(readWholeText("MEADOW.s"), "Totals for all players\r\n\r\n\xB0 last");
}

TEST(ReportFile, ALargeReportReachesTheFileWhole) {
    ScratchDir dir;
    std::string expected;
    ReportFile report;
    createReportFile(report, "MEADOW.R");
    for (int line = 0; line < 30000; ++line) {
        std::string text = "Round " + std::to_string(line) + std::string(line % 70, '.');
        reportWrite(report, text);
        reportEndLine(report);
        expected += text + "\r\n";
    }
    closeReportFile(report);
    EXPECT_EQ(readWholeText("MEADOW.R"), expected);
}

TEST(ReportFile, CreateEmptiesAReportOfAnEarlierRun) {
    ScratchDir dir;
    writeWholeFile("MEADOW.H", std::string(5000, 'x'));
    ReportFile report;
    createReportFile(report, "MEADOW.H");
    reportWrite(report, "new");
    closeReportFile(report);
    EXPECT_EQ(readWholeText("MEADOW.H"), "new");
}

TEST(ReportFile, CreateStopsWhenTheNameCannotBeWritten) {
    dropFilePermissionOverrides();
    ScratchDir dir;
    std::filesystem::create_directory("MEADOW.s");
    writeWholeFile("MEADOW.H", std::string("kept"));
    std::filesystem::permissions("MEADOW.H", std::filesystem::perms::owner_read);
    struct Case {
        const char* name;
        int errnoValue;
    };
    const Case cases[] = {{"MEADOW.s", EISDIR}, {"MEADOW.H", EACCES}};
    for (const Case& c : cases) {
        ReportFile report;
        ProgramStopped stopped = stopOf([&] { createReportFile(report, c.name); });
        EXPECT_EQ(stopped.code, c.errnoValue) << c.name;
        EXPECT_NE(stopped.message.find(std::string("creating ") + c.name), std::string::npos)
            << stopped.message;
    }
    EXPECT_EQ(readWholeText("MEADOW.H"), "kept");
}

TEST(ReportFile, AWriteTheDeviceRefusesStops) {
    ScratchDir dir;
    ProgramStopped stopped;
    {
        FileSizeLimit limit(1000);
        ReportFile report;
        createReportFile(report, "MEADOW.R");
        stopped = stopOf([&] {
            reportWrite(report, std::string(3000, 'x'));
            closeReportFile(report);
        });
    }
    EXPECT_EQ(stopped.code, EFBIG);
    EXPECT_NE(stopped.message.find("writing MEADOW.R"), std::string::npos) << stopped.message;
}

// The blocks of a large report reach the system while the program writes on; a block the
// device refuses stops the program at the report's next step, and the old report stays.
TEST(ReportFile, ARefusedBlockOfALargeReportStopsAndKeepsTheOldReport) {
    ScratchDir dir;
    writeWholeFile("MEADOW.R", std::string("old report"));
    ProgramStopped stopped;
    {
        FileSizeLimit limit(100000);
        ReportFile report;
        createReportFile(report, "MEADOW.R");
        stopped = stopOf([&] {
            for (int line = 0; line < 100000; ++line) {
                reportWrite(report, std::string(40, 'x'));
                reportEndLine(report);
            }
            closeReportFile(report);
        });
    }
    EXPECT_EQ(stopped.code, EFBIG);
    EXPECT_NE(stopped.message.find("writing MEADOW.R"), std::string::npos) << stopped.message;
    EXPECT_EQ(readWholeText("MEADOW.R"), "old report");
}

// Text that a writer made beside the program and hands over whole goes after what was
// written to the report before it, and what is written after it follows it, through as
// many blocks as the writing thread holds and more.
TEST(ReportFile, HandedTextKeepsItsPlaceAmongTheWrittenText) {
    ScratchDir dir;
    std::vector<std::string> handed(2 * blocksInHand + 1);
    for (std::size_t k = 0; k < handed.size(); ++k) {
        handed[k] = std::string(300000 + k, static_cast<char>('a' + k));
    }
    std::string expected;
    ReportFile report;
    createReportFile(report, "MEADOW.R");
    for (const std::string& block : handed) {
        reportWrite(report, "before " + block.substr(0, 1));
        expected += "before " + block.substr(0, 1);
        handReportText(report, block);
        expected += block;
    }
    reportWrite(report, "last");
    expected += "last";
    closeReportFile(report);
    EXPECT_TRUE(readWholeText("MEADOW.R") == expected);
}

// Handed text that the device refuses stops the program at the report's next step, and
// the old report stays.
TEST(ReportFile, RefusedHandedTextStopsAndKeepsTheOldReport) {
    ScratchDir dir;
    writeWholeFile("MEADOW.R", std::string("old report"));
    const std::string block(200000, 'x');
    ProgramStopped stopped;
    {
        FileSizeLimit limit(100000);
        ReportFile report;
        createReportFile(report, "MEADOW.R");
        stopped = stopOf([&] {
            for (int k = 0; k < 10; ++k) {
                handReportText(report, block);
            }
            closeReportFile(report);
        });
    }
    EXPECT_EQ(stopped.code, EFBIG);
    EXPECT_NE(stopped.message.find("writing MEADOW.R"), std::string::npos) << stopped.message;
    EXPECT_EQ(readWholeText("MEADOW.R"), "old report");
}

// A stop that comes before the report's next step drops a report whose block was refused,
// rather than give it its name with the block missing; also when the device took every
// write after it, so that the report would be whole but for the gap.
TEST(ReportFile, TheStopDropsAReportWhoseBlockWasRefused) {
    for (bool everyLaterWriteFails : {true, false}) {
        SCOPED_TRACE(everyLaterWriteFails ? "a full device" : "one bad block");
        ScratchDir dir;
        writeWholeFile("MEADOW.R", std::string("old report"));
        {
            ReportFile report;
            createReportFile(report, "MEADOW.R");
            WriteFailure failure(ENOSPC, 1, !everyLaterWriteFails);
            try {
                for (int line = 0; line < 36000; ++line) {  // a block and half of another
                    reportWrite(report, std::string(40, 'x'));
                    reportEndLine(report);
                }
            } catch (const ProgramStopped&) {
                // A report whose blocks are written at once stops here.
            }
            flushOpenReportFiles();
            EXPECT_GE(failure.calls, 1);
        }
        EXPECT_EQ(readWholeText("MEADOW.R"), "old report");
        EXPECT_EQ(directoryEntries("."), std::vector<std::string>{"MEADOW.R"});
    }
}

// A full device found while another report's block is written: the stop names that
// report, and a report whose text was still waiting for the system is not given its name
// when the system refuses that text at the stop; each earlier report stays as it was.
TEST(ReportFile, AReportWhoseLastTextTheStopCannotWriteKeepsTheEarlierOne) {
    ScratchDir dir;
    writeWholeFile("MEADOW.R", std::string("old rounds"));
    writeWholeFile("MEADOW.H", std::string("old hall of fame"));
    ReportFile rounds;
    createReportFile(rounds, "MEADOW.R");
    reportWrite(rounds, "a round that waits in memory");
    ReportFile hall;
    createReportFile(hall, "MEADOW.H");
    ProgramStopped stopped;
    {
        WriteFailure full(ENOSPC);
        stopped = stopOf([&] {
            for (int line = 0; line < 100000; ++line) {
                reportWrite(hall, std::string(40, 'x'));
            }
            closeReportFile(hall);
        });
        flushOpenReportFiles();
    }
    EXPECT_EQ(stopped.code, ENOSPC);
    EXPECT_NE(stopped.message.find("writing MEADOW.H"), std::string::npos) << stopped.message;
    EXPECT_EQ(readWholeText("MEADOW.R"), "old rounds");
    EXPECT_EQ(readWholeText("MEADOW.H"), "old hall of fame");
    EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"MEADOW.H", "MEADOW.R"}));
}

// The program stop finishes the reports still open, so that a report stopped halfway holds
// every line written before the stop, also when the handle is gone (a stop thrown past
// it); a report closed before is left as its close made it.
TEST(ReportFile, TheStopFinishesEveryOpenReportWhateverBecameOfItsHandle) {
    ScratchDir dir;
    {
        ReportFile lost;
        createReportFile(lost, "MEADOW.R");
        reportWrite(lost, "the first round");
        reportEndLine(lost);
    }
    ReportFile closed;
    createReportFile(closed, "MEADOW.H");
    reportWrite(closed, "complete");
    closeReportFile(closed);
    EXPECT_FALSE(std::filesystem::exists("MEADOW.R")) << "not before the stop";

    flushOpenReportFiles();

    EXPECT_EQ(readWholeText("MEADOW.R"), "the first round\r\n");
    EXPECT_EQ(readWholeText("MEADOW.H"), "complete");
}

// A closed report's slot is taken by the next report; a write through the old handle
// stops, and the report that has the slot now gets nothing of it.
TEST(ReportFile, AWriteThroughTheHandleOfAClosedReportStopsAndReachesNoOtherReport) {
    ScratchDir dir;
    ReportFile closed;
    createReportFile(closed, "MEADOW.R");
    reportWrite(closed, "rounds");
    closeReportFile(closed);
    ReportFile current;
    createReportFile(current, "MEADOW.H");
    ASSERT_EQ(current.slot, closed.slot) << "the slot is used again";

    ProgramStopped stopped = stopOf([&] { reportWrite(closed, "late"); });
    EXPECT_EQ(stopped.code, EBADF);
    EXPECT_FALSE(reportFileIsOpen(closed));
    EXPECT_TRUE(reportFileIsOpen(current));
    reportWrite(current, "hall of fame");
    closeReportFile(current);
    closeReportFile(closed);
    EXPECT_EQ(readWholeText("MEADOW.H"), "hall of fame");
    EXPECT_EQ(readWholeText("MEADOW.R"), "rounds");
}
