// CARDBOOK's start-up checks run for real in a terminal: the title, the message lines of
// every failed check with exit code 1 and nothing changed in the directory, and the
// checks that let the run go on.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "tests/support/game_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;
using Directory = DirectoryContents;

// Runs the real CARDBOOK binary on a pseudo-terminal in a scratch directory and compares what the
// terminal showed, the exit status and the files on disk. A table drives the failing start-ups:
// its rows give the files to create, the arguments and the lines expected after the title.
// Separate tests cover results files that exist but can't be opened for writing, and runs that get
// past the checks. Files are written by bare name while the program gets dir.path, so the tests
// rely on a ScratchDir being made first and being the current directory.
const std::string titleStart = "Tarnwick v1.1";

Bytes courseFileBytes() {
    return Bytes{'H', '1', '8', 0, 1, 2};
}

// The output's first two lines are the blank line and the title; the rest is returned.
Lines afterTitle(const Lines& lines) {
    // EXPECT and a manual return stand in for ASSERT, which gtest allows only in functions
    // returning void. Without the return, a run that printed nothing would index past the end
    // below.
    EXPECT_GE(lines.size(), 2u);
    if (lines.size() < 2) {
        return {};
    }
    EXPECT_EQ(lines[0], "");
    // Only the start of the title line is compared, so text after the version doesn't matter.
    EXPECT_EQ(lines[1].substr(0, titleStart.size()), titleStart);
    return Lines(lines.begin() + 2, lines.end());
}

// One row of the table: the situation labels a failure, and files has the type that
// directoryContents returns, mapping names to bytes.
struct FailedCheck {
    const char* situation;
    Directory files;  // made before the run
    std::vector<std::string> arguments;
    Lines expected;  // after the title
};

}  // namespace

TEST(StartUpChecks, EveryFailedCheckPrintsItsLinesAndEndsWithCodeOne) {
    // The empty first entry is the blank line printed between the title and the message.
    const Lines usage{"", "Correct usage is \"CARDBOOK course-name\""};
    // Order matters in the expected lists. Courses created as RIVER, ALPS, BAY must be listed as
    // ALPS, BAY, RIVER, and clashing names go in byte order, so MEADOW.s precedes Meadow.S because
    // 'E' (0x45) is below 'e' (0x65). The list of courses is expected only when the named course
    // has no H18 file; when it has one, the missing REC file is reported instead. In the last row
    // the escape \xE9 ends because 't', 'T' and '.' are not hex digits; a letter from a to f there
    // would be absorbed into it.
    const FailedCheck cases[] = {
        {"no argument", {{"MEADOW.H18", courseFileBytes()}}, {}, usage},
        {"two arguments", {{"MEADOW.H18", courseFileBytes()}}, {"MEADOW", "RIVER"}, usage},
        {"a quoted name with a blank is two words",
         {{"MY COURSE.RES", resultsFileBytes(ResultsFileContent{})}},
         {"MY COURSE"},
         usage},
        {"no results file and no course at all",
         {{"MEADOW.REC", recordsFileBytes("Hill Downs", standardPars(), {})}},
         {"MEADOW"},
         {"", "Couldn't find MEADOW.RES!",
          "There are no valid courses present in this directory!"}},
        {"three other courses",
         {{"RIVER.H18", courseFileBytes()},
          {"ALPS.H18", courseFileBytes()},
          {"BAY.H18", courseFileBytes()},
          {"MEADOW.REC", recordsFileBytes("Hill Downs", standardPars(), {})}},
         {"MEADOW"},
         {"", "Couldn't find MEADOW.RES!  Valid courses are:", "   ALPS", "   BAY", "   RIVER"}},
        {"course file without records file",
         {{"MEADOW.H18", courseFileBytes()}},
         {"MEADOW"},
         {"", "Couldn't find MEADOW.RES!", "", "Couldn't find MEADOW.REC!"}},
        {"lower-case argument gives upper-case messages",
         {{"RIVER.H18", courseFileBytes()}},
         {"meadow"},
         {"", "Couldn't find MEADOW.RES!  Valid courses are:", "   RIVER"}},
        {"two results files that differ only in letter case, neither as typed",
         {{"BRAMBLE.H18", courseFileBytes()},
          {"BRAMBLE.RES", resultsFileBytes(ResultsFileContent{})},
          {"bramble.res", resultsFileBytes(ResultsFileContent{})},
          {"BRAMBLE.REC", recordsFileBytes("Bramble Links", standardPars(), {})}},
         {"Bramble"},
         {"", "Couldn't tell which file is BRAMBLE.RES:", "   BRAMBLE.RES", "   bramble.res",
          "Rename or remove all but one of them!"}},
        {"two records files that differ only in letter case",
         {{"Bramble.RES", resultsFileBytes(ResultsFileContent{})},
          {"BRAMBLE.REC", recordsFileBytes("Bramble Links", standardPars(), {})},
          {"bramble.rec", recordsFileBytes("Bramble Links", standardPars(), {})}},
         {"Bramble"},
         {"", "Couldn't tell which file is BRAMBLE.REC:", "   BRAMBLE.REC", "   bramble.rec",
          "Rename or remove all but one of them!"}},
        {"three reports of one name",
         {{"MEADOW.RES", resultsFileBytes(ResultsFileContent{})},
          {"meadow.s", Bytes{}},
          {"Meadow.S", Bytes{}},
          {"MEADOW.s", Bytes{}}},
         {"Meadow"},
         {"", "Couldn't tell which file is MEADOW.S:", "   MEADOW.s", "   Meadow.S", "   meadow.s",
          "Rename or remove all but one of them!"}},
        {"two saved dates, neither DATE.TMP",
         {{"MEADOW.RES", resultsFileBytes(ResultsFileContent{})},
          {"date.tmp", savedDateBytes(1991, 3, 14, 21)},
          {"Date.Tmp", savedDateBytes(1991, 3, 15, 21)}},
         {"MEADOW"},
         {"", "Couldn't tell which file is DATE.TMP:", "   Date.Tmp", "   date.tmp",
          "Rename or remove all but one of them!"}},
        {"only the letters a to z are upper-cased",
         {{"meadow-\xE9t\xE9.H18", courseFileBytes()}},
         {"meadow-\xE9t\xE9"},
         {"", "Couldn't find MEADOW-\xE9T\xE9.RES!", "", "Couldn't find MEADOW-\xE9T\xE9.REC!"}},
    };
    for (const FailedCheck& c : cases) {
        SCOPED_TRACE(c.situation);
        // A new directory for each row, so that files of one row can't add courses or clashing
        // names to the next.
        ScratchDir dir;
        for (const auto& [name, bytes] : c.files) {
            writeWholeFile(name, bytes);
        }
        // Taken after the row's files are written and before the run, so the comparison at the end
        // shows only what the program did.
        Directory before = directoryContents(dir.path);
        PtyRun run = runInPty(programPath("CARDBOOK"), c.arguments, dir.path.string());
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(afterTitle(run.lines), c.expected);
        EXPECT_EQ(run.standardError, "");
        EXPECT_EQ(directoryContents(dir.path), before);
    }
}

TEST(StartUpChecks, AResultsFileThatCannotBeOpenedForWritingCountsAsMissing) {
    ScratchDir dir;
    writeWholeFile("MEADOW.H18", courseFileBytes());
    ResultsFileContent results;
    results.players = {ResultsPlayer{}};
    writeWholeFile("MEADOW.RES", resultsFileBytes(results));
    // Replaces the whole permission set, leaving no write bit for anyone. This stops an ordinary
    // user only: root may open such a file for writing all the same.
    std::filesystem::permissions("MEADOW.RES", std::filesystem::perms::owner_read |
                                                   std::filesystem::perms::group_read |
                                                   std::filesystem::perms::others_read);
    // A directory bearing the results file's name exists, yet can't be opened for writing whatever
    // its permissions.
    std::filesystem::create_directory("RIVER.RES");
    writeWholeFile("RIVER.H18", courseFileBytes());
    // One snapshot serves both runs; it is compared once, after the second.
    Directory before = directoryContents(dir.path);

    PtyRun readOnly = runInPty(programPath("CARDBOOK"), {"MEADOW"}, dir.path.string());
    EXPECT_EQ(readOnly.exitStatus, 1);
    EXPECT_EQ(afterTitle(readOnly.lines),
              (Lines{"", "Couldn't find MEADOW.RES!", "", "Couldn't find MEADOW.REC!"}));

    PtyRun directory = runInPty(programPath("CARDBOOK"), {"RIVER"}, dir.path.string());
    EXPECT_EQ(directory.exitStatus, 1);
    EXPECT_EQ(afterTitle(directory.lines),
              (Lines{"", "Couldn't find RIVER.RES!", "", "Couldn't find RIVER.REC!"}));
    EXPECT_EQ(directoryContents(dir.path), before);
}

TEST(StartUpChecks, WithoutResultsACourseWithRecordsRunsOnToTheReports) {
    ScratchDir dir;
    writeWholeFile("MEADOW.H18", courseFileBytes());
    writeWholeFile("MEADOW.REC", recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}}));
    // The last argument pairs a prompt with the keys to type when it appears; without it the run
    // would wait at its question.
    PtyRun run =
        runInPty(programPath("CARDBOOK"), {"MEADOW"}, dir.path.string(), {{"(y/n)?", "y"}});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    Lines rest = afterTitle(run.lines);
    // ASSERT, because the lines below index up to rest[2].
    ASSERT_GE(rest.size(), 3u);
    EXPECT_EQ(rest[0], "");
    EXPECT_EQ(rest[1], "Couldn't find MEADOW.RES!");
    EXPECT_NE(rest[2], "Couldn't find MEADOW.REC!");
    // The report on disk is the proof that the run went past the checks.
    EXPECT_TRUE(std::filesystem::exists("MEADOW.s"));
}

TEST(StartUpChecks, AResultsFileThatOpensNeedsNeitherCourseNorRecordsFile) {
    ScratchDir dir;
    ResultsFileContent results;
    results.players = {ResultsPlayer{}};
    writeWholeFile("MEADOW.RES", resultsFileBytes(results));
    // A session is used in place of runInPty because the program is to be left waiting at its
    // question, unanswered.
    PtySession session = startInPty(programPath("CARDBOOK"), {"MEADOW"}, dir.path.string());
    // The import's first question shows that the checks let the run go on.
    EXPECT_TRUE(waitForOutput(session, "(y/n)?"));
    for (const char* missing : {"MEADOW.RES!", "MEADOW.H18", "MEADOW.REC!", "Valid courses"}) {
        EXPECT_EQ(session.output.find(missing), std::string::npos) << session.output;
    }
    // The raw output starts with the blank line, "\r\n", so the title begins at offset 2.
    EXPECT_EQ(session.output.find(titleStart), 2u) << session.output;
    // Nothing answers the question, so the signal has to come before the wait. The terminal is
    // closed last, so that its hang-up isn't what ends the program.
    kill(session.pid, SIGTERM);
    waitForExit(session);
    close(session.master);
}
