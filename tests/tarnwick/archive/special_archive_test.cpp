// A FIFO or a socket where the archive should be: every subcommand of tarnwick stops at once,
// saying what stands there, and leaves it as it is. Each run is bounded, so that a subcommand that
// waits for a writer of the FIFO fails the test instead of hanging it. And two entries
// that could each be the archive, matching the course only in another letter case: every
// subcommand refuses before it opens either of them.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/tarnwick_runs.h"

namespace {

// A run of tarnwick still going after this long is ended by timeout(1), with exit 124.
constexpr const char* runLimitSeconds = "10";

TEST(SpecialArchive, AFifoOrASocketInTheArchivesPlaceStopsEverySubcommandAtOnce) {
    for (SpecialEntry kind : {SpecialEntry::fifo, SpecialEntry::socket}) {
        SCOPED_TRACE(specialEntryWords(kind));
        ScratchDir dir;
        writeWholeFile("HILL.H18", Bytes{});
        ASSERT_TRUE(makeSpecialEntry("HILL.REC", kind));
        const std::vector<std::vector<std::string>> subcommands = {
            {"list", "HILL"},   {"check", "HILL"},
            {"repair", "HILL"}, {"remove", "HILL", "1", "--yes"},
            {"export", "HILL"}, {"export", "HILL", "--format", "sqlite", "-o", "h.db"},
            {"chart", "HILL"},  {"players", "HILL"}};

        // All at once, so that the bound holds for them together.
        std::vector<CommandProcess> processes;
        for (const std::vector<std::string>& arguments : subcommands) {
            std::vector<std::string> bounded = {runLimitSeconds, programPath("tarnwick")};
            bounded.insert(bounded.end(), arguments.begin(), arguments.end());
            processes.push_back(startCommand("/usr/bin/timeout", bounded, dir.path.string()));
        }
        for (std::size_t k = 0; k < subcommands.size(); ++k) {
            SCOPED_TRACE(testing::PrintToString(subcommands[k]));
            CommandRun run = finishCommand(processes[k]);
            EXPECT_EQ(run.exitStatus, 205) << run.standardError;
            EXPECT_EQ(run.standardError,
                      "tarnwick: error 205 opening HILL.REC: not a regular "
                      "file but " +
                          specialEntryWords(kind) + "\n");
            EXPECT_EQ(run.standardOutput, "");
        }
        struct stat status {};
        ASSERT_EQ(lstat("HILL.REC", &status), 0);
        EXPECT_EQ(S_ISFIFO(status.st_mode), kind == SpecialEntry::fifo);
        EXPECT_EQ(S_ISSOCK(status.st_mode), kind == SpecialEntry::socket);
        EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"HILL.H18", "HILL.REC"}));
    }
}

// HILL.REC and hill.rec for the course typed Hill: there is no telling which one is the
// archive, so every subcommand refuses with 1 and names both, as CARDBOOK's start-up check
// does, before it opens anything (a FIFO among them is never opened, which would stop with
// 205), and nothing is written.
TEST(SpecialArchive, RecordsFilesThatMatchTheCourseOnlyInAnotherCaseStopEverySubcommand) {
    const std::vector<std::vector<std::string>> subcommands = {
        {"list", "Hill"},
        {"list", "golf/../Hill", "--ids"},
        {"check", "Hill"},
        {"repair", "Hill"},
        {"remove", "Hill", "1", "--yes"},
        {"export", "Hill"},
        {"export", "Hill", "--format", "sqlite", "-o", "hill.db"},
        {"chart", "Hill"},
        {"players", "Hill"},
    };
    for (bool fifo : {false, true}) {
        SCOPED_TRACE(fifo ? "hill.rec is a FIFO" : "two regular files");
        ScratchDir dir;
        std::filesystem::create_directory("golf");
        writeWholeFile("HILL.REC", hillArchive());
        if (fifo) {
            ASSERT_EQ(mkfifo("hill.rec", 0644), 0);
        } else {
            writeWholeFile("hill.rec", hillArchive({hillRounds()[0]}));
        }
        for (const std::vector<std::string>& arguments : subcommands) {
            SCOPED_TRACE(testing::PrintToString(arguments));
            const std::string directory = arguments[1].starts_with("golf/") ? "golf/../" : "";
            std::string refusal = "tarnwick: cannot tell which file is ";
            refusal.append(directory).append("Hill.REC, the records file of the course ");
            refusal.append(arguments[1]).append("; rename or remove all but one of them:\n");
            refusal.append("  ").append(directory).append("HILL.REC\n");
            refusal.append("  ").append(directory).append("hill.rec\n");
            CommandRun run = runTarnwick(arguments, dir);
            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_EQ(run.standardError, refusal);
            EXPECT_EQ(run.standardOutput, "");
            EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive());
            EXPECT_EQ(directoryEntries("."),
                      (std::vector<std::string>{"HILL.REC", "golf", "hill.rec"}));
        }
    }

    // Named exactly as one of them, the course is that one.
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    writeWholeFile("hill.rec", hillArchive({}));
    CommandRun exact = runTarnwick({"check", "HILL"}, dir);
    EXPECT_EQ(exact.exitStatus, 0) << exact.standardError;
    EXPECT_EQ(exact.standardOutput, "HILL.REC: 3 rounds, no faults\n");
}

}  // namespace
