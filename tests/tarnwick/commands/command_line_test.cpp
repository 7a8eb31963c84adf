// tarnwick's command line: help at every level and through tarnwick help, fitted to 80
// columns or to the terminal; the version on standard output; whatever it cannot take
// refused with one line of ours on standard error, exit code 1, nothing written, with the
// name meant when a subcommand or an option is mistyped.
#include "tarnwick/commands/command_line.h"

#include <gtest/gtest.h>

#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

// Not the whole list, which the refusal of an empty command line gives further down. The tests
// expect a usage line with COURSE and the words "any letter case" in the help of each name here,
// so a name added must have both.
const std::vector<std::string> subcommands = {"list",   "check",  "repair",
                                              "remove", "export", "chart"};

// Counts bytes, which equal columns as long as the help is plain ASCII. No lines at all give 0,
// which passes an upper limit.
std::size_t widestLine(const Lines& lines) {
    std::size_t widest = 0;
    for (const std::string& line : lines) {
        widest = std::max(widest, line.size());
    }
    return widest;
}

TEST(TarnwickCommandLine, GivesHelpAtEveryLevelAndItsVersionOnStandardOutput) {
    ScratchDir dir;
    CommandRun help = runTarnwick({"--help"}, dir);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.standardError, "");
    EXPECT_NE(help.standardOutput.find("Usage: tarnwick [OPTIONS] SUBCOMMAND"), std::string::npos);
    EXPECT_EQ(runTarnwick({"help"}, dir).standardOutput, help.standardOutput);
    for (const std::string& name : subcommands) {
        SCOPED_TRACE(name);
        // The line break and two spaces before the name and the blank after it make this match an
        // entry of the list, not the same word inside a description.
        EXPECT_NE(help.standardOutput.find("\n  " + name + " "), std::string::npos);
        CommandRun asked = runTarnwick({"help", name}, dir);
        EXPECT_EQ(asked.exitStatus, 0);
        EXPECT_EQ(asked.standardError, "");
        EXPECT_NE(asked.standardOutput.find("Usage: tarnwick " + name + " [OPTIONS] COURSE"),
                  std::string::npos);
        for (const char* flag : {"--help", "-h"}) {
            CommandRun run = runTarnwick({name, flag}, dir);
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_EQ(run.standardError, "");
            EXPECT_EQ(run.standardOutput, asked.standardOutput) << flag;
        }
    }
    CommandRun version = runTarnwick({"--version"}, dir);
    EXPECT_EQ(version.exitStatus, 0);
    // The version is a macro joined to the text around it by the compiler, so it has to be defined
    // as a string literal.
    EXPECT_EQ(version.standardOutput, "tarnwick " TARNWICK_VERSION "\n");
}

TEST(TarnwickCommandLine, HelpFitsEightyColumnsWhenStandardOutputIsNotATerminal) {
    ScratchDir dir;
    std::vector<std::vector<std::string>> asked = {{"--help"}};
    for (const std::string& name : subcommands) {
        asked.push_back({name, "--help"});
    }
    for (const std::vector<std::string>& arguments : asked) {
        SCOPED_TRACE(testing::PrintToString(arguments));
        CommandRun run = runTarnwick(arguments, dir);
        Lines lines = textLines(run.standardOutput);
        EXPECT_LE(widestLine(lines), 80u) << run.standardOutput;
        // Wrapped, not cut: every word of the course's description is still there.
        if (arguments.front() != "--help") {
            // The phrase is searched for in one piece: a new wording that puts a line break inside
            // it fails here even if no word is lost.
            EXPECT_NE(run.standardOutput.find("any letter case"), std::string::npos);
        }
    }
}

// In a terminal the help takes the terminal's width, narrower or wider than 80 columns.
TEST(TarnwickCommandLine, HelpTakesTheTerminalsWidthInATerminal) {
    ScratchDir dir;
    for (int columns : {60, 132}) {
        SCOPED_TRACE(columns);
        // The shell sets the width of the pseudo-terminal first, and exec then puts tarnwick in
        // the shell's place on that same terminal. The single quotes keep a program path with
        // spaces in one word.
        PtyRun run = runInPty("/bin/sh",
                              {"-c", "stty cols " + std::to_string(columns) + " && exec '" +
                                         programPath("tarnwick") + "' chart --help"},
                              dir.path.string());
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_LE(widestLine(run.lines), static_cast<std::size_t>(columns));
        // The upper limit alone would pass help that stays at 80 columns in a terminal of 132.
        // Some line must come within 20 columns of the width: over 40 for 60, over 112 for 132.
        EXPECT_GT(widestLine(run.lines), static_cast<std::size_t>(columns) - 20);
    }
}

TEST(TarnwickCommandLine, RefusesWhatItCannotTakeWithOneLineOfOursAndCodeOne) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Refusals of the command line's form end with the help to look at; a value of the wrong kind,
    // such as --last x, and a course without a file do not. A mistyped option is reported before
    // the word after it, so --plyer ann does not complain of ann. MOOR.REC loses its extension to
    // give the course MOOR, but .rec is nothing except an extension and is kept whole, hence
    // .rec.REC.
    const Case cases[] = {
        {{},
         "a subcommand is required: list, check, repair, remove, rename, merge, restore, "
         "backups, export, chart, players, trend, holes, versus, card, help (see tarnwick "
         "--help)"},
        {{"lsit", "HILL"}, "unknown subcommand 'lsit'; did you mean list? (see tarnwick --help)"},
        {{"chrat", "HILL"},
         "unknown subcommand 'chrat'; did you mean chart? (see tarnwick --help)"},
        {{"frob", "HILL"},
         "unknown subcommand 'frob'; the subcommands are list, check, repair, remove, rename, "
         "merge, restore, backups, export, chart, players, trend, holes, versus, card, help "
         "(see tarnwick --help)"},
        {{"--frob"}, "unknown option '--frob' (see tarnwick --help)"},
        {{"--vresion"},
         "unknown option '--vresion'; did you mean --version? (see tarnwick --help)"},
        {{"help", "lst"},
         "help: unknown subcommand 'lst'; did you mean list? (see tarnwick --help)"},
        {{"list"}, "list: COURSE is missing (see tarnwick list --help)"},
        {{"remove", "HILL", "--yes"}, "remove: ROUND is missing (see tarnwick remove --help)"},
        {{"list", "HILL", "--frob"}, "list: unknown option '--frob' (see tarnwick list --help)"},
        {{"list", "HILL", "--plyer", "ann"},
         "list: unknown option '--plyer'; did you mean --player? (see tarnwick list --help)"},
        {{"list", "HILL", "--plyer=ann"},
         "list: unknown option '--plyer'; did you mean --player? (see tarnwick list --help)"},
        {{"export", "HILL", "--fromat", "json"},
         "export: unknown option '--fromat'; did you mean --format? (see tarnwick export --help)"},
        {{"chart", "HILL", "--sice", "1993-01-01"},
         "chart: unknown option '--sice'; did you mean --since? (see tarnwick chart --help)"},
        {{"check", "HILL", "MORE"},
         "check: unexpected argument 'MORE' (see tarnwick check --help)"},
        {{"list", "HILL", "-p", "ann", "bob"},
         "list: unexpected argument 'bob' (see tarnwick list --help)"},
        {{"list", "HILL", "--last"}, "list: --last needs a value: N (see tarnwick list --help)"},
        {{"export", "HILL", "--format="},
         "export: --format needs a value: csv|json|sqlite (see tarnwick export --help)"},
        {{"export", "HILL", "--format", "csv", "--format", "json"},
         "export: --format is given more than once; give it once (see tarnwick export --help)"},
        {{"chart", "HILL", "-o", "a.html", "--output", "b.html"},
         "chart: --output is given more than once; give it once (see tarnwick chart --help)"},
        {{"remove", "HILL", "1", "--yes=no"},
         "remove: --yes takes no value (see tarnwick remove --help)"},
        {{"list", "HILL", "--last", "x"}, "list: --last takes a whole number, not 'x'"},
        {{"export", "HILL", "--format", "xml"},
         "export: --format is csv, json or sqlite, not 'xml'"},
        {{"list", "MOOR"}, "no records file MOOR.REC for the course MOOR"},
        {{"check", "MOOR.REC"}, "no records file MOOR.REC for the course MOOR"},
        {{"list", ".rec"}, "no records file .rec.REC for the course .rec"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        // A new directory for each case, so that a file left by one cannot be blamed on the next.
        ScratchDir dir;
        Bytes archive = hillArchive();
        writeWholeFile("HILL.REC", archive);
        CommandRun run = runTarnwick(c.arguments, dir);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError, "tarnwick: " + c.message + "\n");
        EXPECT_EQ(readWholeFile("HILL.REC"), archive);
        // The chart case names two output files; neither may exist after the refusal.
        EXPECT_EQ(directoryEntries("."), Lines{"HILL.REC"});
    }
}

// What a run left: its exit status, what it said, and every file of the course's directory.
struct RunResult {
    // Starts at -1 so that a result nobody filled in does not look like a run that succeeded.
    int exitStatus = -1;
    std::string standardOutput;
    std::string standardError;
    DirectoryContents course;
};

// The records file's own name, in any letter case, names its course in every subcommand:
// each answers as for the course's name, and the chart's page takes the course's name
// (golf/hill.html for golf/hill.rec, as for golf/hill).
TEST(TarnwickCommandLine, TheRecordsFilesNameNamesItsCourseInEverySubcommand) {
    // The first word is the subcommand and the rest are its options; runOn puts the course between
    // them, as in remove golf/HILL --yes 2.
    const std::vector<std::vector<std::string>> options = {
        {"list"},  {"check"},  {"repair"}, {"remove", "--yes", "2"}, {"export", "--format", "json"},
        {"chart"}, {"players"}};
    for (const std::vector<std::string>& subcommand : options) {
        SCOPED_TRACE(subcommand.front());
        // Each call builds the archive anew in a directory of its own. repair, remove and chart
        // may change files, so two runs can be compared only if both start from the same state.
        // The contents are read in the return statement, before the directory object is destroyed.
        auto runOn = [&](const std::string& course) {
            ScratchDir dir;
            std::filesystem::create_directory("golf");
            writeWholeFile("golf/HILL.REC", hillArchive());
            std::vector<std::string> arguments = {subcommand.front(), course};
            arguments.insert(arguments.end(), subcommand.begin() + 1, subcommand.end());
            CommandRun run = runTarnwick(arguments, dir);
            return RunResult{run.exitStatus, run.standardOutput, run.standardError,
                             directoryContents("golf")};
        };
        // Each typed name is paired with the same name without its extension and in the same
        // letter case, because the case typed shows in the name of the chart's page.
        for (auto [typed, course] :
             {std::pair{"golf/HILL.REC", "golf/HILL"}, std::pair{"golf/hill.rec", "golf/hill"},
              std::pair{"golf/HILL.Rec", "golf/HILL"}}) {
            SCOPED_TRACE(typed);
            const RunResult named = runOn(course);
            // The run to compare with must itself succeed, or two equal failures would pass the
            // checks below.
            EXPECT_EQ(named.exitStatus, 0) << named.standardError;
            const RunResult run = runOn(typed);
            EXPECT_EQ(run.exitStatus, named.exitStatus);
            EXPECT_EQ(run.standardOutput, named.standardOutput);
            EXPECT_EQ(run.standardError, named.standardError);
            EXPECT_EQ(run.course, named.course);
        }
    }
}

TEST(CommandLineText, TheNameMeantIsAFewLettersOffOrTheOnlyOneTheWordBegins) {
    const std::vector<std::string> names = {"list", "check", "repair", "remove", "export", "chart"};
    const std::vector<std::string> options = {"--player", "-p", "--since", "--until", "--last"};
    struct Case {
        std::string typed;
        // A reference, so the lists must outlive the cases; both are declared before them in this
        // test.
        const std::vector<std::string>& names;
        std::string meant;
    };
    // lst, lisst and chekc are a letter missing, doubled or swapped. rep is three letters short of
    // repair but begins no other name, so it counts; re begins both repair and remove, so it gives
    // nothing. exit is three changes away from export, too far. A lone dash begins all five
    // options and names none, although -p is just one letter longer.
    const Case cases[] = {
        {"lst", names, "list"},
        {"lisst", names, "list"},
        {"chekc", names, "check"},
        {"rep", names, "repair"},
        {"re", names, ""},
        {"x", names, ""},
        {"exit", names, ""},
        {"--plyer", options, "--player"},
        {"-player", options, "--player"},
        {"--unitl", options, "--until"},
        {"--frob", options, ""},
        {"-", options, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(closestName(c.typed, c.names), c.meant);
    }
}

TEST(CommandLineText, LongHelpLinesWrapUnderTheirDescription) {
    const std::string help =
        "Usage: tarnwick list [OPTIONS] COURSE\n"
        "  -p,--player NAME      Only this player's rounds; give it again for more players\n"
        "A footer paragraph of words that runs on for longer than the width allows.\n";
    // The description starts after 24 characters, which leaves 26 of the 50, and "Only this
    // player's rounds;" fills them exactly: a line may be as long as the width. The lines after it
    // are indented by the same 24. The footer has no option column, so it wraps to the margin; its
    // first line stops at 44, since "longer" would make it 51.
    EXPECT_EQ(fittedHelp(help, 50),
              "Usage: tarnwick list [OPTIONS] COURSE\n"
              "  -p,--player NAME      Only this player's rounds;\n"
              "                        give it again for more\n"
              "                        players\n"
              "A footer paragraph of words that runs on for\n"
              "longer than the width allows.\n");
    // Text that already fits comes back unchanged, its own line breaks included. In the case after
    // this one, a width of 40 would leave 16 columns beside the option, so the description moves
    // to a line of its own, indented by 6.
    EXPECT_EQ(fittedHelp(help, 120), help);
    // Too narrow to leave room beside the option: its description goes below it.
    EXPECT_EQ(fittedHelp("  -p,--player NAME      Only this player's rounds\n", 40),
              "  -p,--player NAME\n"
              "      Only this player's rounds\n");
}

}  // namespace
