// A FIFO where the archive should be: every subcommand of tarnwick stops at once, saying
// what stands there, and leaves it as it is. Each run is bounded, so that a subcommand that
// waits for a writer of the FIFO fails the test instead of hanging it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/tarnwick_runs.h"

namespace {

// A run of tarnwick still going after this long is ended by timeout(1), with exit 124.
constexpr const char* runLimitSeconds = "10";

TEST(SpecialArchive, AFifoInTheArchivesPlaceStopsEverySubcommandAtOnce) {
    ScratchDir dir;
    writeWholeFile("HILL.H18", Bytes{});
    ASSERT_EQ(mkfifo("HILL.REC", 0644), 0);
    const std::vector<std::vector<std::string>> subcommands = {
        {"list", "HILL"},   {"check", "HILL"}, {"repair", "HILL"}, {"remove", "HILL", "1", "--yes"},
        {"export", "HILL"}, {"chart", "HILL"}};

    // All at once, so that the bound holds for them together.
    std::vector<CommandProcess> processes;
    for (const std::vector<std::string>& arguments : subcommands) {
        std::vector<std::string> bounded = {runLimitSeconds, programPath("tarnwick")};
        bounded.insert(bounded.end(), arguments.begin(), arguments.end());
        processes.push_back(startCommand("/usr/bin/timeout", bounded, dir.path.string()));
    }
    for (std::size_t k = 0; k < subcommands.size(); ++k) {
        SCOPED_TRACE(subcommands[k].front());
        CommandRun run = finishCommand(processes[k]);
        EXPECT_EQ(run.exitStatus, 205) << run.standardError;
        EXPECT_EQ(run.standardError,
                  "tarnwick: error 205 opening HILL.REC: not a regular file but a FIFO\n");
        EXPECT_EQ(run.standardOutput, "");
    }
    EXPECT_TRUE(std::filesystem::is_fifo("HILL.REC"));
    EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"HILL.H18", "HILL.REC"}));
}

}  // namespace
