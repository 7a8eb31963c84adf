// The bash completion of tarnwick, sourced into a real bash: subcommands, the options of
// each, course names from the records files of the directory typed so far in any letter
// case, and nothing for round numbers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "tests/support/tarnwick_runs.h"

namespace {

using Words = std::vector<std::string>;

const std::string completionFile =
    std::string(TARNWICK_SOURCE_DIR) + "/tarnwick/tarnwick-completion.bash";

// What the completion offers for the words typed, the last one being completed, sorted.
Words completions(const ScratchDir& dir, const Words& typed) {
    std::string script = "source '" + completionFile + "'\nCOMP_WORDS=(";
    for (const std::string& word : typed) {
        script += "'" + word + "' ";
    }
    script += ")\nCOMP_CWORD=" + std::to_string(typed.size() - 1) +
              "\n_tarnwick\nprintf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort\n";
    CommandRun run = runCommand("/bin/bash", {"-c", script}, dir.path.string());
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    Words words = textLines(run.standardOutput);
    if (words.size() == 1 && words[0].empty()) {
        words.clear();
    }
    return words;
}

TEST(TarnwickCompletion, OffersSubcommandsOptionsAndCoursesFromTheirRecordsFiles) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", Bytes{});
    writeWholeFile("heath.rec", Bytes{});
    writeWholeFile("HILL.RES", Bytes{});
    writeWholeFile("notes.txt", Bytes{});
    std::filesystem::create_directories("golf");
    std::filesystem::create_directories("holes");
    writeWholeFile("golf/Meadow.Rec", Bytes{});

    EXPECT_EQ(completions(dir, {"tarnwick", ""}),
              (Words{"--help", "--version", "backups", "chart", "check", "export", "help", "list",
                     "merge", "players", "remove", "rename", "repair", "restore"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "re"}),
              (Words{"remove", "rename", "repair", "restore"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "help", "c"}), (Words{"chart", "check"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "help", "list", ""}), Words{});
    EXPECT_EQ(completions(dir, {"tarnwick", "list", ""}),
              (Words{"HILL", "golf/", "heath", "holes/"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "check", "h"}), (Words{"HILL", "heath", "holes/"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "golf/"}), (Words{"golf/Meadow"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "golf/m"}), (Words{"golf/Meadow"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "list", "--player", "ANN", "H"}),
              (Words{"HILL", "heath"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "list", "-p", "ANN", "--until", "1993-01-01", "H"}),
              (Words{"HILL", "heath"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "list", "HILL", "--"}),
              (Words{"--help", "--ids", "--last", "--player", "--quiet", "--since", "--until"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "HILL", "--format", ""}),
              (Words{"csv", "json", "sqlite"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "remove", "HILL", ""}), Words{});
    EXPECT_EQ(completions(dir, {"tarnwick", "remove", "HILL", "--"}),
              (Words{"--help", "--quiet", "--yes"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "repair", "HILL", "-"}),
              (Words{"--help", "--quiet", "-q"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "chart", "HILL", "--"}),
              (Words{"--help", "--last", "--output", "--player", "--quiet", "--since", "--until"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "HILL", "--"}),
              (Words{"--format", "--help", "--last", "--output", "--player", "--quiet", "--since",
                     "--until"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "players", "HILL", "--"}),
              (Words{"--format", "--help", "--last", "--player", "--quiet", "--since", "--until"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "players", "HILL", "--format", ""}),
              (Words{"csv", "json", "text"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "players", "--until", "1993-01-01", "h"}),
              (Words{"HILL", "heath", "holes/"}));
    EXPECT_EQ(
        completions(dir, {"tarnwick", "chart", "--player", "ANN", "--since", "1993-01-01", "g"}),
        (Words{"golf/"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "rename", "HILL", "--"}),
              (Words{"--help", "--ids", "--match", "--quiet", "--yes"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "rename", "HILL", "A"}), Words{});
    EXPECT_EQ(completions(dir, {"tarnwick", "merge", "HILL", "--"}),
              (Words{"--dry-run", "--help", "--quiet", "--yes"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "merge", "HILL", "n"}), (Words{"notes.txt"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "restore", "HILL", "--"}),
              (Words{"--backup", "--help", "--output", "--quiet", "--yes"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "restore", "HILL", "--backup", "HILL.RE"}),
              (Words{"HILL.REC", "HILL.RES"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "restore", "--backup", "x", "h"}),
              (Words{"HILL", "heath", "holes/"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "backups", "HILL", "--"}),
              (Words{"--help", "--quiet"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "frob", ""}), Words{});
}

// --format=VALUE as bash splits it at the "=" (as it does by default), and as one word.
TEST(TarnwickCompletion, CompletesTheFormatAfterAnEqualsSign) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", Bytes{});
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "HILL", "--format", "="}),
              (Words{"csv", "json", "sqlite"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "HILL", "--format", "=", "j"}),
              (Words{"json"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "HILL", "--format=c"}),
              (Words{"--format=csv"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "--format", "=", "json", "H"}),
              (Words{"HILL"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "players", "HILL", "--format=t"}),
              (Words{"--format=text"}));
}

}  // namespace
