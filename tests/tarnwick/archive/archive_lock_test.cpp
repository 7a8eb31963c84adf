// tarnwick beside CARDBOOK on one archive: each waits for the lock the other holds, a
// remove or a repair racing a real import loses no stored round and no accepted one, and
// the import never appends to an archive that a remove has just replaced.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <random>
#include <thread>

#include "tests/support/held_lock.h"
#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

const std::string joeQuestion = "Add JOE's round (36+36=72) to stats for Hill Downs (y/n)?";
const std::string allPlayersQuestion = "Include rounds for all players in stats printout (y/n)?";
const std::string waitingLine =
    "tarnwick: another program is using HILL.REC; waiting for it to finish\n";

// JOE's round as the import stores it, whatever the date of the day the test runs.
bool endsWithJoesImportedRound(const Bytes& archive) {
    if (archive.size() < 40 + 37) {
        return false;
    }
    Bytes stored(archive.end() - 37, archive.end());
    Bytes wanted = storedRoundBytes(StoredRound{
        .name = "JOE", .condition = 1, .windDirection = 400, .windSpeed = 14, .pin = 2});
    std::copy(stored.begin() + 8, stored.begin() + 12, wanted.begin() + 8);
    return stored == wanted;
}

// Answers the import's question and starts tarnwick as close together as a race can be,
// in either order: the command first when the draw is negative, by so many microseconds.
CommandProcess answerAndStart(PtySession& import, const std::vector<std::string>& arguments,
                              const ScratchDir& dir, int microseconds) {
    auto pause = std::chrono::microseconds(std::abs(microseconds));
    if (microseconds < 0) {
        CommandProcess process =
            startCommand(programPath("tarnwick"), arguments, dir.path.string());
        std::this_thread::sleep_for(pause);
        typeAtTerminal(import, "y");
        return process;
    }
    typeAtTerminal(import, "y");
    std::this_thread::sleep_for(pause);
    return startCommand(programPath("tarnwick"), arguments, dir.path.string());
}

int drawDelay(std::mt19937& random) {
    return static_cast<int>(random() % 40000) - 20000;
}

// The course with JOE's results beside the archive, and CARDBOOK started on it and waiting
// at its question whether to add JOE's round.
PtySession importAtItsQuestion(const ScratchDir& dir, const Bytes& archive) {
    writeWholeFile("HILL.H18", Bytes{});
    writeWholeFile("HILL.RES", resultsFileBytes(ResultsFileContent{.players = {ResultsPlayer{}}}));
    writeWholeFile("HILL.REC", archive);
    PtySession import = startInPty(programPath("CARDBOOK"), {"HILL"}, dir.path.string());
    EXPECT_TRUE(waitForOutput(import, joeQuestion));
    return import;
}

TEST(ArchiveLock, EverySubcommandWaitsForTheLockAndSaysSoOnce) {
    const std::vector<std::vector<std::string>> commands = {
        {"list", "HILL"},
        {"check", "HILL"},
        {"export", "HILL"},
        {"repair", "HILL"},
        {"remove", "HILL", "2", "--yes"},
    };
    for (const std::vector<std::string>& command : commands) {
        SCOPED_TRACE(command.front());
        ScratchDir dir;
        Bytes archive = hillArchive();
        writeWholeFile("HILL.REC", archive);
        HeldLock lock("HILL.REC");
        CommandProcess process = startCommand(programPath("tarnwick"), command, dir.path.string());
        ASSERT_TRUE(waitForStandardError(process, waitingLine));
        // What the holder of the lock appends is there when the waiting command reads.
        Bytes grown = hillArchive(hillRounds());
        grown.insert(grown.end(), archive.begin() + 40, archive.begin() + 77);
        writeWholeFile("HILL.REC", grown);
        lock.release();
        CommandRun run = finishCommand(process);
        EXPECT_EQ(run.exitStatus, 0);
        // Said once, before the messages of repair and remove.
        EXPECT_TRUE(run.standardError.starts_with(waitingLine)) << run.standardError;
        EXPECT_EQ(run.standardError.find(waitingLine, 1), std::string::npos);
        const bool saysItAll = command.front() == "repair" || command.front() == "remove";
        Lines lines = textLines(saysItAll ? run.standardError : run.standardOutput);
        if (command.front() == "remove") {
            EXPECT_EQ(readWholeFile("HILL.REC"), withoutRounds(grown, {2}));
        } else {
            EXPECT_EQ(readWholeFile("HILL.REC"), grown);
        }
        if (command.front() == "list" || command.front() == "export") {
            EXPECT_EQ(lines.size(), 5u) << "a header and the four rounds";
        } else if (command.front() == "check" || command.front() == "repair") {
            EXPECT_EQ(lines.back(), "HILL.REC: 4 rounds, no faults");
        }
    }
}

// Whichever goes first, the archive ends with the rounds that were not removed and the
// accepted round once.
TEST(ArchiveLock, ARemoveRacingAnImportLosesNothing) {
    std::mt19937 random(16);
    for (int race = 0; race < 24; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        ScratchDir dir;
        Bytes archive = hillArchive();
        PtySession import = importAtItsQuestion(dir, archive);
        CommandProcess process =
            answerAndStart(import, {"remove", "HILL", "2", "--yes"}, dir, drawDelay(random));
        CommandRun remove = finishCommand(process);
        ASSERT_TRUE(waitForOutput(import, allPlayersQuestion));
        typeAtTerminal(import, "y");
        EXPECT_EQ(waitForExit(import), 0) << import.standardError;
        close(import.master);
        EXPECT_EQ(remove.exitStatus, 0) << remove.standardError;

        Bytes after = readWholeFile("HILL.REC");
        Bytes kept = withoutRounds(archive, {2});
        ASSERT_EQ(after.size(), kept.size() + 37);
        EXPECT_TRUE(std::equal(kept.begin(), kept.end(), after.begin()));
        EXPECT_TRUE(endsWithJoesImportedRound(after));
    }
}

// The archive is torn while the import waits at its question, as a crashed writer leaves
// it. Either the repair cuts it first and the import appends after it, or the import finds
// it torn under the lock and stops without appending; no stored round is ever lost and no
// record is ever misplaced.
TEST(ArchiveLock, ARepairRacingAnImportLosesNothing) {
    std::mt19937 random(17);
    for (int race = 0; race < 24; ++race) {
        SCOPED_TRACE("race " + std::to_string(race));
        ScratchDir dir;
        Bytes archive = hillArchive();
        PtySession import = importAtItsQuestion(dir, archive);
        Bytes torn = archive;
        torn.insert(torn.end(), 11, 0x5A);
        writeWholeFile("HILL.REC", torn);
        CommandProcess process = answerAndStart(import, {"repair", "HILL"}, dir, drawDelay(random));
        CommandRun repair = finishCommand(process);
        if (waitForOutput(import, allPlayersQuestion)) {
            typeAtTerminal(import, "y");
        }
        int imported = waitForExit(import);
        close(import.master);
        EXPECT_EQ(repair.exitStatus, 0) << repair.standardError;
        EXPECT_EQ(readWholeFile("HILL.REC.bak"), torn);

        Bytes after = readWholeFile("HILL.REC");

        if (imported == 0) {
            ASSERT_EQ(after.size(), archive.size() + 37);
            EXPECT_TRUE(std::equal(archive.begin(), archive.end(), after.begin()));
            EXPECT_TRUE(endsWithJoesImportedRound(after));
        } else {
            EXPECT_EQ(imported, 200) << import.standardError;
            EXPECT_EQ(after, archive);
        }
    }
}

}  // namespace
