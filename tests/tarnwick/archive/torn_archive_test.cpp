// An archive whose last record a crash left incomplete, as every subcommand of the table
// meets it: those that read it whole stop with 200 and a line that ends in the command that
// cuts the record off, written so that a shell runs it as it stands; check names the
// fault, and repair cuts it.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "platform/exit_codes.h"
#include "tests/support/tarnwick_runs.h"

namespace {

// What a subcommand is given after the course, and the exit status it ends with.
struct TornRun {
    std::vector<std::string> words;
    int exitStatus;
};

const std::map<std::string, TornRun> tornRuns = {
    {"list", {{}, unexpectedEndOfFile}},
    {"check", {{}, archiveHasFaults}},
    {"repair", {{}, 0}},
    {"remove", {{"1", "--yes"}, unexpectedEndOfFile}},
    {"export", {{}, unexpectedEndOfFile}},
    {"chart", {{"-o", "page.html"}, unexpectedEndOfFile}},
    {"players", {{}, unexpectedEndOfFile}},
    {"trend", {{}, unexpectedEndOfFile}},
    {"holes", {{}, unexpectedEndOfFile}},
    {"versus", {{}, unexpectedEndOfFile}},
    {"card", {{"1"}, unexpectedEndOfFile}},
    {"rename", {{"ANN", "ANNE", "--yes"}, unexpectedEndOfFile}},
    {"merge", {{"OTHER.REC", "--yes"}, unexpectedEndOfFile}},
    {"restore", {{"--backup", "HILL.REC.bak", "--yes"}, unexpectedEndOfFile}},
    {"backups", {{}, unexpectedEndOfFile}},
};

TEST(TornArchive, EverySubcommandThatReadsItWholeStopsWithTheRepairToRun) {
    const std::string course = "my golf/hill";  // as typed: a blank, and not the file's case
    const std::string stop =
        "tarnwick: error 200 reading my golf/HILL.REC: incomplete round record at offset 114 "
        "(17 of 37 bytes); to cut it off, run tarnwick repair 'my golf/hill'";
    const Bytes torn = cutShort(hillArchive(), 20);
    for (const std::string& subcommand : tarnwickSubcommands()) {
        SCOPED_TRACE(subcommand);
        auto known = tornRuns.find(subcommand);
        ASSERT_NE(known, tornRuns.end())
            << "say here what " << subcommand << " does with a torn archive";
        ScratchDir dir;
        std::filesystem::create_directory("my golf");
        writeWholeFile("my golf/HILL.REC", torn);
        std::vector<std::string> arguments = {subcommand, course};
        arguments.insert(arguments.end(), known->second.words.begin(), known->second.words.end());
        CommandRun run = runTarnwick(arguments, dir);
        EXPECT_EQ(run.exitStatus, known->second.exitStatus) << run.standardError;
        if (run.exitStatus == unexpectedEndOfFile) {
            EXPECT_EQ(textLines(run.standardError).back(), stop);
            EXPECT_EQ(readWholeFile("my golf/HILL.REC"), torn);
        }
    }
}

// The command named is one a shell runs as it stands, and it makes the archive whole.
TEST(TornArchive, TheRepairNamedRunsInAShellAndMakesTheArchiveWhole) {
    ScratchDir dir;
    std::filesystem::create_directory("it's golf");
    writeWholeFile("it's golf/HILL.REC", cutShort(hillArchive(), 20));
    CommandRun stopped = runTarnwick({"list", "it's golf/HILL"}, dir);
    ASSERT_EQ(stopped.exitStatus, unexpectedEndOfFile);
    const std::string line = textLines(stopped.standardError).back();
    const std::string command = line.substr(line.find("run tarnwick ") + 4);
    EXPECT_EQ(command, "tarnwick repair 'it'\\''s golf/HILL'");

    const std::string programs = std::filesystem::path(programPath("tarnwick")).parent_path();
    CommandRun repair = runCommand("/bin/sh", {"-c", "PATH='" + programs + "':$PATH; " + command},
                                   dir.path.string());
    EXPECT_EQ(repair.exitStatus, 0) << repair.standardError;
    EXPECT_EQ(readWholeFile("it's golf/HILL.REC"), withoutRounds(hillArchive(), {3}));
    EXPECT_EQ(runTarnwick({"list", "it's golf/HILL"}, dir).exitStatus, 0);
}

}  // namespace
