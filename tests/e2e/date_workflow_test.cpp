// The date workflow as a player runs it: datemark before the game, the game stamping its
// high scores with the marker date, CARDBOOK after it. The programs are the test builds
// whose clock is a file in the scratch directory, so the machine's clock is never set;
// only the refused restore is also tried with the real datemark and CARDBOOK, where the
// refusal is certain.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/clock.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/game_files.h"
#include "tests/support/program_faults.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/simulated_clock.h"
#include "tests/support/text_lines.h"

namespace {

using Lines = std::vector<std::string>;

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value % 100);
    return text;
}

// The date text the game stamps on an entry made on the given day.
ScoreDateText stampedOn(const SimulatedClock& clock) {
    return {twoDigits(static_cast<int>(clock.month)), twoDigits(static_cast<int>(clock.day)),
            twoDigits(static_cast<int>(clock.year))};
}

// An entry of an earlier year of the 1990s, which no marker date uses.
const ScoreDateText olderEntry{"05", "05", "95"};

class DateWorkflow : public ::testing::Test {
protected:
    ScratchDir dir;
    std::filesystem::path clockPath = dir.path / "clock.txt";
    std::vector<std::string> environment = {simulatedClockEnvironment(clockPath.string())};

    DateWorkflow() {
        writeWholeFile("HILL.H18", Bytes{'H', '1', '8', 0, 1, 2});
        writeWholeFile("HILL.REC", recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}}));
    }

    PtyRun runDatemark() {
        return runInPty(simulatedClockProgramPath("datemark"), {}, dir.path.string(), {},
                        environment);
    }

    PtyRun runCardbook() {
        return runInPty(simulatedClockProgramPath("CARDBOOK"), {"HILL"}, dir.path.string(),
                        {{"(y/n)?", "y"}}, environment);
    }

    // Plays a game under the marker date that datemark set: three new high scores, two in
    // the first table and one in the second, among older ones.
    Bytes playGame() {
        ScoreDateText marker = stampedOn(readSimulatedClock(clockPath));
        Bytes highScores = highScoreFileBytes(
            {marker, olderEntry, olderEntry, marker},
            {olderEntry, marker, olderEntry, olderEntry, olderEntry, olderEntry, olderEntry});
        writeWholeFile("HILL.HI", highScores);
        return highScores;
    }

    Bytes expectedAfterRepair(const Bytes& played, const ScoreDateText& real) {
        Bytes expected = withEntryDate(played, highScoreFirstTable, 0, real);
        expected = withEntryDate(expected, highScoreFirstTable, 3, real);
        return withEntryDate(expected, highScoreSecondTable, 1, real);
    }
};

TEST_F(DateWorkflow, HighScoresOfTheGameTakeTheRealDateAndTheClockShowsItAgain) {
    writeSimulatedClock(clockPath, {1991, 3, 14, 21, 37, 0, false});

    PtyRun marked = runDatemark();
    ASSERT_EQ(marked.exitStatus, 0) << marked.standardError;
    EXPECT_EQ(marked.lines, Lines{});
    EXPECT_EQ(marked.standardError, "");
    EXPECT_EQ(readWholeFile("DATE.TMP"), savedDateBytes(1991, 3, 14, 21));
    SimulatedClock marker = readSimulatedClock(clockPath);
    EXPECT_GE(marker.year, 2000u);
    EXPECT_LE(marker.year, 2090u);
    EXPECT_EQ(marker.hour, 21u);
    EXPECT_EQ(marker.minute, 37u);

    Bytes played = playGame();
    PtyRun repaired = runCardbook();

    EXPECT_EQ(repaired.exitStatus, 0) << repaired.standardError;
    EXPECT_TRUE(
        containsLine(repaired.lines, "High score file altered to reflect the actual date."));
    EXPECT_EQ(readWholeFile("HILL.HI"), expectedAfterRepair(played, {"03", "14", "91"}));
    EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
    SimulatedClock real = readSimulatedClock(clockPath);
    EXPECT_EQ(real.year, 1991u);
    EXPECT_EQ(real.month, 3u);
    EXPECT_EQ(real.day, 14u);

    // A second run without datemark finds no saved date and changes nothing.
    Bytes afterFirstRun = readWholeFile("HILL.HI");
    PtyRun again = runCardbook();
    EXPECT_EQ(again.exitStatus, 0) << again.standardError;
    EXPECT_TRUE(containsLine(again.lines, "Couldn't find the old date!"));
    EXPECT_EQ(readWholeFile("HILL.HI"), afterFirstRun);
}

TEST_F(DateWorkflow, GameThatRunsPastMidnightIsDatedTheDayAfter) {
    writeSimulatedClock(clockPath, {1991, 12, 31, 23, 50, 0, false});
    ASSERT_EQ(runDatemark().exitStatus, 0);
    Bytes played = playGame();
    SimulatedClock clock = readSimulatedClock(clockPath);
    clock.hour = 0;
    clock.minute = 20;
    writeSimulatedClock(clockPath, clock);

    PtyRun repaired = runCardbook();

    EXPECT_EQ(repaired.exitStatus, 0) << repaired.standardError;
    EXPECT_EQ(readWholeFile("HILL.HI"), expectedAfterRepair(played, {"01", "01", "92"}));
    SimulatedClock real = readSimulatedClock(clockPath);
    EXPECT_EQ(real.year, 1992u);
    EXPECT_EQ(real.month, 1u);
    EXPECT_EQ(real.day, 1u);
    EXPECT_EQ(real.hour, 0u);
    EXPECT_EQ(real.minute, 20u);
}

// A run killed outright at any step between the read of DATE.TMP and the high-score file
// rewritten and synced (the set-aside, the clock's set, each table's write, the sync, the
// removal of DATE.TMP) leaves what the next run needs: it puts DATE.TMP back, looks for
// the entries of the marker date that the killed run was looking for, even where the
// clock already shows the real date, and finishes the job; nothing of ours is left.
TEST_F(DateWorkflow, ARunKilledAtAnyStepOfTheRepairLeavesTheJobToTheNextRun) {
    int killedRuns = 0;
    for (int step = 1;; ++step) {
        SCOPED_TRACE("killed at step " + std::to_string(step));
        std::filesystem::remove("DATE.TMP");
        writeSimulatedClock(clockPath, {1991, 3, 14, 21, 37, 0, false});
        ASSERT_EQ(runDatemark().exitStatus, 0);
        Bytes played = playGame();
        PtyRun killed;
        {
            ProgramFaults faults("killat=" + std::to_string(step));
            killed = runCardbook();
        }
        if (killed.exitStatus != 128 + SIGKILL) {
            // Past the last step: the run did the whole job itself.
            EXPECT_EQ(killed.exitStatus, 0) << killed.standardError;
            break;
        }
        ++killedRuns;
        PtyRun next = runCardbook();
        EXPECT_EQ(next.exitStatus, 0) << next.standardError;
        EXPECT_EQ(readWholeFile("HILL.HI"), expectedAfterRepair(played, {"03", "14", "91"}));
        SimulatedClock real = readSimulatedClock(clockPath);
        EXPECT_EQ(std::vector<unsigned>({real.year, real.month, real.day}),
                  std::vector<unsigned>({1991, 3, 14}));
        for (const std::string& entry : directoryEntries(".")) {
            EXPECT_FALSE(entry.starts_with(".")) << entry;
            EXPECT_NE(entry, "DATE.TMP");
        }
    }
    EXPECT_GE(killedRuns, 6) << "every step of the repair is killed once";
}

TEST_F(DateWorkflow, RefusedSetInDatemarkLeavesNoDateTmpAndEndsWith202) {
    writeSimulatedClock(clockPath, {1991, 3, 14, 21, 37, 0, true});

    PtyRun marked = runDatemark();

    EXPECT_EQ(marked.exitStatus, 202);
    EXPECT_EQ(marked.lines, Lines{});
    EXPECT_NE(marked.standardError.find("CAP_SYS_TIME"), std::string::npos) << marked.standardError;
    EXPECT_EQ(marked.standardError.find('\n'), marked.standardError.size() - 1)
        << marked.standardError;
    EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
    SimulatedClock clock = readSimulatedClock(clockPath);
    EXPECT_EQ(clock.year, 1991u);
    EXPECT_EQ(clock.day, 14u);
}

// A run without the right to set the clock keeps DATE.TMP and the high scores, and so does
// a datemark run without that right meanwhile; the next run that has the right finishes
// the job.
TEST_F(DateWorkflow, RefusedSetInCardbookKeepsEverythingForARunThatMaySetTheClock) {
    writeSimulatedClock(clockPath, {1991, 3, 14, 21, 37, 0, false});
    ASSERT_EQ(runDatemark().exitStatus, 0);
    Bytes played = playGame();
    SimulatedClock clock = readSimulatedClock(clockPath);
    clock.refuseSet = true;
    writeSimulatedClock(clockPath, clock);

    PtyRun refused = runCardbook();

    EXPECT_EQ(refused.exitStatus, 202);
    EXPECT_NE(refused.standardError.find("setting the date"), std::string::npos)
        << refused.standardError;
    EXPECT_EQ(readWholeFile("HILL.HI"), played);
    EXPECT_EQ(readWholeFile("DATE.TMP"), savedDateBytes(1991, 3, 14, 21));
    EXPECT_EQ(readSimulatedClock(clockPath).year, clock.year);

    PtyRun marked = runDatemark();
    EXPECT_EQ(marked.exitStatus, 202);
    EXPECT_NE(marked.standardError.find("the earlier DATE.TMP is back as it was"),
              std::string::npos)
        << marked.standardError;
    EXPECT_EQ(readWholeFile("DATE.TMP"), savedDateBytes(1991, 3, 14, 21));

    clock.refuseSet = false;
    writeSimulatedClock(clockPath, clock);
    PtyRun repaired = runCardbook();

    EXPECT_EQ(repaired.exitStatus, 0) << repaired.standardError;
    EXPECT_EQ(readWholeFile("HILL.HI"), expectedAfterRepair(played, {"03", "14", "91"}));
    EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
    EXPECT_EQ(readSimulatedClock(clockPath).year, 1991u);
}

TEST_F(DateWorkflow, SimulatedClockBuildWithoutItsClockFileStopsBeforeWritingAnything) {
    environment.clear();

    PtyRun marked = runDatemark();

    EXPECT_NE(marked.exitStatus, 0);
    EXPECT_NE(marked.exitStatus, 1);
    EXPECT_NE(marked.standardError.find("TARNWICK_SIM_CLOCK"), std::string::npos);
    EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
}

std::string firstLine(const char* path) {
    std::ifstream file(path);
    std::string line;
    std::getline(file, line);
    return line;
}

// True only when a program started from here certainly cannot set the clock: in a user
// namespace other than the first one, or without root and without CAP_SYS_TIME (bit 25)
// among the ambient capabilities that exec would hand on.
bool settingTheClockIsRefusedHere() {
    std::istringstream map(firstLine("/proc/self/uid_map"));
    std::string inside, outside, count;
    map >> inside >> outside >> count;
    if (!(inside == "0" && outside == "0" && count == "4294967295")) {
        return true;
    }
    if (geteuid() == 0 || getuid() == 0) {
        return false;
    }
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("CapAmb:", 0) == 0) {
            unsigned long long ambient = std::stoull(line.substr(7), nullptr, 16);
            return (ambient & (1ull << 25)) == 0;
        }
    }
    return false;
}

TEST(RealDatemark, RefusedSetLeavesNoDateTmpAndEndsWith202) {
    if (!settingTheClockIsRefusedHere()) {
        GTEST_SKIP() << "this process may set the machine's clock; the real datemark is not run";
    }
    ScratchDir dir;

    PtyRun marked = runInPty(programPath("datemark"), {}, dir.path.string());

    if (marked.exitStatus == 0 && std::filesystem::exists("DATE.TMP")) {
        GTEST_SKIP() << "the marker date drawn was today's, so no set was tried";
    }
    EXPECT_EQ(marked.exitStatus, 202);
    EXPECT_EQ(marked.lines, Lines{});
    EXPECT_NE(marked.standardError.find("datemark: error 202"), std::string::npos)
        << marked.standardError;
    EXPECT_EQ(marked.standardError.find('\n'), marked.standardError.size() - 1)
        << marked.standardError;
    EXPECT_FALSE(std::filesystem::exists("DATE.TMP"));
}

// --- The restore refused, in both builds of CARDBOOK -------------------------------

// A build of CARDBOOK to run: the one whose clock is a file, or the real one, which is
// run only where setting the clock is certainly refused.
struct CardbookBuild {
    const char* name;
    bool simulatedClock;
};

const CardbookBuild cardbookBuilds[] = {{"simulated clock", true}, {"real CARDBOOK", false}};

// Today by the clock the build reads: the clock file's marker date, or the real date.
CalendarDate todayFor(const CardbookBuild& build) {
    if (build.simulatedClock) {
        return {2047, 6, 17};
    }
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    return {static_cast<std::uint16_t>(local.tm_year + 1900),
            static_cast<std::uint16_t>(local.tm_mon + 1),
            static_cast<std::uint16_t>(local.tm_mday)};
}

// A course whose last game was played today, by the build's clock, with the real date
// 5 March 1991 saved in DATE.TMP at midnight, so that no hour is below it.
struct RefusedRestoreCourse {
    ScratchDir dir;
    std::filesystem::path clockPath = dir.path / "clock.txt";
    std::string clockText;
    Bytes highScores;
    Bytes records;

    RefusedRestoreCourse(const CardbookBuild& build, const Bytes& savedDate, bool refuseSet) {
        writeWholeFile("HILL.H18", Bytes{});
        records = recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}});
        writeWholeFile("HILL.REC", records);
        CalendarDate today = todayFor(build);
        ScoreDateText stamped{twoDigits(today.month), twoDigits(today.day), twoDigits(today.year)};
        highScores = highScoreFileBytes({stamped, olderEntry}, {olderEntry, stamped});
        writeWholeFile("HILL.HI", highScores);
        writeWholeFile("DATE.TMP", savedDate);
        clockText = simulatedClockText({2047, 6, 17, 10, 0, 0, refuseSet});
        writeWholeFile(clockPath, clockText);
    }

    PtyRun run(const CardbookBuild& build) {
        if (build.simulatedClock) {
            return runInPty(simulatedClockProgramPath("CARDBOOK"), {"HILL"}, dir.path.string(),
                            {{"(y/n)?", "y"}}, {simulatedClockEnvironment(clockPath.string())});
        }
        return runInPty(programPath("CARDBOOK"), {"HILL"}, dir.path.string(), {{"(y/n)?", "y"}});
    }

    // Nothing changed: the high scores, the records, DATE.TMP and, for the simulated clock,
    // the clock file are as they were, and no file was left behind.
    void expectNothingChanged(const Bytes& savedDate) {
        EXPECT_EQ(readWholeFile("HILL.HI"), highScores);
        EXPECT_EQ(readWholeFile("HILL.REC"), records);
        EXPECT_EQ(readWholeFile("DATE.TMP"), savedDate);
        EXPECT_EQ(readWholeText(clockPath), clockText);
        std::size_t entries = 0;
        for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(dir.path)) {
            ++entries;
        }
        EXPECT_EQ(entries, 5u) << "a file was left behind";
    }
};

bool buildMayRun(const CardbookBuild& build) {
    return build.simulatedClock || settingTheClockIsRefusedHere();
}

// DATE.TMP is deleted before the clock is set: in a directory that refuses the delete the
// run stops with its error before the clock is tried.
TEST(RefusedRestore, DateTmpThatCannotBeDeletedStopsBeforeTheClockIsTried) {
    for (const CardbookBuild& build : cardbookBuilds) {
        SCOPED_TRACE(build.name);
        if (!buildMayRun(build)) {
            continue;
        }
        Bytes savedDate = savedDateBytes(1991, 3, 5, 0);
        RefusedRestoreCourse course(build, savedDate, false);
        chmod(course.dir.path.c_str(), 0555);

        PtyRun run = course.run(build);
        chmod(course.dir.path.c_str(), 0755);

        EXPECT_EQ(run.exitStatus, 13) << run.standardError;
        EXPECT_NE(run.standardError.find("error 13 deleting DATE.TMP"), std::string::npos)
            << run.standardError;
        course.expectNothingChanged(savedDate);
    }
}

// The set refused: DATE.TMP is back with every byte it had, also where no byte can be
// written (a file-size limit of 0), and the run stops before any high-score entry is
// rewritten, naming the saved date.
TEST(RefusedRestore, RefusedSetWritesDateTmpBackWholeAndEndsWith202) {
    Bytes eightBytes = savedDateBytes(1991, 3, 5, 0);
    Bytes tenBytes = eightBytes;
    tenBytes.push_back(0x12);
    tenBytes.push_back(0x34);
    for (const CardbookBuild& build : cardbookBuilds) {
        if (!buildMayRun(build)) {
            continue;
        }
        for (const Bytes& savedDate : {eightBytes, tenBytes}) {
            SCOPED_TRACE(std::string(build.name) + ", DATE.TMP of " +
                         std::to_string(savedDate.size()) + " bytes");
            RefusedRestoreCourse course(build, savedDate, true);

            PtyRun run;
            {
                FileSizeLimit nothingFits(0);
                run = course.run(build);
            }

            EXPECT_EQ(run.exitStatus, 202) << run.standardError;
            EXPECT_NE(run.standardError.find("CARDBOOK: error 202 setting the date"),
                      std::string::npos)
                << run.standardError;
            EXPECT_NE(run.standardError.find("DATE.TMP is kept, with the real date 5 March 1991"),
                      std::string::npos)
                << run.standardError;
            EXPECT_FALSE(
                containsLine(run.lines, "High score file altered to reflect the actual date."));
            course.expectNothingChanged(savedDate);
        }
    }
}

}  // namespace
