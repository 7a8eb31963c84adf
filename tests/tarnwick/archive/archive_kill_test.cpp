// A kill at any moment of rename, merge, restore --backup or restore from an export (each
// killed at many moments of its work over an archive of 200,000 rounds): the archive is the
// old one or the new one, whole; a backup that has its name is the whole old archive; a
// restored file has its name only when it is whole; nothing else is left but a new file
// under a name of ours.
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/support/tarnwick_runs.h"

namespace {

using Names = std::vector<std::string>;

std::vector<StoredRound> manyRounds(std::size_t count, std::uint16_t firstYear) {
    std::vector<StoredRound> rounds;
    const char* names[] = {"JOE", "ANN", "BOB"};
    for (std::size_t k = 0; k < count; ++k) {
        StoredRound round =
            storedRoundOf(names[k % 3], static_cast<std::uint16_t>(firstYear + k / 5000),
                          static_cast<std::uint8_t>(1 + k / 400 % 12),
                          static_cast<std::uint8_t>(1 + k / 13 % 28));
        round.pin = static_cast<std::uint8_t>(k);
        rounds.push_back(round);
    }
    return rounds;
}

struct KillCase {
    std::vector<std::string> arguments;
    std::string result;  // the file that the command writes
};

// Lays the archive and what the commands read: a backup, another file of later rounds, an
// export of a smaller archive.
void layFiles(const Bytes& archive, const Bytes& backup, const Bytes& other, const Bytes& json) {
    writeWholeFile("HILL.REC", archive);
    writeWholeFile("HILL.REC.bak", backup);
    writeWholeFile("OTHER.REC", other);
    writeWholeFile("hill.json", json);
}

TEST(ArchiveKill, AKillAtAnyMomentLeavesTheOldArchiveOrTheNewOneWhole) {
    const Bytes archive = hillArchive(manyRounds(200000, 1990));
    const Bytes backup = hillArchive(manyRounds(1000, 1990));
    const Bytes other = hillArchive(manyRounds(50000, 2050));
    Bytes json;
    {
        ScratchDir dir;
        writeWholeFile("SMALL.REC", hillArchive(manyRounds(30000, 1990)));
        ASSERT_EQ(runTarnwick({"export", "SMALL", "--format", "json", "-o", "small.json"}, dir)
                      .exitStatus,
                  0);
        json = readWholeFile("small.json");
    }
    const KillCase cases[] = {
        {{"rename", "HILL", "ANN", "ANNE", "-y", "-q"}, "HILL.REC"},
        {{"merge", "HILL", "OTHER.REC", "-y", "-q"}, "HILL.REC"},
        {{"restore", "HILL", "--backup", "HILL.REC.bak", "-y", "-q"}, "HILL.REC"},
        {{"restore", "HILL", "hill.json", "-o", "NEW.REC", "-q"}, "NEW.REC"},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.arguments.front() + " " + c.arguments[2]);
        // The run that is not killed: what the command makes, and how long it takes.
        Bytes changed;
        std::chrono::microseconds took{};
        {
            ScratchDir dir;
            layFiles(archive, backup, other, json);
            const auto start = std::chrono::steady_clock::now();
            CommandRun run = runTarnwick(c.arguments, dir);
            took = std::chrono::duration_cast<std::chrono::microseconds>(
                std::chrono::steady_clock::now() - start);
            ASSERT_EQ(run.exitStatus, 0) << run.standardError;
            changed = readWholeFile(c.result);
        }
        const bool intoArchive = c.result == "HILL.REC";
        constexpr int moments = 12;
        for (int moment = 0; moment < moments; ++moment) {
            ScratchDir dir;
            layFiles(archive, backup, other, json);
            CommandProcess process =
                startCommand(programPath("tarnwick"), c.arguments, dir.path.string());
            std::this_thread::sleep_for(took * moment / moments);
            kill(process.pid, SIGKILL);
            finishCommand(process);

            const Names left = directoryEntries(".");
            if (intoArchive) {
                const Bytes now = readWholeFile("HILL.REC");
                EXPECT_TRUE(now == archive || now == changed) << "moment " << moment;
                EXPECT_EQ(readWholeFile("HILL.REC.bak"), backup);
                const bool backedUp =
                    std::find(left.begin(), left.end(), "HILL.REC.bak.1") != left.end();
                if (backedUp) {
                    EXPECT_EQ(readWholeFile("HILL.REC.bak.1"), archive) << "moment " << moment;
                } else {
                    EXPECT_EQ(now, archive) << "moment " << moment;
                }
            } else {
                EXPECT_EQ(readWholeFile("HILL.REC"), archive);
                if (std::find(left.begin(), left.end(), "NEW.REC") != left.end()) {
                    EXPECT_EQ(readWholeFile("NEW.REC"), changed) << "moment " << moment;
                }
            }
            // Besides them, only a new file under a name of ours, which the next
            // replacement of the same file removes (platform/replacement_file.h).
            for (const std::string& name : left) {
                const bool ours = name.starts_with(".") && name.find(".new-") != std::string::npos;
                EXPECT_TRUE(ours || name == "HILL.REC" || name == "HILL.REC.bak" ||
                            name == "HILL.REC.bak.1" || name == "OTHER.REC" ||
                            name == "hill.json" || name == "NEW.REC")
                    << name << " left at moment " << moment;
            }
        }
    }
}

}  // namespace
