// What a run of ours leaves beside a file under a name of ours, and what it may take of
// such names that other runs left: in a shared folder (sticky and writable by all) another
// user's entry may have a name of ours, whatever it holds. Every program that clears the
// leftovers of ended runs (CARDBOOK and its reports, export, chart, remove, datemark and the
// DATE.TMP it puts back) removes or puts back only a regular file of the running user,
// left by a run that is gone; a link, a FIFO, another user's file and the file of a run
// that goes on (one of another user, which the process may not signal) stay as they are.
// The tests run in a user namespace, which maps one user only, so another user's file and
// run are shown to the programs through their test builds' seams (program_faults.h).
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/game_files.h"
#include "tests/support/hill_course.h"
#include "tests/support/program_faults.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/simulated_clock.h"

namespace {

// A run of one of the programs and the leftover name of ours that it would clear.
struct Clearer {
    std::string what;
    std::string program;
    std::vector<std::string> arguments;
    std::string tag;  // ".new-" for the new files, ".aside-" for DATE.TMP set aside
    std::string file;
    PromptsAndKeys answers;
};

// What stands at the leftover name.
enum class Leftover { ownFile, anotherUsersFile, ownFileOfARunGoingOn, link, fifo };

std::string leftoverWords(Leftover leftover) {
    switch (leftover) {
        case Leftover::ownFile:
            return "a file of the user's own ended run";
        case Leftover::anotherUsersFile:
            return "another user's file";
        case Leftover::ownFileOfARunGoingOn:
            return "the file of a run that goes on";
        case Leftover::link:
            return "a link";
        case Leftover::fifo:
            return "a FIFO";
    }
    return "";
}

TEST(SharedFolder, OnlyTheUsersOwnFilesOfEndedRunsAreRemovedOrPutBack) {
    const std::vector<Clearer> clearers = {
        {"CARDBOOK's reports",
         "CARDBOOK",
         {"HILL"},
         ".new-",
         "HILL.R",
         {{"Include rounds for all players in stats printout (y/n)?", "y"}}},
        {"export", "tarnwick", {"export", "HILL", "-o", "o.csv"}, ".new-", "o.csv", {}},
        {"chart", "tarnwick", {"chart", "HILL"}, ".new-", "HILL.html", {}},
        {"remove", "tarnwick", {"remove", "HILL", "1", "--yes"}, ".new-", "HILL.REC", {}},
        {"datemark", "datemark", {}, ".aside-", "DATE.TMP", {}},
    };
    const Leftover leftovers[] = {Leftover::ownFile, Leftover::anotherUsersFile,
                                  Leftover::ownFileOfARunGoingOn, Leftover::link, Leftover::fifo};
    for (const Clearer& clearer : clearers) {
        for (Leftover leftover : leftovers) {
            SCOPED_TRACE(clearer.what + ", " + leftoverWords(leftover));
            ScratchDir dir;
            layHillCourse(dir.path);
            writeWholeFile("notes.txt", std::string("the other user's notes"));
            const std::string left =
                "." + clearer.file + clearer.tag + std::to_string(endedProcess()) + "-0a1b2c3d";
            const Bytes leftBytes = {0x07, 0x0C, 0x0F, 0x0C, 0x10, 0x0D, 0x0B, 0x0A};
            if (leftover == Leftover::link) {
                ASSERT_EQ(symlink("notes.txt", left.c_str()), 0);
            } else if (leftover == Leftover::fifo) {
                ASSERT_TRUE(makeSpecialEntry(left, SpecialEntry::fifo));
            } else {
                writeWholeFile(left, leftBytes);
            }
            std::string faults;
            if (leftover == Leftover::anotherUsersFile) {
                faults = "foreign=" + left;
            } else if (leftover == Leftover::ownFileOfARunGoingOn) {
                faults = "kill=1";
            }
            SimulatedClock clock{1993, 7, 4, 12, 0, 0};
            ASSERT_EQ(replaceSimulatedClockFile("clock.txt", clock), 0);
            PtyRun run;
            {
                ProgramFaults programFaults(faults);
                run = runInPty(simulatedClockProgramPath(clearer.program), clearer.arguments,
                               dir.path.string(), clearer.answers,
                               {simulatedClockEnvironment((dir.path / "clock.txt").string())});
            }
            EXPECT_EQ(run.exitStatus, 0) << run.standardError;
            EXPECT_EQ(readWholeText("notes.txt"), "the other user's notes");
            struct stat status {};
            bool stays = lstat(left.c_str(), &status) == 0;
            if (leftover == Leftover::ownFile) {
                EXPECT_FALSE(stays) << "a leftover of the user's own ended run is cleared";
                continue;
            }
            if (!stays) {
                ADD_FAILURE() << "the leftover was taken";
                continue;
            }
            EXPECT_EQ(S_ISLNK(status.st_mode), leftover == Leftover::link);
            EXPECT_EQ(S_ISFIFO(status.st_mode), leftover == Leftover::fifo);
            if (S_ISREG(status.st_mode)) {
                EXPECT_EQ(readWholeFile(left), leftBytes);
            }
            if (clearer.file == "DATE.TMP") {
                // The DATE.TMP that datemark wrote is its own, not the leftover put back.
                EXPECT_NE(readWholeFile("DATE.TMP"), leftBytes);
            }
        }
    }
}

}  // namespace
