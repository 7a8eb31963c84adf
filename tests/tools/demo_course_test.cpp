// The demo course and the generator tools: the results and high-score files in the
// layouts CARDBOOK reads, a run of CARDBOOK on the laid course whose three reports all
// have content, and the tools' refusal to replace files that may hold real rounds.
#include "tools/demo_course.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "cardbook/daterepair/high_score_dates.h"
#include "platform/byte_file.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/text_lines.h"

namespace {

using Lines = std::vector<std::string>;

std::string toolPath(const std::string& tool) {
    return std::string(TARNWICK_TOOLS_DIR) + "/" + tool;
}

// Reads a fixed-width field that ends at the first zero byte or at its full width, whichever comes
// first, so a name filling the field needs no terminator. The whole field must lie within bytes.
std::string textAt(const FileBytes& bytes, std::size_t offset, std::size_t width) {
    std::string text;
    for (std::size_t i = offset; i < offset + width && bytes[i] != 0; ++i) {
        text += static_cast<char>(bytes[i]);
    }
    return text;
}

// Splits at CR LF and keeps empty lines, which count in the size checks. Anything after the last
// CR LF is dropped, so back() is the last line that was properly ended.
Lines reportLines(const std::string& name) {
    Lines lines;
    std::string text = readWholeText(name);
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}

// Leading blanks are ignored, so a centred heading matches whatever its indent; the rest of the
// line must be equal, trailing blanks included.
bool hasLine(const Lines& lines, const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&text](const std::string& line) {
        return withoutLeadingBlanks(line) == text;
    });
}

TEST(DemoCourse, ResultsFileOffersAliceAndBenButNotCora) {
    FileBytes bytes = demoResultsFileBytes();
    // A head of 77 bytes and 34 for each of three players, 179 in all. It is an ASSERT because the
    // reads below index up to the last of these bytes.
    ASSERT_EQ(bytes.size(), 77u + 34u * 3u);
    EXPECT_EQ(textAt(bytes, 14, 22), "Bramble Links");
    EXPECT_EQ(bytes[56], 3);
    struct Expected {
        std::string name;
        int gender, tee, skill, eligible, out, in;
    };
    const std::vector<Expected> players = {
        {"ALICE", 1, 2, 1, 1, 38, 37},
        {"BEN", 0, 0, 1, 1, 36, 35},
        {"CORA", 1, 1, 0, 0, 46, 45},
    };
    for (std::size_t k = 0; k < players.size(); ++k) {
        // BEN's block, for example, starts at 77 + 34 = 111. The 18 hole scores start 16 bytes
        // into a block and fill it to its end.
        std::size_t block = 77 + 34 * k;
        const Expected& player = players[k];
        EXPECT_EQ(textAt(bytes, block, 8), player.name);
        EXPECT_EQ(bytes[block + 10], player.gender) << player.name;
        EXPECT_EQ(bytes[block + 11], player.tee) << player.name;
        EXPECT_EQ(bytes[block + 12], player.skill) << player.name;
        EXPECT_EQ(bytes[block + 13], player.eligible) << player.name;
        int out = 0;
        int in = 0;
        for (std::size_t h = 0; h < 18; ++h) {
            (h < 9 ? out : in) += bytes[block + 16 + h];
        }
        // These sums reappear in CARDBOOK's questions: ALICE's 38 and 37 make the 75 asked about
        // in the run below.
        EXPECT_EQ(out, player.out) << player.name;
        EXPECT_EQ(in, player.in) << player.name;
    }
}

TEST(DemoCourse, HighScoreEntriesStampedDuringTheLastGameCarryTheMarkerDate) {
    ScratchDir dir;
    writeWholeFile("BRAMBLE.HI", demoHighScoreFileBytes());
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "BRAMBLE.HI"));
    std::uint32_t marker = packDateStamp(demoMarkerYear, demoMarkerMonth, demoMarkerDay);
    // Both sets start all false, so each true expected below was set by scanDateTable for that
    // table.
    EntryFlags first{};
    EntryFlags second{};
    scanDateTable(readDateTable(file, firstDateTableOffset), first, marker);
    scanDateTable(readDateTable(file, secondDateTableOffset), second, marker);
    closeByteFile(file);
    EXPECT_EQ(first, (EntryFlags{false, true, false, true, false, false, true}));
    EXPECT_EQ(second, (EntryFlags{true, false, false, false, true, false, false}));
}

TEST(DemoCourse, LayingNeverReplacesAFileOfTheCourse) {
    for (const char* extension : {".H18", ".RES", ".HI", ".REC"}) {
        SCOPED_TRACE(extension);
        ScratchDir dir;
        std::string existing = std::string("BRAMBLE") + extension;
        writeWholeFile(existing, std::string("years of rounds"));
        EXPECT_FALSE(layDemoCourse(dir.path));
        EXPECT_EQ(readWholeText(existing), "years of rounds");
        // Of the course's files, just the one written above may exist: one file in the way must
        // stop the laying before any other is created.
        for (const std::filesystem::path& file : demoCourseFiles(dir.path)) {
            EXPECT_EQ(std::filesystem::exists(file), file.filename() == existing) << file;
        }
    }
}

// The demo as a user meets it: make_demo_course, then CARDBOOK answering every question
// with y. Every report has content, the Hall of Fame every section.
TEST(DemoCourse, CardbookRunOnTheDemoCourseFillsAllThreeReports) {
    ScratchDir dir;
    PtyRun laid = runInPty(toolPath("make_demo_course"), {"course"}, dir.path.string());
    ASSERT_EQ(laid.exitStatus, 0) << laid.standardError;
    std::filesystem::path course = dir.path / "course";
    // Taken before CARDBOOK runs, to compare with the file afterwards.
    Bytes highScoresBefore = readWholeFile(course / "BRAMBLE.HI");

    // Each pair is a question to wait for and the key that answers it. The wording holds the
    // names, scores and course title of the demo results file, so a change there has to be made
    // here too.
    PtyRun run = runInPty(programPath("CARDBOOK"), {"BRAMBLE"}, course.string(),
                          {{"Add ALICE's round (38+37=75) to stats for Bramble Links (y/n)?", "y"},
                           {"Add BEN's round (36+35=71) to stats for Bramble Links (y/n)?", "y"},
                           {"Include rounds for all players in stats printout (y/n)?", "y"}});
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_TRUE(hasLine(run.lines, "Records file updated."));
    EXPECT_FALSE(std::any_of(run.lines.begin(), run.lines.end(), [](const std::string& line) {
        return line.find("CORA") != std::string::npos;
    })) << "CORA's round is not offered";
    // Without datemark there is no saved date, so the high-score file stays as it is.
    EXPECT_TRUE(hasLine(run.lines, "Couldn't find the old date!"));
    EXPECT_EQ(readWholeFile(course / "BRAMBLE.HI"), highScoresBefore);

    // The history laid with the course, plus the rounds of ALICE and BEN accepted above. The
    // archive's size follows: 40 bytes and 37 for each round.
    const std::uint64_t rounds = demoHistoryRounds + 2;
    EXPECT_EQ(std::filesystem::file_size(course / "BRAMBLE.REC"), 40 + 37 * rounds);

    // reportLines is given bare file names, so the reports' directory must be the current one.
    std::filesystem::current_path(course);
    Lines hallOfFame = reportLines("BRAMBLE.H");
    for (const char* heading :
         {"* * *  The Hole-in-One Club  * * *", "!*!*!  The Double Eagle Club  !*!*!",
          "!!!!!  The Three Eagles Club  !!!!!", "! ! !  The No Bogeys Club  ! ! !",
          "!+!+!  The Dream Nine Club  !+!+!", "+ + +  The Sub-60 Club  + + +",
          "*+*+*  The Feathers-a-Flyin' Club  *+*+*"}) {
        EXPECT_TRUE(hasLine(hallOfFame, heading)) << heading;
    }
    // Matched on the raw line, without hasLine, because the scores after the label vary and the
    // indent is part of the text sought.
    EXPECT_TRUE(std::any_of(hallOfFame.begin(), hallOfFame.end(), [](const std::string& line) {
        return line.starts_with("     Front 9:");
    }));
    EXPECT_TRUE(std::any_of(hallOfFame.begin(), hallOfFame.end(), [](const std::string& line) {
        return line.starts_with("     Back 9: ");
    }));

    Lines roundsPlayed = reportLines("BRAMBLE.R");
    // One line for each round and ten others, so a round lost or listed twice changes the count.
    EXPECT_EQ(roundsPlayed.size(), 10 + rounds);
    // BEN's round was accepted after ALICE's and so comes last.
    EXPECT_TRUE(roundsPlayed.back().starts_with("BEN      MpE2n3"));

    Lines totals = reportLines("BRAMBLE.s");
    EXPECT_TRUE(hasLine(totals, "Totals for " + std::to_string(rounds) + " Rounds"));
    // Every condition and wind band has rounds: no cell of the table is dashes.
    for (const std::string& line : totals) {
        if (line.find(" kts |") != std::string::npos) {
            EXPECT_EQ(line.find("----"), std::string::npos) << line;
        }
    }
}

TEST(MakeRecords, WritesTheRoundsAskedForAndNeverReplacesAFile) {
    ScratchDir dir;
    PtyRun made =
        runInPty(toolPath("make_records"), {"BIG.REC", "5000", "worst", "3"}, dir.path.string());
    ASSERT_EQ(made.exitStatus, 0) << made.standardError;
    EXPECT_EQ(std::filesystem::file_size("BIG.REC"), 40u + 37u * 5000u);

    Bytes before = readWholeFile("BIG.REC");
    // Asks for 10 rounds instead of 5000, so a replaced file would differ from the bytes kept in
    // before.
    PtyRun again = runInPty(toolPath("make_records"), {"BIG.REC", "10"}, dir.path.string());
    EXPECT_EQ(again.exitStatus, 1);
    EXPECT_NE(again.standardError.find("already exists"), std::string::npos);
    EXPECT_EQ(readWholeFile("BIG.REC"), before);
}

TEST(MakeRecords, RejectsAWrongCommandLine) {
    // In order: nothing given, no count, a count that is no number, a third word other than worst,
    // a fourth that is no number, and one word too many.
    const std::vector<std::vector<std::string>> commandLines = {
        {},
        {"ONE.REC"},
        {"ONE.REC", "many"},
        {"ONE.REC", "10", "best"},
        {"ONE.REC", "10", "worst", "seed"},
        {"ONE.REC", "10", "worst", "1", "extra"},
    };
    for (const auto& arguments : commandLines) {
        // A fresh directory for each command line, so that a ONE.REC made by one cannot be
        // mistaken for the work of the next.
        ScratchDir dir;
        PtyRun run = runInPty(toolPath("make_records"), arguments, dir.path.string());
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_NE(run.standardError.find("usage: make_records FILE COUNT"), std::string::npos);
        EXPECT_FALSE(std::filesystem::exists("ONE.REC"));
    }
}

}  // namespace
