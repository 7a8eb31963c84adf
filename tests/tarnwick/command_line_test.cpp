// tarnwick's command line end to end: help at every level and the version on standard
// output; whatever it cannot take refused with one line on standard error, exit code 1,
// nothing written.
#include <gtest/gtest.h>

#include "tests/tarnwick/tarnwick_runs.h"

namespace {

// Runs the tarnwick program with given arguments and compares its exit status, standard output and
// standard error with what is expected. The names here drive the help test, which looks each one
// up in the top-level help and then asks that subcommand for its own. The refusal test goes
// through a table of bad command lines, each in a scratch directory of its own. Messages are
// compared whole, so a change of wording in the program has to be made here as well.
const std::vector<std::string> subcommands = {"list", "check", "repair", "remove", "export"};

TEST(TarnwickCommandLine, GivesHelpAtEveryLevelAndItsVersionOnStandardOutput) {
    ScratchDir dir;
    CommandRun help = runTarnwick({"--help"}, dir);
    EXPECT_EQ(help.exitStatus, 0);
    EXPECT_EQ(help.standardError, "");
    EXPECT_NE(help.standardOutput.find("Usage: tarnwick [OPTIONS] SUBCOMMAND"), std::string::npos);
    for (const std::string& name : subcommands) {
        SCOPED_TRACE(name);
        // The line break and two blanks before the name, and the blank after it, match an entry of
        // the subcommand list and not the same word inside a sentence.
        EXPECT_NE(help.standardOutput.find("\n  " + name + " "), std::string::npos);
        for (const char* flag : {"--help", "-h"}) {
            CommandRun run = runTarnwick({name, flag}, dir);
            EXPECT_EQ(run.exitStatus, 0);
            EXPECT_EQ(run.standardError, "");
            // The usage line may come first or follow other text, but it has to begin a line; a
            // search for the line break alone would miss it at the very start.
            EXPECT_TRUE(
                run.standardOutput.starts_with("Usage: tarnwick " + name + " [OPTIONS] COURSE") ||
                run.standardOutput.find("\nUsage: tarnwick " + name + " [OPTIONS] COURSE") !=
                    std::string::npos);
        }
    }
    CommandRun version = runTarnwick({"--version"}, dir);
    EXPECT_EQ(version.exitStatus, 0);
    EXPECT_EQ(version.standardOutput, "tarnwick 1.1\n");
}

TEST(TarnwickCommandLine, RefusesWhatItCannotTakeWithOneLineAndCodeOne) {
    struct Case {
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each message leaves out the leading program name and the final line break, which the
    // comparison below adds.
    const Case cases[] = {
        {{}, "a subcommand is required (see tarnwick --help)"},
        {{"lsit", "HILL"},
         "unknown subcommand 'lsit'; the subcommands are list, check, repair, remove, export, "
         "chart (see tarnwick --help)"},
        {{"--frob"}, "unknown option '--frob' (see tarnwick --help)"},
        {{"list"}, "list: COURSE is required (see tarnwick list --help)"},
        {{"list", "HILL", "--frob"},
         "list: the following argument was not expected: --frob (see tarnwick list --help)"},
        {{"check", "HILL", "MORE"},
         "check: the following argument was not expected: MORE (see tarnwick check --help)"},
        {{"list", "HILL", "--last", "x"}, "list: --last wants a whole number, not 'x'"},
        {{"list", "HILL", "--last", "-1"}, "list: --last wants a whole number, not '-1'"},
        {{"list", "HILL", "--last"},
         "list: --last: 1 required N missing (see tarnwick list --help)"},
        {{"export", "HILL", "--format", "xml"},
         "export: --format is csv, json or sqlite, not 'xml'"},
        {{"list", "MOOR"}, "no records file MOOR.REC for the course MOOR"},
        {{"check", "HILL.REC"},
         "no records file HILL.REC.REC for the course HILL.REC (name the course without .REC)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ScratchDir dir;
        Bytes archive = hillArchive();
        // The archive is there in every case, so the refusals that name HILL come from the
        // arguments and not from a missing file.
        writeWholeFile("HILL.REC", archive);
        CommandRun run = runTarnwick(c.arguments, dir);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardOutput, "");
        // Equality, rather than a search, is what proves that nothing but this one line was
        // printed.
        EXPECT_EQ(run.standardError, "tarnwick: " + c.message + "\n");
        EXPECT_EQ(readWholeFile("HILL.REC"), archive);
    }
}

}  // namespace
