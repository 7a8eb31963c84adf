// tarnwick remove end to end: a middle round, a range, the last round, ids, and numbers and
// ids mixed leave the archive minus exactly those records with the old file as the backup;
// an id names its round after the numbers moved; a linked archive changed where the link
// leads; the question on the terminal and what refuses it; bad numbers and unknown ids; an
// archive replaced or rewritten while the question waits; and every failure to write
// leaving the archive byte for byte as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <utility>

#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

const std::string header =
    "#  Date        Player     OUT    IN  Total  To par  Tee     Condition  Wind";

// Four rounds, each told apart by its name.
std::vector<StoredRound> fourRounds() {
    std::vector<StoredRound> rounds = hillRounds();
    StoredRound dee;
    dee.name = "DEE";
    dee.day = 9;
    rounds.push_back(dee);
    return rounds;
}

// The ids of the archive's rounds as list --ids shows them, by number (the id of round n at
// n - 1).
Lines idsOfRounds(const ScratchDir& dir) {
    CommandRun run = runTarnwick({"list", "HILL", "--ids"}, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    Lines ids;
    for (const std::string& line : textLines(run.standardOutput)) {
        if (!line.ends_with("Id")) {
            ids.push_back(line.substr(line.rfind(' ') + 1));
        }
    }
    return ids;
}

// Rounds are named by number, range or id ("@n" below stands for the id of round n), in any
// mix; each round named is removed once.
TEST(RemoveCommand, LeavesTheArchiveMinusExactlyTheNamedRoundsAndTheOldFileAsBackup) {
    struct Case {
        std::vector<std::string> rounds;
        std::vector<std::size_t> removed;
        std::string said;
    };
    const Case cases[] = {
        {{"2"}, {2}, "Removed 1 round"},
        {{"2-3"}, {2, 3}, "Removed 2 rounds"},
        {{"4"}, {4}, "Removed 1 round"},
        {{"4", "1"}, {1, 4}, "Removed 2 rounds"},
        {{"1-2", "2-3", "3"}, {1, 2, 3}, "Removed 3 rounds"},
        {{"1-4"}, {1, 2, 3, 4}, "Removed 4 rounds"},
        {{"@3"}, {3}, "Removed 1 round"},
        {{"@4", "@1"}, {1, 4}, "Removed 2 rounds"},
        {{"@2", "1", "@4"}, {1, 2, 4}, "Removed 3 rounds"},
        {{"3", "@3", "2-3"}, {2, 3}, "Removed 2 rounds"},
        {{"@1", "@1"}, {1}, "Removed 1 round"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.rounds));
        ScratchDir dir;
        Bytes archive = hillArchive(fourRounds());
        writeWholeFile("HILL.REC", archive);
        const Lines ids = idsOfRounds(dir);
        ASSERT_EQ(ids.size(), 4u);
        std::vector<std::string> arguments = {"remove", "hill", "--yes"};
        bool byId = false;
        for (const std::string& word : c.rounds) {
            byId = byId || word.starts_with("@");
            arguments.push_back(word.starts_with("@") ? ids.at(std::stoul(word.substr(1)) - 1)
                                                      : word);
        }

        CommandRun run = runTarnwick(arguments, dir);

        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(archive, c.removed));
        EXPECT_EQ(readWholeFile("HILL.REC.bak"), archive);
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "HILL.REC.bak"}));
        // The rounds and what was done are messages; remove has no data. Rounds named by
        // id are listed with their ids.
        EXPECT_EQ(run.standardOutput, "");
        Lines lines = textLines(run.standardError);
        ASSERT_EQ(lines.size(), c.removed.size() + 2);
        EXPECT_EQ(lines.front(), byId ? header + "    Id" : header);
        for (std::size_t k = 0; k < c.removed.size(); ++k) {
            EXPECT_TRUE(lines[k + 1].starts_with(std::to_string(c.removed[k]) + "  "));
            EXPECT_EQ(lines[k + 1].ends_with("  " + ids[c.removed[k] - 1]), byId) << lines[k + 1];
        }
        EXPECT_EQ(lines.back(), c.said + " from HILL.REC; the old file is kept as HILL.REC.bak");
    }
}

// The numbers move up after a remove, the ids stay: a round named by its id is the one
// that had it, where a number noted before would now name the round after it.
TEST(RemoveCommand, AnIdNamesItsRoundAfterAnotherRemoveMovedTheNumbers) {
    ScratchDir dir;
    Bytes archive = hillArchive(fourRounds());
    writeWholeFile("HILL.REC", archive);
    const Lines ids = idsOfRounds(dir);
    ASSERT_EQ(ids.size(), 4u);

    CommandRun first = runTarnwick({"remove", "HILL", "1", "--yes", "--quiet"}, dir);
    ASSERT_EQ(first.exitStatus, 0) << first.standardError;
    CommandRun second = runTarnwick({"remove", "HILL", ids[2], "--yes"}, dir);

    EXPECT_EQ(second.exitStatus, 0) << second.standardError;
    EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(archive, {1, 3}));
    EXPECT_EQ(
        textLines(second.standardError),
        (Lines{header + "    Id",
               "2  1999-12-31  BOB         27    27     54     -18  Pro     Dry        E 11    " +
                   ids[2],
               "Removed 1 round from HILL.REC; the old file is kept as HILL.REC.bak.1"}));
    EXPECT_EQ(idsOfRounds(dir), (Lines{ids[1], ids[3]}));
}

// Twelve rounds, numbered in their day.
std::vector<StoredRound> twelveRounds() {
    std::vector<StoredRound> rounds;
    for (std::uint8_t day = 1; day <= 12; ++day) {
        StoredRound round;
        round.day = day;
        rounds.push_back(round);
    }
    return rounds;
}

TEST(RemoveCommand, ARangeInsideAnotherRemovesEachRoundOnce) {
    ScratchDir dir;
    Bytes archive = hillArchive(twelveRounds());
    writeWholeFile("HILL.REC", archive);
    CommandRun run = runTarnwick({"remove", "HILL", "3-10", "5", "--yes"}, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(archive, {3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(run.standardOutput, "");
    Lines lines = textLines(run.standardError);
    ASSERT_EQ(lines.size(), 10u);
    EXPECT_EQ(lines.back(), "Removed 8 rounds from HILL.REC; the old file is kept as HILL.REC.bak");
}

// The archive's name is a link (to a link, in another directory): the file it leads to is
// the archive, and it is that file the remove replaces, keeping its mode; the links stay.
TEST(RemoveCommand, ALinkedArchiveIsChangedWhereTheLinkLeadsAndTheLinkStays) {
    ScratchDir dir;
    std::filesystem::create_directories("golf");
    std::filesystem::create_directories("store");
    Bytes archive = hillArchive(fourRounds());
    writeWholeFile("store/hill.rec", archive);
    ASSERT_EQ(chmod("store/hill.rec", 0640), 0);
    std::filesystem::create_symlink("../store/hill.rec", "store/current");
    std::filesystem::create_symlink("../store/current", "golf/HILL.REC");

    CommandRun run = runTarnwick({"remove", "golf/HILL", "2", "--yes"}, dir);

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    ASSERT_FALSE(run.standardError.empty());
    EXPECT_EQ(textLines(run.standardError).back(),
              "Removed 1 round from golf/HILL.REC; the old file is kept as golf/HILL.REC.bak");
    EXPECT_EQ(readWholeFile("store/hill.rec"), withoutRounds(archive, {2}));
    EXPECT_EQ(readWholeFile("golf/HILL.REC.bak"), archive);
    EXPECT_TRUE(std::filesystem::is_symlink("golf/HILL.REC"));
    EXPECT_EQ(std::filesystem::read_symlink("golf/HILL.REC"), "../store/current");
    EXPECT_TRUE(std::filesystem::is_symlink("store/current"));
    struct stat status {};
    ASSERT_EQ(stat("store/hill.rec", &status), 0);
    EXPECT_EQ(status.st_mode & 07777, 0640u);
    EXPECT_EQ(directoryEntries("golf"), (Lines{"HILL.REC", "HILL.REC.bak"}));
    EXPECT_EQ(directoryEntries("store"), (Lines{"current", "hill.rec"}));
}

// The question takes one key, as CARDBOOK's and yesno's do: y or n in either case, shown
// after it; every other key (Enter, a letter, a cursor key) is ignored.
TEST(RemoveCommand, ListsTheRoundsAndAsksOnTheTerminalForOneKeyLeavingItsModeAsItWas) {
    struct Case {
        std::string ignored;  // typed first
        std::string answer;
        bool yes;
    };
    const Case cases[] = {
        {"", "y", true},  {"", "Y", true},    {"", "n", false},
        {"", "N", false}, {"\r", "n", false}, {"x\r\x1b[A", "y", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.ignored + c.answer));
        ScratchDir dir;
        Bytes archive = hillArchive();
        writeWholeFile("HILL.REC", archive);
        PtySession session =
            startInPty(programPath("tarnwick"), {"remove", "HILL", "2"}, dir.path.string());
        ASSERT_TRUE(waitForOutput(session, "Remove 1 round from HILL.REC (y/n)?"));
        if (!c.ignored.empty()) {
            typeAtTerminal(session, c.ignored);
            EXPECT_FALSE(waitForOutput(session, "(y/n)? ", std::chrono::milliseconds(300)));
            EXPECT_TRUE(stillRunning(session));
        }
        typeAtTerminal(session, c.answer);
        int exitStatus = waitForExit(session);
        EXPECT_TRUE(sameMode(currentMode(session), session.modeAtStart));
        close(session.master);

        // The rounds go to standard error, the question to the terminal.
        Lines lines = outputLines(session);
        ASSERT_GE(lines.size(), 1u);
        EXPECT_EQ(lines[0], "Remove 1 round from HILL.REC (y/n)? " + c.answer);
        const std::string listing =
            header + "\n" +
            "2  1992-03-01  ANN         45    45     90     +18  Womens  Wet        W 25\n";
        if (c.yes) {
            EXPECT_EQ(exitStatus, 0) << session.standardError;
            EXPECT_EQ(session.standardError,
                      listing +
                          "Removed 1 round from HILL.REC; the old file is kept as "
                          "HILL.REC.bak\n");
            EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(archive, {2}));
            EXPECT_EQ(readWholeFile("HILL.REC.bak"), archive);
        } else {
            EXPECT_EQ(exitStatus, 1);
            EXPECT_EQ(session.standardError, listing + "tarnwick: remove: nothing removed\n");
            EXPECT_EQ(readWholeFile("HILL.REC"), archive);
            EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC"}));
        }
    }
}

TEST(RemoveCommand, RefusesBadNumbersAndAMissingTerminalChangingNothing) {
    struct Case {
        std::vector<std::string> arguments;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {{"remove", "HILL", "2"},
         1,
         "tarnwick: remove: there is no terminal to ask on; give --yes to remove without "
         "asking\n"},
        {{"remove", "HILL", "--yes", "x"},
         1,
         "tarnwick: remove: 'x' is not a round number, a range such as 17-18 or a round "
         "id\n"},
        {{"remove", "HILL", "--yes", "0"},
         1,
         "tarnwick: remove: '0': rounds are numbered from 1\n"},
        {{"remove", "HILL", "-y", "2", "4"},
         1,
         "tarnwick: remove: there is no round 4: HILL.REC holds 3 rounds\n"},
        {{"remove", "HILL", "-y", "2-9"},
         1,
         "tarnwick: remove: there is no round 9: HILL.REC holds 3 rounds\n"},
        {{"remove", "HILL", "--yes"},
         1,
         "tarnwick: remove: ROUND is missing (see tarnwick remove --help)\n"},
        {{"remove", "HILL", "-y", "1", "19930101bbbbb", "3"},
         1,
         "tarnwick: remove: HILL.REC holds no round with the id 19930101bbbbb (list --ids "
         "shows the ids)\n"},
        {{"remove", "HILL", "-y", "19930704RHGRN", "19930704rhgrn-2"},
         1,
         "tarnwick: remove: HILL.REC holds no round with the id 19930704rhgrn-2 (list --ids "
         "shows the ids)\n"},
        {{"remove", "MOOR", "--yes", "1"},
         1,
         "tarnwick: no records file MOOR.REC for the course MOOR\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.arguments));
        ScratchDir dir;
        Bytes archive = hillArchive();
        writeWholeFile("HILL.REC", archive);
        CommandRun run = runTarnwick(c.arguments, dir, "y\n");
        EXPECT_EQ(run.exitStatus, c.exitCode);
        EXPECT_EQ(run.standardError, c.message);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(readWholeFile("HILL.REC"), archive);
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC"}));
    }
}

TEST(RemoveCommand, RefusesAnArchiveThatEndsInAnIncompleteRecord) {
    ScratchDir dir;
    Bytes torn = cutShort(hillArchive(), 3);
    writeWholeFile("HILL.REC", torn);
    CommandRun run = runTarnwick({"remove", "HILL", "--yes", "1"}, dir);
    EXPECT_EQ(run.exitStatus, 200);
    EXPECT_EQ(run.standardError,
              "tarnwick: error 200 reading HILL.REC: incomplete round record at offset 114 (34 "
              "of 37 bytes); to cut it off, run tarnwick repair HILL\n");
    EXPECT_EQ(readWholeFile("HILL.REC"), torn);
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC"}));
}

// Asks to remove round 1 of the archive in a pseudo-terminal, makes the change while the
// question waits, answers y, and returns the exit status and standard error.
std::pair<int, std::string> removeFirstRoundAfter(const ScratchDir& dir,
                                                  const std::function<void()>& change) {
    PtySession session =
        startInPty(programPath("tarnwick"), {"remove", "HILL", "1"}, dir.path.string());
    EXPECT_TRUE(waitForOutput(session, "(y/n)?"));
    change();
    typeAtTerminal(session, "y");
    int exitStatus = waitForExit(session);
    close(session.master);
    return {exitStatus, session.standardError};
}

// Another program puts a new archive in the old one's place while the question waits: the
// numbers listed may mean other rounds there, so nothing is removed.
TEST(RemoveCommand, RefusesWhenTheArchiveWasReplacedWhileTheQuestionWaited) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    Bytes replacement = hillArchive(fourRounds());
    auto [exitStatus, error] = removeFirstRoundAfter(dir, [&] {
        writeWholeFile("HILL.REC.new", replacement);
        std::filesystem::rename("HILL.REC.new", "HILL.REC");
    });
    EXPECT_EQ(exitStatus, 1);
    EXPECT_EQ(error,
              header + "\n" +
                  "1  1993-07-04  JOE         36    36     72       E  Mens    Normal     W 5\n"
                  "tarnwick: remove: HILL.REC was changed by another program meanwhile; nothing "
                  "removed (list it again)\n");
    EXPECT_EQ(readWholeFile("HILL.REC"), replacement);
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC"}));
}

// Another program rewrites the archive in place while the question waits (the same file,
// as a copy of a backup over it leaves it): under the numbers listed it may hold other
// rounds, so nothing is removed.
TEST(RemoveCommand, RefusesWhenTheArchiveWasRewrittenInPlaceWhileTheQuestionWaited) {
    std::vector<StoredRound> otherFirst = hillRounds();
    otherFirst[0].pin = 9;
    std::vector<StoredRound> oneMoreFirst = hillRounds();
    oneMoreFirst.insert(oneMoreFirst.begin(), fourRounds().back());
    const Bytes rewrites[] = {
        hillArchive(otherFirst),
        hillArchive(oneMoreFirst),
        recordsFileBytes("Hill Links", standardPars(), hillRounds()),
    };
    for (const Bytes& rewritten : rewrites) {
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        auto [exitStatus, error] =
            removeFirstRoundAfter(dir, [&] { writeWholeFile("HILL.REC", rewritten); });
        EXPECT_EQ(exitStatus, 1);
        EXPECT_TRUE(error.ends_with(
            "\n1  1993-07-04  JOE         36    36     72       E  Mens    Normal     W 5\n"
            "tarnwick: remove: HILL.REC was changed by another program meanwhile; nothing "
            "removed (list it again)\n"))
            << error;
        EXPECT_EQ(readWholeFile("HILL.REC"), rewritten);
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC"}));
    }
}

// Rounds appended while the question waits, as CARDBOOK's import appends them, are kept.
TEST(RemoveCommand, KeepsTheRoundsAppendedWhileTheQuestionWaited) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    Bytes grown = hillArchive(fourRounds());
    auto [exitStatus, error] =
        removeFirstRoundAfter(dir, [&] { writeWholeFile("HILL.REC", grown); });
    EXPECT_EQ(exitStatus, 0) << error;
    EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(grown, {1}));
    EXPECT_EQ(readWholeFile("HILL.REC.bak"), grown);
}

// No lock is held while the question waits: another run (CARDBOOK's import) takes the
// archive's exclusive lock at once, and the rounds it appends are kept.
TEST(RemoveCommand, HoldsNoLockWhileTheQuestionWaits) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    Bytes grown = hillArchive(fourRounds());
    bool lockedAtOnce = false;
    auto [exitStatus, error] = removeFirstRoundAfter(dir, [&] {
        int descriptor = open("HILL.REC", O_RDWR | O_CLOEXEC);
        lockedAtOnce = flock(descriptor, LOCK_EX | LOCK_NB) == 0;
        writeWholeFile("HILL.REC", grown);
        close(descriptor);
    });
    EXPECT_TRUE(lockedAtOnce);
    EXPECT_EQ(exitStatus, 0) << error;
    EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(grown, {1}));
}

// Half a record appended while the question waits (a run that crashed in the middle of
// its append) is no round to keep or to cut: the remove stops as for any torn archive,
// before the backup, and the archive stays as it is.
TEST(RemoveCommand, AnArchiveTornWhileTheQuestionWaitedIsNotCut) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    Bytes torn = cutShort(hillArchive(fourRounds()), 20);
    auto [exitStatus, error] =
        removeFirstRoundAfter(dir, [&] { writeWholeFile("HILL.REC", torn); });
    EXPECT_EQ(exitStatus, 200);
    EXPECT_TRUE(
        error.ends_with("tarnwick: error 200 reading HILL.REC: incomplete round record "
                        "at offset 151 (17 of 37 bytes); to cut it off, run tarnwick repair "
                        "HILL\n"))
        << error;
    EXPECT_EQ(readWholeFile("HILL.REC"), torn);
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC"}));
}

// A copy of the archive put in its place while the question waits holds the same bytes,
// but is another file, which another program may change: nothing is removed from it.
TEST(RemoveCommand, RefusesWhenAnIdenticalCopyTookTheArchivesPlaceMeanwhile) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    auto [exitStatus, error] = removeFirstRoundAfter(dir, [&] {
        writeWholeFile("HILL.REC.copy", hillArchive());
        std::filesystem::rename("HILL.REC.copy", "HILL.REC");
    });
    EXPECT_EQ(exitStatus, 1);
    EXPECT_TRUE(
        error.ends_with("was changed by another program meanwhile; nothing removed "
                        "(list it again)\n"))
        << error;
    EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive());
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC"}));
}

}  // namespace
