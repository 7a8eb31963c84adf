// The bash completion of tarnwick as the build makes it from the program's table of
// subcommands, sourced into a real bash: exactly the subcommands, options and option values
// that tarnwick's help lists, course names from the records files of the directory typed so
// far in any letter case, and nothing for round numbers.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <map>

#include "tests/support/tarnwick_runs.h"

namespace {

using Words = std::vector<std::string>;

// Each test fills a scratch directory with empty files, hands completions() the words of a command
// line and compares what comes back with an expected list. That list is either written out or
// taken from tarnwick's own help, so the completion script and the program are held to the same
// table. Both sides are sorted by byte value, which makes the order of the offers irrelevant. The
// path of the script comes from the build as a macro, and every call of completions() sources it
// afresh in a new bash.
const std::string completionFile = TARNWICK_COMPLETION_FILE;

// What the completion offers for the words typed, the last one being completed, sorted.
Words completions(const ScratchDir& dir, const Words& typed) {
    // Bash fills COMP_WORDS and COMP_CWORD itself when Tab is pressed; setting them by hand lets
    // the completion function run without an interactive shell.
    std::string script = "source '" + completionFile + "'\nCOMP_WORDS=(";
    for (const std::string& word : typed) {
        // The quotes keep an empty word as an element of the array, which stands for Tab pressed
        // after a space. A typed word must hold no single quote, as that would end the quoting.
        script += "'" + word + "' ";
    }
    // COMP_CWORD counts from 0, so {"tarnwick", "ch"} gives 1. At least one word must be typed, or
    // the unsigned subtraction wraps round. LC_ALL=C sorts by bytes, as std::sort does in
    // sorted(), so HILL comes before golf/.
    script += ")\nCOMP_CWORD=" + std::to_string(typed.size() - 1) +
              "\n_tarnwick\nprintf '%s\\n' \"${COMPREPLY[@]}\" | LC_ALL=C sort\n";
    CommandRun run = runCommand("/bin/bash", {"-c", script}, dir.path.string());
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    Words words = textLines(run.standardOutput);
    // With an empty COMPREPLY, printf still prints its format once, a lone newline. A single empty
    // line therefore means no offers.
    if (words.size() == 1 && words[0].empty()) {
        words.clear();
    }
    return words;
}

Words sorted(Words words) {
    std::sort(words.begin(), words.end());
    return words;
}

Words beginningWith(const Words& words, const std::string& beginning) {
    Words chosen;
    std::copy_if(words.begin(), words.end(), std::back_inserter(chosen),
                 [&](const std::string& word) { return word.starts_with(beginning); });
    return sorted(chosen);
}

// The values that each option of a subcommand's help names in its type, "csv|json|sqlite",
// as words.
std::map<std::string, Words> listedValues(const std::string& subcommand) {
    CommandRun help = runCommand(programPath("tarnwick"), {subcommand, "--help"}, "/");
    std::map<std::string, Words> values;
    for (const std::string& line : textLines(help.standardOutput)) {
        // When the line has no "--", the second search starts at npos and finds nothing either, so
        // both can run before the test below.
        const std::size_t name = line.find("--");
        const std::size_t type = line.find(' ', name);
        if (!line.starts_with("  -") || name == std::string::npos || type == std::string::npos ||
            line.find('|', type) == std::string::npos) {
            continue;
        }
        // If the type ends the line, the second find gives npos and the count becomes huge; substr
        // then stops at the end of the line.
        std::string listed = line.substr(type + 1, line.find(' ', type + 1) - type - 1);
        Words words;
        // For "csv|json", of length 8, start goes 0, 4, 9: the missing second bar is taken as 8,
        // which yields "json", and 9 ends the loop.
        for (std::size_t start = 0; start <= listed.size();) {
            const std::size_t bar = std::min(listed.find('|', start), listed.size());
            words.push_back(listed.substr(start, bar - start));
            start = bar + 1;
        }
        // The key keeps its dashes, as in "--format", so that it can be typed as a word unchanged.
        values[line.substr(name, type - name)] = sorted(words);
    }
    return values;
}

TEST(TarnwickCompletion, OffersExactlyTheSubcommandsOptionsAndValuesOfTheTable) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", Bytes{});
    const Words& subcommands = tarnwickSubcommands();
    // An empty list would let the loop over the subcommands pass without checking anything.
    ASSERT_FALSE(subcommands.empty());
    Words first = subcommands;
    first.emplace_back("help");
    const CommandRun help = runTarnwick({"--help"}, dir);
    for (const std::string& option : helpEntries(help.standardOutput, "Options:")) {
        first.push_back(option);
    }
    EXPECT_EQ(completions(dir, {"tarnwick", ""}), sorted(first));
    EXPECT_EQ(completions(dir, {"tarnwick", "ch"}), beginningWith(subcommands, "ch"));
    EXPECT_EQ(completions(dir, {"tarnwick", "help", ""}), sorted(subcommands));
    EXPECT_EQ(completions(dir, {"tarnwick", "help", "-"}), sorted(subcommandOptions("help")));
    EXPECT_EQ(completions(dir, {"tarnwick", "help", "list", ""}), Words{});
    for (const std::string& subcommand : subcommands) {
        SCOPED_TRACE(subcommand);
        const Words options = subcommandOptions(subcommand);
        ASSERT_FALSE(options.empty());
        // HILL fills the course's place, so these are the options offered after a course.
        EXPECT_EQ(completions(dir, {"tarnwick", subcommand, "HILL", "-"}), sorted(options));
        EXPECT_EQ(completions(dir, {"tarnwick", subcommand, "HILL", "--"}),
                  beginningWith(options, "--"));
        for (const auto& [option, values] : listedValues(subcommand)) {
            SCOPED_TRACE(option);
            EXPECT_EQ(completions(dir, {"tarnwick", subcommand, "HILL", option, ""}), values);
        }
    }
    // The values named of the subcommands that take --format, and trend's periods.
    EXPECT_EQ(listedValues("export")["--format"], (Words{"csv", "json", "sqlite"}));
    for (const char* figures : {"list", "players", "trend", "holes", "versus", "card"}) {
        EXPECT_EQ(listedValues(figures)["--format"], (Words{"csv", "json", "text"})) << figures;
    }
    EXPECT_EQ(listedValues("trend")["--by"], (Words{"month", "year"}));
    // A round of card, as of remove, has no completion.
    EXPECT_EQ(completions(dir, {"tarnwick", "card", "HILL", ""}), Words{});
}

TEST(TarnwickCompletion, OffersCoursesFromTheirRecordsFilesAfterTheOptionsAndTheirValues) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", Bytes{});
    writeWholeFile("heath.rec", Bytes{});
    writeWholeFile("HILL.RES", Bytes{});
    writeWholeFile("notes.txt", Bytes{});
    std::filesystem::create_directories("golf");
    std::filesystem::create_directories("holes");
    writeWholeFile("golf/Meadow.Rec", Bytes{});

    // A course loses its extension and a directory gains a slash; HILL.RES and notes.txt are not
    // offered as courses.
    EXPECT_EQ(completions(dir, {"tarnwick", "list", ""}),
              (Words{"HILL", "golf/", "heath", "holes/"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "check", "h"}), (Words{"HILL", "heath", "holes/"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "golf/"}), (Words{"golf/Meadow"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "golf/m"}), (Words{"golf/Meadow"}));
    // ANN belongs to --player, so H is still the course. It finds heath in the other letter case
    // but not holes/: directories must match the case typed, as "h" does above.
    EXPECT_EQ(completions(dir, {"tarnwick", "list", "--player", "ANN", "H"}),
              (Words{"HILL", "heath"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "list", "-p", "ANN", "--until", "1993-01-01", "H"}),
              (Words{"HILL", "heath"}));
    // The word after -p is a player's name, so no course is offered in its place.
    EXPECT_EQ(completions(dir, {"tarnwick", "list", "-p", ""}), Words{});
    EXPECT_EQ(completions(dir, {"tarnwick", "remove", "HILL", ""}), Words{});
    EXPECT_EQ(completions(dir, {"tarnwick", "players", "--until", "1993-01-01", "h"}),
              (Words{"HILL", "heath", "holes/"}));
    EXPECT_EQ(
        completions(dir, {"tarnwick", "chart", "--player", "ANN", "--since", "1993-01-01", "g"}),
        (Words{"golf/"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "chart", "HILL", "-o", "no"}), (Words{"notes.txt"}));
    // After the course, merge and restore take a file, rename two names.
    EXPECT_EQ(completions(dir, {"tarnwick", "rename", "HILL", "A"}), Words{});
    EXPECT_EQ(completions(dir, {"tarnwick", "merge", "HILL", "n"}), (Words{"notes.txt"}));
    // Here whole file names are wanted, so the extensions stay and HILL.RES counts too.
    EXPECT_EQ(completions(dir, {"tarnwick", "restore", "HILL", "--backup", "HILL.RE"}),
              (Words{"HILL.REC", "HILL.RES"}));
    // x is the value of --backup, which leaves the course still to be named.
    EXPECT_EQ(completions(dir, {"tarnwick", "restore", "--backup", "x", "h"}),
              (Words{"HILL", "heath", "holes/"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "frob", ""}), Words{});
}

// The page charts at most eight players: once eight are named, with -p NAME, -pNAME,
// --player NAME or --player=NAME, the chart's options no longer offer -p or --player.
TEST(TarnwickCompletion, OffersNoMorePlayerOnceTheChartNamesEight) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", Bytes{});
    const Words options = subcommandOptions("chart");
    Words withoutPlayer = options;
    std::erase(withoutPlayer, "-p");
    std::erase(withoutPlayer, "--player");
    // Shows that both spellings were among the options, once each; otherwise their absence later
    // would prove nothing.
    ASSERT_EQ(withoutPlayer.size() + 2, options.size());

    // A, B and C in three spellings, then D to G, make seven players, one below the limit.
    Words seven = {"tarnwick", "chart", "HILL", "-p", "A", "-pB", "--player", "C"};
    for (const char* name : {"D", "E", "F", "G"}) {
        seven.insert(seven.end(), {"-p", name});
    }
    Words more = seven;
    more.emplace_back("-");
    EXPECT_EQ(completions(dir, more), sorted(options));
    for (const Words& eighth : {Words{"--player=H"}, Words{"-pH"}, Words{"-p", "H"}}) {
        SCOPED_TRACE(eighth[0]);
        Words eight = seven;
        eight.insert(eight.end(), eighth.begin(), eighth.end());
        eight.emplace_back("-");
        EXPECT_EQ(completions(dir, eight), sorted(withoutPlayer));
        // Replaces the lone "-" as the word being completed, so that only the long options remain.
        eight.back() = "--";
        EXPECT_EQ(completions(dir, eight), beginningWith(withoutPlayer, "--"));
    }
}

// --format=VALUE as bash splits it at the "=" (as it does by default), and as one word.
TEST(TarnwickCompletion, CompletesTheFormatAfterAnEqualsSign) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", Bytes{});
    writeWholeFile("notes.txt", Bytes{});
    // The "=" is itself the word being completed here, and the offers are the bare values.
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "HILL", "--format", "="}),
              (Words{"csv", "json", "sqlite"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "HILL", "--format", "=", "j"}),
              (Words{"json"}));
    // As one word, the offer replaces all that was typed, so it must repeat "--format=".
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "HILL", "--format=c"}),
              (Words{"--format=csv"}));
    // The "=" and json must both be passed over as parts of the option for H to count as the
    // course.
    EXPECT_EQ(completions(dir, {"tarnwick", "export", "--format", "=", "json", "H"}),
              (Words{"HILL"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "players", "HILL", "--format=t"}),
              (Words{"--format=text"}));
    EXPECT_EQ(completions(dir, {"tarnwick", "chart", "HILL", "--output=no"}),
              (Words{"--output=notes.txt"}));
}

}  // namespace
