// What every subcommand that changes the archive shares with remove, run through rename,
// merge and restore --backup: the question on the terminal, answered with one key, with the
// terminal left in its mode; the refusal without a terminal; an archive replaced while the
// question waits left alone; rounds appended meanwhile kept by those that keep rounds; and
// an archive with a second name (a hard link), before the run or made while the question
// waits, refused by every one of them, remove included.
#include <gtest/gtest.h>
#include <unistd.h>

#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

struct Change {
    std::vector<std::string> arguments;
    std::string question;
    std::string declined;      // the refusal after n
    std::string changedAfter;  // the refusal when the archive was replaced meanwhile
    bool keepsAppendedRounds;
};

const std::string changedMeanwhile = " was changed by another program meanwhile; nothing ";

const Change changes[] = {
    {{"rename", "HILL", "ANN", "ANNE"},
     "Rename 1 round to ANNE in HILL.REC (y/n)?",
     "tarnwick: rename: nothing renamed\n",
     "tarnwick: rename: HILL.REC" + changedMeanwhile + "renamed (run it again)\n",
     true},
    {{"merge", "HILL", "OTHER.REC"},
     "Add 1 round of OTHER.REC to HILL.REC (y/n)?",
     "tarnwick: merge: nothing merged\n",
     "tarnwick: merge: HILL.REC" + changedMeanwhile + "merged (run it again)\n",
     true},
    {{"restore", "HILL", "--backup", "HILL.REC.bak"},
     "Put back HILL.REC.bak (2 rounds) as HILL.REC (3 rounds) (y/n)?",
     "tarnwick: restore: nothing restored\n",
     "tarnwick: restore: HILL.REC" + changedMeanwhile + "restored (run it again)\n",
     false},
};

// HILL with its three rounds, a backup of the first two, and another file with DEE's round.
void layArchives() {
    writeWholeFile("HILL.REC", hillArchive());
    writeWholeFile("HILL.REC.bak", hillArchive({hillRounds()[0], hillRounds()[1]}));
    writeWholeFile("OTHER.REC", hillArchive({storedRoundOf("DEE", 1994)}));
}

// Starts the change in a pseudo-terminal, makes the change while the question waits,
// answers with the keys given (one key, no Enter, is the answer), and returns the exit
// status and standard error.
std::pair<int, std::string> answerAfter(const ScratchDir& dir, const Change& change,
                                        const std::string& answer, const Bytes& meanwhile) {
    PtySession session = startInPty(programPath("tarnwick"), change.arguments, dir.path.string());
    EXPECT_TRUE(waitForOutput(session, change.question));
    if (!meanwhile.empty()) {
        writeWholeFile("HILL.REC.new", meanwhile);
        std::filesystem::rename("HILL.REC.new", "HILL.REC");
    }
    typeAtTerminal(session, answer);
    const int exitStatus = waitForExit(session);
    EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));
    close(session.master);
    return {exitStatus, session.standardError};
}

struct Answer {
    const char* keys;
    bool yes;
};

TEST(ArchiveChange, AsksOnTheTerminalForOneKeyAndChangesNothingWithoutAYes) {
    for (const Change& change : changes) {
        SCOPED_TRACE(change.arguments.front());
        // Y or N in either case; any other key, Enter included, is passed by.
        for (const Answer& answer : {Answer{"Y", true}, Answer{"n", false}, Answer{"x\ry", true}}) {
            SCOPED_TRACE(answer.keys);
            ScratchDir dir;
            layArchives();
            auto [exitStatus, error] = answerAfter(dir, change, answer.keys, {});
            if (answer.yes) {
                EXPECT_EQ(exitStatus, 0) << error;
                EXPECT_NE(readWholeFile("HILL.REC"), hillArchive());
                EXPECT_EQ(readWholeFile("HILL.REC.bak.1"), hillArchive());
            } else {
                EXPECT_EQ(exitStatus, 1);
                EXPECT_TRUE(error.ends_with(change.declined)) << error;
                EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive());
                EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "HILL.REC.bak", "OTHER.REC"}));
            }
        }
        ScratchDir dir;
        layArchives();
        CommandRun run = runTarnwick(change.arguments, dir);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardError, "tarnwick: " + change.arguments.front() +
                                         ": there is no terminal to ask on; give --yes to " +
                                         change.arguments.front() + " without asking\n");
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "HILL.REC.bak", "OTHER.REC"}));
    }
}

// Another program puts an archive of other rounds in the old one's place, or appends a
// round, while the question waits.
TEST(ArchiveChange, LeavesAnArchiveReplacedMeanwhileAloneAndKeepsAppendedRounds) {
    std::vector<StoredRound> other = hillRounds();
    other[0].pin = 9;
    std::vector<StoredRound> appended = hillRounds();
    appended.push_back(storedRoundOf("ANN", 1995));
    for (const Change& change : changes) {
        SCOPED_TRACE(change.arguments.front());
        {
            ScratchDir dir;
            layArchives();
            auto [exitStatus, error] = answerAfter(dir, change, "y", hillArchive(other));
            EXPECT_EQ(exitStatus, 1);
            EXPECT_TRUE(error.ends_with(change.changedAfter)) << error;
            EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive(other));
            EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "HILL.REC.bak", "OTHER.REC"}));
        }
        ScratchDir dir;
        layArchives();
        // Appended in place, as CARDBOOK appends.
        PtySession session =
            startInPty(programPath("tarnwick"), change.arguments, dir.path.string());
        ASSERT_TRUE(waitForOutput(session, change.question));
        writeWholeFile("HILL.REC", hillArchive(appended));
        typeAtTerminal(session, "y");
        const int exitStatus = waitForExit(session);
        close(session.master);
        if (change.keepsAppendedRounds) {
            EXPECT_EQ(exitStatus, 0) << session.standardError;
            EXPECT_EQ(readWholeFile("HILL.REC.bak.1"), hillArchive(appended));
            const Bytes now = readWholeFile("HILL.REC");
            EXPECT_EQ(now.size(), hillArchive(appended).size() +
                                      (change.arguments.front() == "merge" ? 37 : 0));
        } else {
            EXPECT_EQ(exitStatus, 1);
            EXPECT_TRUE(session.standardError.ends_with(change.changedAfter));
            EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive(appended));
        }
    }
}

// A round of the old name appended meanwhile is renamed with the others.
TEST(ArchiveChange, RenameRenamesARoundOfTheOldNameAppendedMeanwhile) {
    ScratchDir dir;
    layArchives();
    std::vector<StoredRound> appended = hillRounds();
    appended.push_back(storedRoundOf("ANN", 1995));
    PtySession session =
        startInPty(programPath("tarnwick"), changes[0].arguments, dir.path.string());
    ASSERT_TRUE(waitForOutput(session, changes[0].question));
    writeWholeFile("HILL.REC", hillArchive(appended));
    typeAtTerminal(session, "y");
    EXPECT_EQ(waitForExit(session), 0);
    close(session.master);
    for (StoredRound& round : appended) {
        if (round.name == "ANN") {
            round.name = "ANNE";
        }
    }
    EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive(appended));
    EXPECT_TRUE(session.standardError.ends_with(
        "Renamed 2 rounds to ANNE in HILL.REC; the old file is kept as HILL.REC.bak.1\n"));
}

// An archive that is one file under two names (a hard link, reached directly or through a
// symbolic link) is never split in two, a new file under one name and the old rounds under
// the other: every change is refused before anything is written, and every name keeps the
// one file. A second name made while the question waits is found under the lock.
TEST(ArchiveChange, AnArchiveWithAHardLinkIsRefusedAndStaysOneFile) {
    struct Refused {
        std::vector<std::string> arguments;  // --yes follows
        std::string question;                // asked without --yes
        std::string done;
    };
    const Refused refusedChanges[] = {
        {{"remove", "HILL", "1"}, "Remove 1 round from HILL.REC (y/n)?", "removed"},
        {{"rename", "HILL", "ANN", "ANNE"}, "Rename 1 round to ANNE in HILL.REC (y/n)?", "renamed"},
        {{"merge", "HILL", "OTHER.REC"}, "Add 1 round of OTHER.REC to HILL.REC (y/n)?", "merged"},
        {{"restore", "HILL", "--backup", "HILL.REC.bak"},
         "Put back HILL.REC.bak (2 rounds) as HILL.REC (3 rounds) (y/n)?",
         "restored"},
    };
    for (const Refused& change : refusedChanges) {
        const std::string& command = change.arguments.front();
        SCOPED_TRACE(command);
        std::string refusal = "tarnwick: " + command;
        refusal +=
            ": HILL.REC is one file with 2 names (hard links), of which a new archive "
            "would replace this one alone; nothing ";
        refusal += change.done;
        refusal += ": keep one name (find -samefile HILL.REC shows the others) and ";
        refusal += command;
        refusal += " again\n";
        for (bool throughSymlink : {false, true}) {
            SCOPED_TRACE(throughSymlink ? "through a symbolic link" : "named directly");
            ScratchDir dir;
            layArchives();
            std::filesystem::create_directories("store");
            std::filesystem::rename("HILL.REC", "store/real.dat");
            std::filesystem::create_hard_link("store/real.dat",
                                              throughSymlink ? "store/linked.dat" : "HILL.REC");
            if (throughSymlink) {
                std::filesystem::create_symlink("store/linked.dat", "HILL.REC");
            }
            std::vector<std::string> arguments = change.arguments;
            arguments.emplace_back("--yes");

            CommandRun run = runTarnwick(arguments, dir);

            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_EQ(run.standardError, refusal);
            EXPECT_EQ(readWholeFile("store/real.dat"), hillArchive());
            EXPECT_EQ(std::filesystem::hard_link_count("store/real.dat"), 2U);
            EXPECT_TRUE(std::filesystem::equivalent("HILL.REC", "store/real.dat"));
            EXPECT_EQ(directoryEntries("."),
                      (Lines{"HILL.REC", "HILL.REC.bak", "OTHER.REC", "store"}));
        }
        ScratchDir dir;
        layArchives();
        PtySession session =
            startInPty(programPath("tarnwick"), change.arguments, dir.path.string());
        ASSERT_TRUE(waitForOutput(session, change.question));
        std::filesystem::create_hard_link("HILL.REC", "SECOND.REC");
        typeAtTerminal(session, "y");
        EXPECT_EQ(waitForExit(session), 1);
        close(session.master);
        EXPECT_TRUE(session.standardError.ends_with(refusal)) << session.standardError;
        EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive());
        EXPECT_TRUE(std::filesystem::equivalent("HILL.REC", "SECOND.REC"));
        EXPECT_EQ(directoryEntries("."),
                  (Lines{"HILL.REC", "HILL.REC.bak", "OTHER.REC", "SECOND.REC"}));
    }
}

}  // namespace
