// The installation: `cmake --install --strip` of this build into a fresh prefix puts the
// four programs in bin/, stripped, a compressed manual page for each in share/man/man1/,
// tarnwick's bash completion in share/bash-completion/completions/, and the copyright,
// the changelog and the workflow example in share/doc/tarnwick/, and the installed
// programs run. The pages and the programs carry the project's version.
// datemark is only checked for, never run: it would set the clock.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "common/letter_case.h"
#include "tests/support/command_run.h"
#include "tests/support/game_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;

// The build directory is the parent of the programs' bin/.
std::filesystem::path buildDirectory() {
    // The first parent_path drops the program's name and the second drops bin, so /b/bin/CARDBOOK
    // gives /b.
    return std::filesystem::path(programPath("CARDBOOK")).parent_path().parent_path();
}

// Each test gets its own scratch directory and its own installation, so a test may write beside
// the prefix without disturbing another.
struct InstalledSuite : testing::Test {
    ScratchDir dir;
    // Declared after dir because members are initialised in the order of declaration and this one
    // reads dir.path.
    std::filesystem::path prefix = dir.path / "prefix";

    // A fatal failure here keeps the test body from running, so no test looks into a half-made
    // prefix.
    void SetUp() override {
        // The log lies beside the prefix, not in it, so it never shows up in the list of installed
        // files. The single quotes keep a path with spaces in one piece.
        std::string command = "cmake --install '" + buildDirectory().string() +
                              "' --strip --prefix '" + prefix.string() + "' > install.log 2>&1";
        // The result is 0 only if the shell ran and cmake ended with 0; otherwise the log is the
        // failure's message.
        ASSERT_EQ(std::system(command.c_str()), 0) << readWholeText(dir.path / "install.log");
    }
};

// The text of a file that gzip compressed.
std::string gunzipped(const std::filesystem::path& path) {
    // With -c gzip writes to standard output and leaves the page in place. Without it the .gz file
    // would be replaced and be missing from the list of installed files.
    CommandRun run = runCommand("/bin/gzip", {"-dc", path.string()}, ".");
    // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
    // that returns a string.
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return run.standardOutput;
}

bool isExecutableFile(const std::filesystem::path& path) {
    // A missing path gives false before status is read. A link is followed to its target, and only
    // the owner's execute bit counts.
    struct stat status {};
    return ::stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           (status.st_mode & S_IXUSR) != 0;
}

TEST_F(InstalledSuite, PutsTheProgramsInBinAndAManualPageForEachInSectionOne) {
    for (const char* program : {"CARDBOOK", "datemark", "yesno", "tarnwick"}) {
        SCOPED_TRACE(program);
        EXPECT_TRUE(isExecutableFile(prefix / "bin" / program));
        std::filesystem::path page = prefix / "share/man/man1" / (std::string(program) + ".1.gz");
        ASSERT_TRUE(std::filesystem::is_regular_file(page));
        std::string text = gunzipped(page);
        std::string title = text.substr(text.find(".TH "));
        // For datemark the line begins .TH DATEMARK 1 "": the name in capitals, the section, and
        // an empty date field.
        EXPECT_EQ(title.substr(0, title.find('\n')), ".TH " + upperCase(program) +
                                                         " 1 \"\" \"Tarnwick " TARNWICK_VERSION
                                                         "\" \"Tarnwick manual\"");
        // The newline that ends each string makes the heading match to the end of its line, so a
        // longer heading does not pass for it.
        for (const char* section : {".SH NAME\n", ".SH SYNOPSIS\n", ".SH DESCRIPTION\n",
                                    ".SH FILES\n", ".SH \"EXIT STATUS\"\n", ".SH EXAMPLES\n"}) {
            EXPECT_NE(text.find(section), std::string::npos) << section;
        }
    }
    // yesno is left out because it would ask --version as its question and wait for a key.
    for (const char* program : {"CARDBOOK", "tarnwick"}) {
        CommandRun version =
            runCommand((prefix / "bin" / program).string(), {"--version"}, dir.path.string());
        EXPECT_EQ(version.standardOutput, std::string(program) + " " TARNWICK_VERSION "\n");
    }
    // Nothing but the programs, their pages, the copyright, the changelog and the workflow
    // example: no tests, other tools or simulated-clock builds.
    std::vector<std::string> installed;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(prefix)) {
        if (entry.is_regular_file()) {
            installed.push_back(std::filesystem::relative(entry.path(), prefix).string());
        }
    }
    // The directory iterator gives no fixed order. Sorting by bytes puts capitals first, so the
    // expected list has CARDBOOK before datemark, and a newly installed file must be added at its
    // sorted place.
    std::sort(installed.begin(), installed.end());
    EXPECT_EQ(installed,
              (std::vector<std::string>{
                  "bin/CARDBOOK", "bin/datemark", "bin/tarnwick", "bin/yesno",
                  "share/bash-completion/completions/tarnwick", "share/doc/tarnwick/changelog.gz",
                  "share/doc/tarnwick/copyright", "share/doc/tarnwick/examples/workflow-example.sh",
                  "share/man/man1/CARDBOOK.1.gz", "share/man/man1/datemark.1.gz",
                  "share/man/man1/tarnwick.1.gz", "share/man/man1/yesno.1.gz"}));
}

// The section names of an ELF file's symbol table and debugging information.
bool hasSymbols(const std::filesystem::path& program) {
    // The names are searched for in the whole file without parsing it, so the same text anywhere
    // in a program, even in a message, would count as symbols.
    std::string bytes = readWholeText(program);
    return bytes.find(".symtab") != std::string::npos ||
           bytes.find(".debug_info") != std::string::npos;
}

TEST_F(InstalledSuite, ProgramsAreStrippedAndTheWorkflowExampleIsReadyToCopy) {
    for (const char* program : {"CARDBOOK", "datemark", "yesno", "tarnwick"}) {
        SCOPED_TRACE(program);
        // This shows that the search does find the names where they exist; without it the next
        // check could pass for a search that never matches.
        EXPECT_TRUE(hasSymbols(programPath(program))) << "the build keeps its symbols";
        EXPECT_FALSE(hasSymbols(prefix / "bin" / program));
    }
    std::filesystem::path example = prefix / "share/doc/tarnwick/examples/workflow-example.sh";
    EXPECT_TRUE(isExecutableFile(example));
    EXPECT_EQ(readWholeText(example),
              readWholeText(std::string(TARNWICK_SOURCE_DIR) + "/tools/workflow-example.sh"));
}

TEST_F(InstalledSuite, InstalledYesnoAsksAndAnswersThroughItsExitCode) {
    // One key of each case: y ends with 0, and the capital N counts as no and ends with 1.
    for (auto [key, exitCode] : {std::pair{"y", 0}, std::pair{"N", 1}}) {
        PtySession session = startInPty((prefix / "bin/yesno").string(),
                                        {"Update", "statistics", "now"}, dir.path.string());
        // The key is typed only once the question is on the screen, when the program is ready to
        // take it.
        ASSERT_TRUE(waitForOutput(session, "Update statistics now (y/n)?"));
        typeAtTerminal(session, key);
        EXPECT_EQ(waitForExit(session), exitCode);
        Lines lines = outputLines(session);
        EXPECT_EQ(lines, (Lines{"", std::string("Update statistics now (y/n)? ") + key}));
    }
}

TEST_F(InstalledSuite, InstalledCardbookWithoutACourseShowsItsUsage) {
    PtyRun run = runInPty((prefix / "bin/CARDBOOK").string(), {}, dir.path.string());
    EXPECT_EQ(run.exitStatus, 1);
    // Fatal, because with fewer than two lines the index size() - 2 would wrap around to a huge
    // number.
    ASSERT_GE(run.lines.size(), 2u);
    EXPECT_EQ(run.lines[run.lines.size() - 2], "");
    EXPECT_EQ(run.lines.back(), "Correct usage is \"CARDBOOK course-name\"");
}

TEST_F(InstalledSuite, InstalledTarnwickListsAnArchiveAndItsCompletionLoads) {
    // The inner braces are one round with its default values, which the listing below shows: 36 +
    // 36 = 72, even with par. The file is HILL.REC while the command says hill, so the name must
    // be found whatever its case.
    writeWholeFile(dir.path / "HILL.REC", recordsFileBytes("Hill Downs", standardPars(), {{}}));
    CommandRun run =
        runCommand((prefix / "bin/tarnwick").string(), {"list", "hill"}, dir.path.string());
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(
        textLines(run.standardOutput),
        (Lines{"#  Date        Player     OUT    IN  Total  To par  Tee     Condition  Wind",
               "1  1993-07-04  JOE         36    36     72       E  Mens    Normal     W 5"}));
    std::string completion = (prefix / "share/bash-completion/completions/tarnwick").string();
    CommandRun loaded =
        runCommand("/bin/bash", {"-c", "source '" + completion + "' && complete -p tarnwick"},
                   dir.path.string());
    // complete -p prints the registration as bash holds it, and the && keeps it from running if
    // the script failed to load.
    EXPECT_EQ(loaded.standardOutput, "complete -F _tarnwick tarnwick\n");
    // It completes from the table it was made with: a subcommand, its options' values.
    CommandRun completed = runCommand(
        "/bin/bash",
        {"-c", "source '" + completion +
                   "'\nCOMP_WORDS=(tarnwick export hill --format '')\nCOMP_CWORD=4\n_tarnwick\n"
                   "echo \"${COMPREPLY[*]}\"\nCOMP_WORDS=(tarnwick pl)\nCOMP_CWORD=1\n_tarnwick\n"
                   "echo \"${COMPREPLY[*]}\"\n"},
        dir.path.string());
    // The script sets by hand what bash sets when Tab is pressed. Word 4 of the first command is
    // the empty one after --format, so the formats are offered; word 1 of the second is pl, which
    // only players completes. Each echo joins its replies with spaces on one line.
    EXPECT_EQ(completed.standardOutput, "csv json sqlite\nplayers\n") << completed.standardError;
}

}  // namespace
