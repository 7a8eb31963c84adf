// CARDBOOK under failing I/O and bad files, run for real in a pseudo-terminal: report
// files that cannot be written, a records file that cannot be opened or goes away, every
// game file and the records file cut short at every offset, and an exhausted heap. Each
// case checks the documented exit code, that the terminal is left in the mode it was found
// in, and that nothing stored is lost: the records file stays byte for byte as it was, and
// the high-score file changes in whole rewritten date fields only.
//
// Runs that reach the date restore use the build whose clock lives in a file; the others
// have no DATE.TMP, so the real clock is never set.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/program_stop.h"
#include "tests/support/command_run.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_files.h"
#include "tests/support/hill_course.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/simulated_clock.h"
#include "tests/support/text_lines.h"

namespace {

const std::string allPlayersQuestion = "Include rounds for all players in stats printout (y/n)?";
const std::string joeQuestion = "Add JOE's round (36+36=72) to stats for Hill Downs (y/n)?";

// CARDBOOK on HILL in the scratch directory, answering the questions in order.
PtyRun runHill(const ScratchDir& dir, const PromptsAndKeys& answers = {{allPlayersQuestion, "y"}}) {
    return runCardbook("HILL", dir.path.string(), answers);
}

Bytes cutTo(const Bytes& bytes, std::size_t length) {
    return Bytes(bytes.begin(), bytes.begin() + static_cast<long>(length));
}

// --- Report files that cannot be written ---------------------------------------------

enum class ReportFault { directory, readOnlyFile, readOnlyDirectory };

struct ReportFaultCase {
    const char* description;
    const char* report;  // HILL.R, HILL.H or HILL.s
    ReportFault fault;
    int exitCode;
};

const ReportFaultCase reportFaultCases[] = {
    {"a directory in the Hall of Fame's place", "HILL.H", ReportFault::directory, EISDIR},
    {"a directory in the totals report's place", "HILL.s", ReportFault::directory, EISDIR},
    {"a read-only totals report of an earlier run", "HILL.s", ReportFault::readOnlyFile, EACCES},
    {"a read-only directory, the rounds report the first to be made", "HILL.R",
     ReportFault::readOnlyDirectory, EACCES},
};

void layReportFault(const ReportFaultCase& fault, const ScratchDir& dir) {
    switch (fault.fault) {
        case ReportFault::directory:
            std::filesystem::create_directory(fault.report);
            break;
        case ReportFault::readOnlyFile:
            writeWholeFile(fault.report, std::string("an earlier report\r\n"));
            chmod(fault.report, 0444);
            break;
        case ReportFault::readOnlyDirectory:
            chmod(dir.path.c_str(), 0555);
            break;
    }
}

TEST(FaultInjection, ReportThatCannotBeWrittenStopsWithItsErrorAndKeepsTheRecords) {
    for (const ReportFaultCase& fault : reportFaultCases) {
        SCOPED_TRACE(fault.description);
        ScratchDir dir;
        Bytes records = layHillCourse(".");
        layReportFault(fault, dir);

        PtyRun run = runHill(dir);
        chmod(dir.path.c_str(), 0755);

        EXPECT_EQ(run.exitStatus, fault.exitCode) << run.standardError;
        EXPECT_TRUE(contains(run.standardError, fault.report)) << run.standardError;
        EXPECT_TRUE(run.terminalRestored);
        EXPECT_EQ(readWholeFile("HILL.REC"), records);
        if (fault.fault == ReportFault::readOnlyFile) {
            EXPECT_EQ(readWholeText(fault.report), "an earlier report\r\n");
        }
    }
}

// --- The records file that cannot be opened or goes away ------------------------------

// The walk only reads: a player who protects the archive by making it read-only still gets
// the reports.
TEST(FaultInjection, ReadOnlyRecordsFileIsWalkedAndGivesTheReports) {
    ScratchDir dir;
    Bytes records = layHillCourse(".");
    chmod("HILL.REC", 0444);

    PtyRun run = runHill(dir);

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_TRUE(run.terminalRestored);
    EXPECT_EQ(readWholeFile("HILL.REC"), records);
    EXPECT_TRUE(contains(readWholeText("HILL.s"), "Totals for 3 Rounds"));
}

TEST(FaultInjection, DirectoryInTheRecordsFilesPlaceStopsBeforeThePlayerQuestion) {
    ScratchDir dir;
    writeWholeFile("HILL.H18", Bytes{});
    std::filesystem::create_directory("HILL.REC");

    PtyRun run = runHill(dir);

    EXPECT_EQ(run.exitStatus, EISDIR) << run.standardError;
    EXPECT_FALSE(contains(run.output, allPlayersQuestion));
    EXPECT_TRUE(run.terminalRestored);
    EXPECT_TRUE(std::filesystem::is_directory("HILL.REC"));
}

// The import asks every question before it opens the records file: a records file made
// read-only meanwhile stops it, and the accepted round is not half written.
// The import opens the records file after its questions whether or not a round was
// accepted, so a file it cannot write stops the run there, before either closing message.
TEST(FaultInjection, ReadOnlyRecordsFileAtTheImportStopsAndKeepsEveryStoredRound) {
    for (const char* answer : {"y", "n"}) {
        SCOPED_TRACE(std::string("answered ") + answer);
        ScratchDir dir;
        Bytes records = layHillCourse(".");
        Bytes results = resultsFileBytes(ResultsFileContent{.players = {ResultsPlayer{}}});
        writeWholeFile("HILL.RES", results);
        chmod("HILL.REC", 0444);

        PtyRun run = runHill(dir, {{joeQuestion, answer}, {allPlayersQuestion, "y"}});

        EXPECT_EQ(run.exitStatus, permissionRefusedCode) << run.standardError;
        EXPECT_TRUE(contains(run.output, joeQuestion + " " + answer));
        EXPECT_FALSE(contains(run.output, "Records file")) << run.output;
        EXPECT_TRUE(contains(run.standardError, "opening HILL.REC")) << run.standardError;
        EXPECT_TRUE(run.terminalRestored);
        EXPECT_EQ(readWholeFile("HILL.REC"), records);
        EXPECT_EQ(readWholeFile("HILL.RES"), results);
    }
}

// The walk opens the records file before the player question; removed while that question
// waits, the file is still read whole through the open file.
TEST(FaultInjection, RecordsFileRemovedAtThePlayerQuestionIsStillWalkedWhole) {
    ScratchDir dir;
    layHillCourse(".");
    PtySession session = startInPty(programPath("CARDBOOK"), {"HILL"}, dir.path.string());
    ASSERT_TRUE(waitForOutput(session, allPlayersQuestion));
    std::filesystem::remove("HILL.REC");
    typeAtTerminal(session, "y");
    PtyRun run = finishPtyRun(session);

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_TRUE(run.terminalRestored);
    EXPECT_TRUE(contains(readWholeText("HILL.s"), "Totals for 3 Rounds"));
}

// Removed while the import's question waits, the records file is made anew by the import,
// with the results file's header and the accepted round.
TEST(FaultInjection, RecordsFileRemovedAtTheImportQuestionIsMadeAnewByTheImport) {
    ScratchDir dir;
    layHillCourse(".");
    writeWholeFile("HILL.RES", resultsFileBytes(ResultsFileContent{.players = {ResultsPlayer{}}}));
    PtySession session = startInPty(programPath("CARDBOOK"), {"HILL"}, dir.path.string());
    ASSERT_TRUE(waitForOutput(session, joeQuestion));
    std::filesystem::remove("HILL.REC");
    typeAtTerminal(session, "y");
    ASSERT_TRUE(waitForOutput(session, allPlayersQuestion));
    typeAtTerminal(session, "y");
    PtyRun run = finishPtyRun(session);

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_TRUE(run.terminalRestored);
    Bytes records = readWholeFile("HILL.REC");
    ASSERT_EQ(records.size(), 40u + 37u);
    EXPECT_EQ(cutTo(records, 40), recordsFileBytes("Hill Downs", standardPars(), {}));
    EXPECT_TRUE(contains(readWholeText("HILL.s"), "Totals for 1 Round"));
}

// --- Files cut short at every offset --------------------------------------------------

// Every length of a records file of three rounds: a length between whole records stops
// the walk with a read past the end, after the rounds before the cut; the file stays.
TEST(FaultInjection, RecordsFileCutAtEveryOffsetStopsUnlessAtAWholeRecord) {
    ScratchDir dir;
    Bytes whole = layHillCourse(".");
    for (std::size_t length = 0; length <= whole.size(); ++length) {
        SCOPED_TRACE("records file of " + std::to_string(length) + " bytes");
        Bytes cut = cutTo(whole, length);
        writeWholeFile("HILL.REC", cut);
        std::filesystem::remove("HILL.H");

        PtyRun run = runHill(dir);

        bool wholeRecords = length >= 40 && (length - 40) % 37 == 0;
        EXPECT_EQ(run.exitStatus, wholeRecords ? 0 : unexpectedEndOfFile) << run.standardError;
        EXPECT_TRUE(run.terminalRestored);
        EXPECT_EQ(readWholeFile("HILL.REC"), cut);
        // A stopped walk writes neither the Hall of Fame nor the totals.
        EXPECT_EQ(std::filesystem::exists("HILL.H"), wholeRecords);
    }
}

// Every length short of the last player block stops the import before any question, with
// the records file and the results file as they were.
TEST(FaultInjection, ResultsFileCutAtEveryOffsetStopsBeforeAnyQuestion) {
    ScratchDir dir;
    Bytes records = layHillCourse(".");
    ResultsFileContent content;
    content.players = {ResultsPlayer{}, ResultsPlayer{"ANN", 1, 2, 0, 1, allHoles(5)}};
    Bytes whole = resultsFileBytes(content);
    ASSERT_EQ(whole.size(), 77u + 2u * 34u);
    for (std::size_t length = 0; length < whole.size(); ++length) {
        SCOPED_TRACE("results file of " + std::to_string(length) + " bytes");
        Bytes cut = cutTo(whole, length);
        writeWholeFile("HILL.RES", cut);

        PtyRun run = runHill(dir, {{joeQuestion, "y"}, {allPlayersQuestion, "y"}});

        EXPECT_EQ(run.exitStatus, unexpectedEndOfFile) << run.standardError;
        EXPECT_FALSE(contains(run.output, "(y/n)?"));
        EXPECT_TRUE(run.terminalRestored);
        EXPECT_EQ(readWholeFile("HILL.REC"), records);
        EXPECT_EQ(readWholeFile("HILL.RES"), cut);
    }
}

TEST(FaultInjection, CutResultsFileCreatesNoRecordsFile) {
    ScratchDir dir;
    writeWholeFile("HILL.H18", Bytes{});
    Bytes whole = resultsFileBytes(ResultsFileContent{.players = {ResultsPlayer{}}});
    writeWholeFile("HILL.RES", cutTo(whole, whole.size() - 1));

    PtyRun run = runHill(dir, {{joeQuestion, "y"}, {allPlayersQuestion, "y"}});

    EXPECT_EQ(run.exitStatus, unexpectedEndOfFile) << run.standardError;
    EXPECT_TRUE(run.terminalRestored);
    EXPECT_FALSE(std::filesystem::exists("HILL.REC"));
}

// The date paths: the clock lives in a file; the marker date is 17 June 2047 and DATE.TMP
// holds the real date 5 March 1991, saved at 9 o'clock.
struct DateRepairCourse {
    Bytes highScores;
    Bytes savedDate;
    std::string clockText = simulatedClockText({2047, 6, 17, 10, 0, 0});
    std::filesystem::path clockFile;
};

const ScoreDateText markerDate{"06", "17", "47"};
const ScoreDateText olderDate{"11", "02", "93"};

DateRepairCourse layDateRepairCourse(const ScratchDir& dir) {
    layHillCourse(".");
    DateRepairCourse course;
    course.highScores = highScoreFileBytes(
        {olderDate, markerDate, olderDate},
        {markerDate, olderDate, olderDate, olderDate, olderDate, olderDate, markerDate});
    course.savedDate = savedDateBytes(1991, 3, 5, 9);
    course.clockFile = dir.path / "clock";
    writeWholeFile(course.clockFile, course.clockText);
    return course;
}

PtyRun runWithSimulatedClock(const ScratchDir& dir, const DateRepairCourse& course) {
    return runInPty(simulatedClockProgramPath("CARDBOOK"), {"HILL"}, dir.path.string(),
                    {{allPlayersQuestion, "y"}},
                    {simulatedClockEnvironment(course.clockFile.string())});
}

// The bytes a repair may write: the month, day and year characters of the 14 date fields.
bool isDateCharacter(std::size_t offset) {
    for (std::size_t table : {highScoreFirstTable, highScoreSecondTable}) {
        if (offset >= table && offset < table + 70) {
            std::size_t inField = (offset - table) % 10;
            return inField != 2 && inField != 5 && inField < 8;
        }
    }
    return false;
}

// The high-score file changes in whole rewritten date fields only, each holding 03-05-91.
void expectOnlyWholeDateFieldsRewritten(const Bytes& before, const Bytes& after) {
    ASSERT_EQ(after.size(), before.size());
    for (std::size_t table : {highScoreFirstTable, highScoreSecondTable}) {
        for (std::size_t field = table; field < table + 70 && field + 10 <= before.size();
             field += 10) {
            Bytes old(before.begin() + static_cast<long>(field),
                      before.begin() + static_cast<long>(field + 10));
            Bytes now(after.begin() + static_cast<long>(field),
                      after.begin() + static_cast<long>(field + 10));
            if (now != old) {
                Bytes rewritten = old;
                const std::string real = "03?05?91";
                for (std::size_t k : {0, 1, 3, 4, 6, 7}) {
                    rewritten[k] = static_cast<std::uint8_t>(real[k]);
                }
                EXPECT_EQ(now, rewritten) << "date field at offset " << field;
            }
        }
    }
    for (std::size_t i = 0; i < before.size(); ++i) {
        if (!isDateCharacter(i)) {
            ASSERT_EQ(after[i], before[i]) << "byte " << i << " is no date character";
        }
    }
}

// A high-score file too short for its two tables stops the run before anything is read:
// the clock, DATE.TMP and the file stay as they were. From the end of the second table
// on, the marker-dated entries are rewritten and nothing else.
TEST(FaultInjection, HighScoreFileCutAtEveryOffsetStopsOrRewritesWholeDateFields) {
    ScratchDir dir;
    DateRepairCourse course = layDateRepairCourse(dir);
    Bytes records = readWholeFile("HILL.REC");
    for (std::size_t length = 0; length <= course.highScores.size(); ++length) {
        SCOPED_TRACE("high-score file of " + std::to_string(length) + " bytes");
        Bytes cut = cutTo(course.highScores, length);
        writeWholeFile("HILL.HI", cut);
        writeWholeFile("DATE.TMP", course.savedDate);
        writeWholeFile(course.clockFile, course.clockText);

        PtyRun run = runWithSimulatedClock(dir, course);

        bool holdsBothTables = length >= highScoreSecondTable + 70;
        EXPECT_EQ(run.exitStatus, holdsBothTables ? 0 : unexpectedEndOfFile) << run.standardError;
        EXPECT_TRUE(run.terminalRestored);
        EXPECT_EQ(readWholeFile("HILL.REC"), records);
        Bytes after = readWholeFile("HILL.HI");
        if (holdsBothTables) {
            expectOnlyWholeDateFieldsRewritten(cut, after);
            EXPECT_NE(after, cut);
            EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
        } else {
            EXPECT_EQ(after, cut);
            EXPECT_EQ(readWholeFile("DATE.TMP"), course.savedDate);
            EXPECT_EQ(readWholeText(course.clockFile), course.clockText);
        }
    }
}

// A DATE.TMP shorter than its 8 bytes stops the restore before the clock is set and before
// any entry is rewritten; DATE.TMP itself stays for the next run.
TEST(FaultInjection, SavedDateCutAtEveryOffsetStopsBeforeTheClockIsSet) {
    ScratchDir dir;
    DateRepairCourse course = layDateRepairCourse(dir);
    for (std::size_t length = 0; length <= course.savedDate.size(); ++length) {
        SCOPED_TRACE("DATE.TMP of " + std::to_string(length) + " bytes");
        Bytes cut = cutTo(course.savedDate, length);
        writeWholeFile("HILL.HI", course.highScores);
        writeWholeFile("DATE.TMP", cut);
        writeWholeFile(course.clockFile, course.clockText);

        PtyRun run = runWithSimulatedClock(dir, course);

        bool whole = length == course.savedDate.size();
        EXPECT_EQ(run.exitStatus, whole ? 0 : unexpectedEndOfFile) << run.standardError;
        EXPECT_TRUE(run.terminalRestored);
        Bytes after = readWholeFile("HILL.HI");
        if (whole) {
            expectOnlyWholeDateFieldsRewritten(course.highScores, after);
            EXPECT_TRUE(readWholeText(course.clockFile).starts_with("1991 03 05 "))
                << readWholeText(course.clockFile);
        } else {
            EXPECT_EQ(after, course.highScores);
            EXPECT_EQ(readWholeFile("DATE.TMP"), cut);
            EXPECT_EQ(readWholeText(course.clockFile), course.clockText);
        }
    }
}

// A write of a high-score table that fails, refused outright or cut short by the file
// size limit, stops the run with its error; each table is then either all old or all
// new. The limits fall before and inside each table.
TEST(FaultInjection, HighScoreWriteFailingInEitherTableLeavesEachTableAllOldOrAllNew) {
    ScratchDir dir;
    DateRepairCourse course = layDateRepairCourse(dir);
    Bytes repaired = withEntryDate(course.highScores, highScoreFirstTable, 1, {"03", "05", "91"});
    repaired = withEntryDate(repaired, highScoreSecondTable, 0, {"03", "05", "91"});
    repaired = withEntryDate(repaired, highScoreSecondTable, 6, {"03", "05", "91"});
    struct Case {
        rlim_t limit;
        bool firstTableNew;
    };
    for (const Case& c : {Case{91, false}, Case{105, false}, Case{252, true}, Case{300, true}}) {
        SCOPED_TRACE("file size limit " + std::to_string(c.limit));
        writeWholeFile("HILL.HI", course.highScores);
        writeWholeFile("DATE.TMP", course.savedDate);
        writeWholeFile(course.clockFile, course.clockText);

        PtyRun run;
        {
            FileSizeLimit limit(c.limit);
            run = runWithSimulatedClock(dir, course);
        }

        EXPECT_EQ(run.exitStatus, EFBIG) << run.standardError;
        EXPECT_TRUE(contains(run.standardError, "writing HILL.HI")) << run.standardError;
        EXPECT_FALSE(contains(run.output, "High score file altered"));
        EXPECT_TRUE(run.terminalRestored);
        Bytes after = readWholeFile("HILL.HI");
        ASSERT_EQ(after.size(), course.highScores.size());
        Bytes expected = c.firstTableNew ? repaired : course.highScores;
        std::copy(course.highScores.begin() + static_cast<long>(highScoreSecondTable),
                  course.highScores.end(),
                  expected.begin() + static_cast<long>(highScoreSecondTable));
        EXPECT_EQ(after, expected);
    }
}

// --- An exhausted heap ----------------------------------------------------------------

// Every round of this archive has the course's OUT, IN and total, so it joins all six tie
// lists and the no-bogeys club: the lists grow with the file until the memory allowed
// runs out, and the run must stop with the out-of-memory code, not abort.
TEST(FaultInjection, ExhaustedHeapStopsWithItsCodeAndKeepsTheRecords) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    ScratchDir dir;
    writeWholeFile("HILL.H18", Bytes{});
    Bytes header = recordsFileBytes("Hill Downs", standardPars(), {});
    Bytes round = storedRoundBytes(StoredRound{});
    constexpr std::size_t roundCount = 600000;
    Bytes records = header;
    records.reserve(header.size() + roundCount * round.size());
    for (std::size_t k = 0; k < roundCount; ++k) {
        records.insert(records.end(), round.begin(), round.end());
    }
    writeWholeFile("HILL.REC", records);

    constexpr long addressSpaceLimit = 32L * 1024 * 1024;
    PtyRun run =
        runInPty("/usr/bin/prlimit",
                 {"--as=" + std::to_string(addressSpaceLimit), programPath("CARDBOOK"), "HILL"},
                 dir.path.string(), {{allPlayersQuestion, "y"}});

    EXPECT_EQ(run.exitStatus, outOfMemory) << run.standardError;
    EXPECT_TRUE(contains(run.standardError, "error 201")) << run.standardError;
    EXPECT_TRUE(run.terminalRestored);
    EXPECT_TRUE(readWholeFile("HILL.REC") == records) << "the records file changed";
    EXPECT_FALSE(std::filesystem::exists("HILL.s"));
}

// Under a limit of the address space so small that the heap gives out at start-up (the
// band in which the libraries still load but the program's first allocations fail),
// every program stops with the out-of-memory code and its one line, never an abort: no
// path ends in std::terminate. Each limit from where the loader fails to where the
// program runs normally is tried in small steps. (The date is never set: datemark's build
// here is the one with a simulated clock, which names no clock file and so stops.)
TEST(FaultInjection, EveryProgramStopsWithTheOutOfMemoryCodeWhenTheHeapGivesOutAtStartUp) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    ScratchDir dir;
    const std::vector<std::pair<std::string, std::vector<std::string>>> programs = {
        {programPath("CARDBOOK"), {"HILL"}},
        {programPath("yesno"), {"Go on"}},
        {simulatedClockProgramPath("datemark"), {}},
        {programPath("tarnwick"), {"list", "HILL"}},
    };
    constexpr long step = 64L * 1024;
    for (const auto& [program, arguments] : programs) {
        SCOPED_TRACE(program);
        // What the program does with room enough (no terminal, no course, no clock file).
        const int normalEnd = runCommand(program, arguments, dir.path.string()).exitStatus;
        int stoppedForMemory = 0;
        for (long limit = 4L << 20; limit <= 12L << 20; limit += step) {
            SCOPED_TRACE(limit);
            std::vector<std::string> limited = {"--as=" + std::to_string(limit), program};
            limited.insert(limited.end(), arguments.begin(), arguments.end());
            CommandRun run = runCommand("/usr/bin/prlimit", limited, dir.path.string());
            EXPECT_FALSE(contains(run.standardError, "terminate")) << run.standardError;
            if (run.exitStatus == outOfMemory) {
                ++stoppedForMemory;
                EXPECT_TRUE(contains(run.standardError, "error 201")) << run.standardError;
                EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1)
                    << run.standardError;
            } else if (run.exitStatus != normalEnd) {
                // Else only the loader may fail, finding no room for a library or its data:
                // the program never started.
                EXPECT_EQ(run.exitStatus, 127) << run.standardError;
            }
        }
        EXPECT_GT(stoppedForMemory, 0) << "no limit fell in the band where the heap gives out";
    }
}

// The export under a limit of the address space at which its threads, then its buffers,
// find no room: it stops with the out-of-memory code, or writes the whole export, and the
// file named with -o is the whole export or not there; never an abort.
TEST(FaultInjection, AnExportUnderASmallAddressSpaceStopsForMemoryOrWritesItWhole) {
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "AddressSanitizer reserves more address space than the limit allows";
#endif
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    for (const std::string format : {"csv", "json", "sqlite"}) {
        SCOPED_TRACE(format);
        const std::string output = "o." + format;
        CommandRun whole =
            runCommand(programPath("tarnwick"),
                       {"export", "HILL", "--format", format, "-o", "whole"}, dir.path.string());
        ASSERT_EQ(whole.exitStatus, 0) << whole.standardError;
        const Bytes expected = format == "sqlite" ? Bytes{} : readWholeFile("whole");
        for (long megabytes = 8; megabytes <= 40; megabytes += 2) {
            SCOPED_TRACE(megabytes);
            std::filesystem::remove(output);
            CommandRun run =
                runCommand("/usr/bin/prlimit",
                           {"--as=" + std::to_string(megabytes << 20), programPath("tarnwick"),
                            "export", "HILL", "--format", format, "-o", output},
                           dir.path.string());
            EXPECT_FALSE(contains(run.standardError, "terminate")) << run.standardError;
            if (run.exitStatus == 127) {
                continue;  // the loader found no room for a library
            }
            EXPECT_TRUE(run.exitStatus == 0 || run.exitStatus == outOfMemory)
                << run.exitStatus << " " << run.standardError;
            if (run.exitStatus != 0) {
                EXPECT_FALSE(std::filesystem::exists(output));
            } else if (format != "sqlite") {
                EXPECT_EQ(readWholeFile(output), expected);
            }
        }
        // Nothing of a stopped run is left beside them.
        std::filesystem::remove(output);
        EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"HILL.REC", "whole"}));
        std::filesystem::remove("whole");
    }
}

}  // namespace
