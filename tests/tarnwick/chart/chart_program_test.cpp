// tarnwick chart as a user runs it, the real program with plain pipes: the demo course's
// page beside its archive, the help of the subcommand, and a command line it cannot take.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tarnwick/chart/chart_page.h"
#include "tests/support/chart_samples.h"
#include "tests/support/command_run.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tools/demo_course.h"

namespace {

// Runs the built program and checks its exit status, its two output streams and the page it leaves
// on disk. Each test makes its own scratch directory and passes it here, so a bare course name
// finds its archive there. The demo course must be laid before a run that reads it; the help runs
// need none.
CommandRun runTarnwick(const std::vector<std::string>& arguments, const ScratchDir& scratch) {
    return runCommand(programPath("tarnwick"), arguments, scratch.path.string());
}

TEST(ChartProgram, TheDemoCoursesPageGoesBesideItsArchive) {
    ScratchDir scratch;
    ASSERT_TRUE(layDemoCourse(scratch.path));
    // Typed in lower case on purpose: the archive BRAMBLE.REC is still found, while the page takes
    // the name as typed, bramble.html.
    CommandRun run = runTarnwick({"chart", "bramble"}, scratch);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError, "Wrote bramble.html: the charts of 320 rounds of 6 players.\n");
    // The expected page is built in-process from the same archive, so this checks what the program
    // wires together, not whether the figures are right.
    EXPECT_EQ(readWholeText(scratch.path / "bramble.html"),
              chartPage(figuresOf(readWholeFile(scratch.path / "BRAMBLE.REC")), "BRAMBLE.REC"));
}

TEST(ChartProgram, TheHelpNamesEveryOption) {
    ScratchDir scratch;
    CommandRun run = runTarnwick({"chart", "--help"}, scratch);
    EXPECT_EQ(run.exitStatus, 0);
    for (const char* option : {"COURSE", "--player", "--since", "--output", "standard output"}) {
        EXPECT_NE(run.standardOutput.find(option), std::string::npos) << option;
    }
    run = runTarnwick({"--help"}, scratch);
    EXPECT_NE(run.standardOutput.find("chart"), std::string::npos);
}

TEST(ChartProgram, ACommandLineItCannotTakeIsRefusedInOneLine) {
    // The first vector is spelled out because bare braces alone would give the loop no element
    // type to deduce.
    for (const std::vector<std::string>& arguments : {std::vector<std::string>{"chart"},
                                                      {"chart", "BRAMBLE", "--colour", "red"},
                                                      {"chart", "BRAMBLE", "--since"}}) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        // A new directory for each command line keeps a page left by one from failing the next.
        ScratchDir scratch;
        ASSERT_TRUE(layDemoCourse(scratch.path));
        CommandRun run = runTarnwick(arguments, scratch);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1)
            << run.standardError;
        // Searching back from position 0 matches only a prefix.
        EXPECT_EQ(run.standardError.rfind("tarnwick: chart: ", 0), 0u) << run.standardError;
        EXPECT_FALSE(std::filesystem::exists(scratch.path / "BRAMBLE.html"));
    }
}

}  // namespace
