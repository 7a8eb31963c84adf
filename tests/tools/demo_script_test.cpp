// scripts/demo, the first command a new user runs: it lays a fresh demo course, runs
// CARDBOOK on it in the terminal, shows the start of each report and the tarnwick commands
// to try next, which work from where it was started; it never clears a directory that is
// not the demo's. It runs here on this build, without building.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;

const std::string demoScript = std::string(TARNWICK_SOURCE_DIR) + "/scripts/demo";

std::vector<std::string> environmentFor(const std::filesystem::path& demoDir) {
    std::filesystem::path buildDir = std::filesystem::path(TARNWICK_TOOLS_DIR).parent_path();
    return {"TARNWICK_BUILD_DIR=" + buildDir.string(), "TARNWICK_DEMO_DIR=" + demoDir.string(),
            "TARNWICK_DEMO_BUILD=no"};
}

const std::vector<std::pair<std::string, std::string>> answers = {
    {"Add ALICE's round (38+37=75) to stats for Bramble Links (y/n)?", "y"},
    {"Add BEN's round (36+35=71) to stats for Bramble Links (y/n)?", "n"},
    {"Include rounds for all players in stats printout (y/n)?", "y"},
};

// The lines shown after a report's "==> ... <==" line, up to the next blank line.
Lines shownOf(const Lines& lines, const std::string& banner) {
    auto found = std::find(lines.begin(), lines.end(), banner);
    if (found == lines.end()) {
        return {};
    }
    auto end = std::find(found + 1, lines.end(), "");
    return Lines(found + 1, end);
}

// The lines after the first one that is exactly text, up to the end.
Lines linesAfter(const Lines& lines, const std::string& text) {
    auto found = std::find(lines.begin(), lines.end(), text);
    return found == lines.end() ? Lines{} : Lines(found + 1, lines.end());
}

TEST(DemoScript, RunsCardbookOnAFreshDemoCourseAndShowsTheStartOfEachReport) {
    ScratchDir dir;
    std::filesystem::path demoDir = dir.path / "demo-run";
    // A report of an earlier run is replaced by a fresh course and a fresh run.
    std::filesystem::create_directory(demoDir);
    writeWholeFile(demoDir / ".tarnwick-demo", std::string());
    writeWholeFile(demoDir / "BRAMBLE.REC", std::string("an older demo archive"));

    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        PtyRun demo = runInPty(demoScript, {}, dir.path.string(), answers, environmentFor(demoDir));
        ASSERT_EQ(demo.exitStatus, 0) << demo.standardError;
        const Lines& lines = demo.lines;
        EXPECT_NE(std::find(lines.begin(), lines.end(), "Records file updated."), lines.end());
        EXPECT_NE(std::find(lines.begin(), lines.end(),
                            "CARDBOOK ended with exit code 0. The reports are in " +
                                demoDir.string() + "/:"),
                  lines.end());

        std::string stem = demoDir.string() + "/BRAMBLE";
        Lines totals = shownOf(lines, "==> " + stem + ".s, totals and averages per hole <==");
        ASSERT_EQ(totals.size(), 3u) << "the head of the report up to its first blank line";
        EXPECT_EQ(totals[1], "                             Totals for 321 Rounds");
        Lines rounds = shownOf(lines, "==> " + stem + ".R, the rounds played <==");
        ASSERT_EQ(rounds.size(), 3u);
        EXPECT_EQ(rounds[1], "                          Rounds played since 3/2/1991");
        Lines hallOfFame = shownOf(lines, "==> " + stem + ".H, the Hall of Fame <==");
        ASSERT_EQ(hallOfFame.size(), 2u);
        EXPECT_EQ(hallOfFame[0], "                           Bramble Links Hall of Fame");

        EXPECT_EQ(std::filesystem::file_size(demoDir / "BRAMBLE.REC"), 40u + 37u * 321u);
        EXPECT_FALSE(std::filesystem::exists(demoDir / "DATE.TMP"));
    }
}

// The demo ends with the next commands to try, tarnwick's list and chart of the course,
// written so that they work in the directory where the demo was started (here one beside
// the build, where tarnwick is on no PATH), and where the chart's page then is; the README
// shows the same commands.
TEST(DemoScript, ShowsTheNextCommandsWithPathsThatWorkFromWhereItWasStarted) {
    ScratchDir dir;
    std::filesystem::path demoDir = dir.path / "demo-run";
    PtyRun demo = runInPty(demoScript, {}, dir.path.string(), answers, environmentFor(demoDir));
    ASSERT_EQ(demo.exitStatus, 0) << demo.standardError;
    Lines next = linesAfter(demo.lines,
                            "Next, look at the whole archive with tarnwick (these "
                            "work from here):");
    ASSERT_GE(next.size(), 3u);
    const std::string list = next[0].substr(next[0].find_first_not_of(' '));
    const std::string chart = next[1].substr(next[1].find_first_not_of(' '));
    EXPECT_NE(list.find(" list demo-run/BRAMBLE --player alice"), std::string::npos) << list;
    EXPECT_NE(chart.find(" chart demo-run/BRAMBLE"), std::string::npos) << chart;
    EXPECT_EQ(next[2], "The chart's page is then demo-run/BRAMBLE.html; open it in a browser.");

    // The README shows the same commands as typed in the repository after the demo.
    const std::string readme = readWholeText(std::string(TARNWICK_SOURCE_DIR) + "/README.md");
    for (const std::string& shown : {list, chart}) {
        const std::string fromRepository = "$ build/bin/tarnwick" + shown.substr(shown.find(' '));
        EXPECT_NE(readme.find(fromRepository + "\n"), std::string::npos) << fromRepository;
    }

    CommandRun listed = runCommand("/bin/sh", {"-c", list}, dir.path.string());
    EXPECT_EQ(listed.exitStatus, 0) << listed.standardError;
    EXPECT_NE(listed.standardOutput.find("  ALICE  "), std::string::npos) << listed.standardOutput;
    CommandRun charted = runCommand("/bin/sh", {"-c", chart}, dir.path.string());
    EXPECT_EQ(charted.exitStatus, 0) << charted.standardError;
    EXPECT_TRUE(std::filesystem::is_regular_file(demoDir / "BRAMBLE.html"));
}

// Keys pressed while the demo builds (here: before it starts) would answer CARDBOOK's
// questions; they are dropped, and the questions wait for keys typed after them.
TEST(DemoScript, KeysTypedBeforeCardbookAsksAreDropped) {
    ScratchDir dir;
    std::filesystem::path demoDir = dir.path / "demo-run";
    PtyRun demo =
        runInPty(demoScript, {}, dir.path.string(), answers, environmentFor(demoDir), "yyy\r");
    ASSERT_EQ(demo.exitStatus, 0) << demo.standardError;
    EXPECT_NE(std::find(demo.lines.begin(), demo.lines.end(), answers[0].first + " y"),
              demo.lines.end());
    EXPECT_NE(std::find(demo.lines.begin(), demo.lines.end(), answers[1].first + " n"),
              demo.lines.end());
    EXPECT_EQ(std::filesystem::file_size(demoDir / "BRAMBLE.REC"), 40u + 37u * 321u)
        << "only ALICE's round, answered after the question, is added";
}

TEST(DemoScript, NeverClearsADirectoryThatIsNotTheDemos) {
    ScratchDir dir;
    std::filesystem::path gameDir = dir.path / "game";
    std::filesystem::create_directory(gameDir);
    writeWholeFile(gameDir / "BRAMBLE.REC", std::string("years of rounds"));

    PtyRun demo = runInPty(demoScript, {}, dir.path.string(), {}, environmentFor(gameDir));
    EXPECT_EQ(demo.exitStatus, 1);
    EXPECT_NE(demo.standardError.find("holds files that are not the demo's"), std::string::npos)
        << demo.standardError;
    EXPECT_EQ(readWholeText(gameDir / "BRAMBLE.REC"), "years of rounds");
    EXPECT_FALSE(std::filesystem::exists(gameDir / "BRAMBLE.RES"));
}

TEST(DemoScript, StopsBeforeCardbookWhenASavedDateWouldSetTheClock) {
    ScratchDir dir;
    std::filesystem::path demoDir = dir.path / "demo-run";
    std::filesystem::create_directory(demoDir);
    writeWholeFile(demoDir / ".tarnwick-demo", std::string());
    Bytes savedDate = {0xC7, 0x07, 0x03, 0x00, 0x0E, 0x00, 0x15, 0x00};
    writeWholeFile(demoDir / "DATE.TMP", savedDate);

    PtyRun demo = runInPty(demoScript, {}, dir.path.string(), {}, environmentFor(demoDir));
    EXPECT_EQ(demo.exitStatus, 1);
    EXPECT_NE(demo.standardError.find("DATE.TMP exists"), std::string::npos) << demo.standardError;
    EXPECT_EQ(readWholeFile(demoDir / "DATE.TMP"), savedDate);
    EXPECT_FALSE(std::filesystem::exists(demoDir / "BRAMBLE.RES"));
}

}  // namespace
