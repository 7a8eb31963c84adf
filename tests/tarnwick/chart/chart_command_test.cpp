// The chart subcommand in process: where the page goes (beside the archive, to a file
// replaced whole, to standard output), its options as CLI11 reads them, the shared lock,
// and every refusal: a clear message, its exit code, and nothing written.
#include "tarnwick/commands/chart_command.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "platform/program_stop.h"
#include "tarnwick/chart/chart_page.h"
#include "tests/support/chart_samples.h"
#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

namespace {

namespace fs = std::filesystem;

// Three players share six rounds: ALICE has three, BEN two and CORA one. The tests expect "6
// rounds of 3 players" from this, so a change to the list changes those messages too.
std::vector<StoredRound> someRounds() {
    std::vector<StoredRound> rounds;
    for (const char* name : {"ALICE", "BEN", "ALICE", "CORA", "BEN", "ALICE"}) {
        StoredRound round;
        round.name = name;
        // The day is taken before the round is pushed, so the days run from 1 to 6 in list order
        // and no two rounds share one.
        round.day = static_cast<std::uint8_t>(rounds.size() + 1);
        rounds.push_back(round);
    }
    return rounds;
}

// With a header of 40 bytes and six records of 37, this is 40 + 6 * 37 = 262 bytes; the cuts and
// offsets of the refusal cases rest on that layout.
Bytes someArchive() {
    return recordsFileBytes("Bramble Links", standardPars(), someRounds());
}

// What a run of the command left: its code, what it said, and the files of the
// directory afterwards.
struct ChartRun {
    // Stays -1 unless the command returns a code or stops with one.
    int code = -1;
    std::string standardOutput;
    std::string standardError;
};

// Runs the command inside the test process. A ProgramStopped counts as an exit with its code, so
// refusals and normal returns are checked the same way.
ChartRun runChart(const ChartOptions& options) {
    ChartRun run;
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    try {
        run.code = runChartCommand(options);
    } catch (const ProgramStopped& stop) {
        run.code = stop.code;
        if (!stop.message.empty()) {  // a refusal has said its line already
            // Written while stderr is still captured, so the message lands in standardError with
            // the rest.
            std::fputs((stop.message + "\n").c_str(), stderr);
        }
    }
    run.standardOutput = testing::internal::GetCapturedStdout();
    run.standardError = testing::internal::GetCapturedStderr();
    return run;
}

// Each entry is a relative path and a size, with 0 for a directory. Comparing two lists shows
// files added, removed or resized, but not a change of content that keeps the size.
std::vector<std::string> filesIn(const fs::path& directory) {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(directory)) {
        names.push_back(fs::relative(entry.path(), directory).string() + " " +
                        std::to_string(entry.is_regular_file() ? entry.file_size() : 0));
    }
    // The directory iterator promises no order, so the names are sorted to make two lists
    // comparable.
    std::sort(names.begin(), names.end());
    return names;
}

ChartOptions optionsFor(const std::string& course) {
    ChartOptions options;
    options.course = course;
    return options;
}

TEST(ChartCommand, ThePageGoesBesideTheArchiveNamedAsTheCourseIsTyped) {
    // The relative paths that follow land in the scratch directory, so it has to be set up before
    // any file is written.
    ScratchDir scratch;
    fs::create_directory("golf");
    writeWholeFile("golf/BRAMBLE.REC", someArchive());
    ChartRun run = runChart(optionsFor("golf/bramble"));
    EXPECT_EQ(run.code, 0) << run.standardError;
    EXPECT_EQ(run.standardOutput, "");
    EXPECT_EQ(run.standardError, "Wrote golf/bramble.html: the charts of 6 rounds of 3 players.\n");
    // The expected page is built with the same chartPage, so this checks where the page goes and
    // which archive name it carries, not how the charts look. The page's file name keeps the typed
    // "bramble", while the page is given the name found on disk.
    EXPECT_EQ(readWholeText("golf/bramble.html"),
              chartPage(figuresOf(someArchive()), "golf/BRAMBLE.REC"));
}

TEST(ChartCommand, AnExistingPageIsReplacedWholeAndALinkInItsPlaceAtItsTarget) {
    ScratchDir scratch;
    writeWholeFile("BRAMBLE.REC", someArchive());
    // The long filler would show up in the comparison below if a shorter page were written over it
    // without dropping the old tail.
    writeWholeFile("BRAMBLE.HTML", std::string(100000, 'x'));  // any letter case
    writeWholeFile("kept.txt", std::string("someone's file"));
    fs::create_symlink("kept.txt", "linked.html");

    EXPECT_EQ(runChart(optionsFor("BRAMBLE")).code, 0);
    // Tells the two spellings apart, which needs a file system that distinguishes letter case.
    EXPECT_FALSE(fs::exists("BRAMBLE.html"));
    EXPECT_EQ(readWholeText("BRAMBLE.HTML"), chartPage(figuresOf(someArchive()), "BRAMBLE.REC"));

    ChartOptions linked = optionsFor("BRAMBLE");
    linked.output = "linked.html";
    EXPECT_EQ(runChart(linked).code, 0);
    // The link must survive as a link while the file it points to receives the page.
    EXPECT_TRUE(fs::is_symlink("linked.html"));
    EXPECT_EQ(readWholeText("kept.txt"), readWholeText("BRAMBLE.HTML"));
}

TEST(ChartCommand, AnOutputOfADashWritesThePageToStandardOutputAlone) {
    ScratchDir scratch;
    writeWholeFile("BRAMBLE.REC", someArchive());
    ChartOptions options = optionsFor("BRAMBLE");
    options.output = "-";
    ChartRun run = runChart(options);
    EXPECT_EQ(run.code, 0);
    EXPECT_EQ(run.standardOutput, chartPage(figuresOf(someArchive()), "BRAMBLE.REC"));
    // The archive is the sole entry left, so neither a BRAMBLE.html nor a file called "-" was
    // created.
    EXPECT_EQ(filesIn(scratch.path),
              std::vector<std::string>{"BRAMBLE.REC " + std::to_string(someArchive().size())});
}

TEST(ChartCommand, PlayersAndTheDateOfTheCommandLineChooseTheRounds) {
    ScratchDir scratch;
    writeWholeFile("BRAMBLE.REC", someArchive());
    ChartOptions options = optionsFor("BRAMBLE");
    options.rounds.players = {"ben", "alice", "BEN"};  // the same player twice, letter case aside
    options.rounds.since = "1993-07-02";
    options.output = "-";
    ChartRun run = runChart(options);
    ASSERT_EQ(run.code, 0) << run.standardError;
    // The expected selection names each player once, so the repeated BEN must not alter the page.
    ChartSelection selection{namedPlayers({"ben", "alice"}), RoundDate{1993, 7, 2}};
    EXPECT_EQ(run.standardOutput, chartPage(figuresOf(someArchive(), selection), "BRAMBLE.REC"));
}

// The options that the words after "tarnwick chart BRAMBLE" give, as CLI11 reads them.
ChartOptions parsedOptions(const std::vector<std::string>& words) {
    CLI::App app;
    ChartOptions options;
    // The parser fills this object during parse, so it has to outlive that call and is returned
    // only afterwards.
    addChartOptions(*app.add_subcommand("chart"), options);
    std::vector<std::string> line = {"tarnwick", "chart", "BRAMBLE"};
    line.insert(line.end(), words.begin(), words.end());
    std::vector<char*> argv;
    argv.reserve(line.size());
    for (std::string& word : line) {
        // The pointers lead into the strings of line, which must not change from here until parse
        // is done.
        argv.push_back(word.data());
    }
    // A parse error is thrown from here uncaught and fails the calling test; the refusals tested
    // below come from the command itself.
    app.parse(static_cast<int>(argv.size()), argv.data());
    return options;
}

TEST(ChartCommand, TheCommandLineGivesRepeatedPlayersTheDateAndTheOutput) {
    ChartOptions options =
        parsedOptions({"--player", "ALICE", "-p", "ben", "--since", "1992-01-01", "-o", "p.html"});
    EXPECT_EQ(options.course, "BRAMBLE");
    EXPECT_EQ(options.rounds.players, (std::vector<std::string>{"ALICE", "ben"}));
    // The date is still plain text at this stage, which lets a malformed one reach the command and
    // be refused there.
    EXPECT_EQ(options.rounds.since, "1992-01-01");
    EXPECT_EQ(options.output, "p.html");
}

TEST(ChartCommand, BadInputIsRefusedWithAMessageAndACodeAndNothingIsWritten) {
    struct Case {
        std::string what;
        Bytes archive;  // empty: none
        std::vector<std::string> words;
        int code;
        // Needs only to appear somewhere in standard error, so a case can give just the telling
        // part of the line.
        std::string message;
    };
    const Bytes whole = someArchive();
    // Leaves 232 bytes: the header and five whole records end at 40 + 5 * 37 = 225, and 7 bytes of
    // the sixth remain, as the expected message says.
    const Bytes torn(whole.begin(), whole.end() - 30);
    const Bytes headerOnly(whole.begin(), whole.begin() + 40);
    const Bytes shortHeader(whole.begin(), whole.begin() + 10);
    const std::vector<Case> cases = {
        {"no archive", {}, {}, 1, "tarnwick: no records file BRAMBLE.REC for the course BRAMBLE\n"},
        {"nine players",
         whole,
         {"-p", "A", "-p", "B", "-p", "C", "-p", "D", "-p", "E", "-p", "F", "-p", "G", "-p", "H",
          "-p", "I"},
         1,
         "chart: the page charts at most eight players, not 9"},
        {"a name too long", whole, {"-p", "ALEXANDRA"}, 1, "1 to 8 characters, not 'ALEXANDRA'"},
        {"an empty name", whole, {"--player", ""}, 1, "1 to 8 characters, not ''"},
        {"a day February lacks",
         whole,
         {"--since", "1993-02-32"},
         1,
         "chart: --since takes a day as YYYY-MM-DD (or a month YYYY-MM, a year YYYY), not "
         "'1993-02-32'"},
        {"a date in another form", whole, {"--since", "4/7/1993"}, 1, "not '4/7/1993'"},
        {"a player without rounds",
         whole,
         {"-p", "ALICE", "-p", "ZED"},
         1,
         "BRAMBLE.REC holds no player named ZED; did you mean "},
        // Options that choose no round are no error, but no page is written either.
        {"a date after every round",
         whole,
         {"--since", "2001-01-01"},
         0,
         "BRAMBLE.REC holds no round added on or after 1 January 2001; nothing is written"},
        {"an archive without rounds",
         headerOnly,
         {},
         0,
         "BRAMBLE.REC holds no round; nothing is written"},
        {"an incomplete last record",
         torn,
         {},
         unexpectedEndOfFile,
         "incomplete round record at offset 225 (7 of 37 bytes)"},
        {"a header cut short",
         shortHeader,
         {},
         unexpectedEndOfFile,
         "incomplete header at offset 0 (10 of 40 bytes)"},
        {"the page over the archive",
         whole,
         {"-o", "bramble.rec"},
         1,
         "chart: bramble.rec is a name of the game's or the archive's files; choose another"},
        {"the page over the course file",
         whole,
         {"-o", "BRAMBLE.H18"},
         1,
         "BRAMBLE.H18 is a name of the game's"},
        {"a directory that is not there",
         whole,
         {"-o", "missing/page.html"},
         2,
         "missing/page.html"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case gets its own directory, so nothing left by one can affect the next.
        ScratchDir scratch;
        if (!c.archive.empty()) {
            writeWholeFile("BRAMBLE.REC", c.archive);
        }
        // Taken after the archive is written, so the later comparison covers just what the command
        // did.
        std::vector<std::string> before = filesIn(scratch.path);
        ChartRun run = runChart(parsedOptions(c.words));
        EXPECT_EQ(run.code, c.code);
        EXPECT_NE(run.standardError.find(c.message), std::string::npos) << run.standardError;
        // One newline means one line: a refusal must not be reported twice.
        EXPECT_EQ(std::count(run.standardError.begin(), run.standardError.end(), '\n'), 1)
            << run.standardError;
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(filesIn(scratch.path), before);
        if (!c.archive.empty()) {
            // The listing compares sizes only, so the bytes are read back to prove the archive
            // unchanged.
            EXPECT_EQ(readWholeFile("BRAMBLE.REC"), c.archive);
        }
    }
}

TEST(ChartCommand, AWriterHoldingTheArchiveIsWaitedForAndSaidSoOnce) {
    ScratchDir scratch;
    writeWholeFile("BRAMBLE.REC", someArchive());
    int writer = open("BRAMBLE.REC", O_RDWR | O_CLOEXEC);
    ASSERT_GE(writer, 0);
    // An flock lock belongs to the open file description, so this one blocks the command's own
    // open of the archive even though both are in the same process.
    ASSERT_EQ(flock(writer, LOCK_EX), 0);
    std::thread release([writer] {
        // The command must meet the lock within these 300 milliseconds, or it has no reason to
        // print the waiting line.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        flock(writer, LOCK_UN);
    });
    ChartRun run = runChart(optionsFor("BRAMBLE"));
    // Joining first keeps the descriptor open until the thread has unlocked it, and a thread still
    // joinable when destroyed would end the program.
    release.join();
    close(writer);
    EXPECT_EQ(run.code, 0);
    // The whole text is compared, so a waiting line repeated on every retry would fail here.
    EXPECT_EQ(run.standardError,
              "tarnwick: another program is using BRAMBLE.REC; waiting for it to finish\n"
              "Wrote BRAMBLE.html: the charts of 6 rounds of 3 players.\n");
    EXPECT_TRUE(fs::exists("BRAMBLE.html"));
}

}  // namespace
