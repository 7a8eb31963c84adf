// The records archive through the ordinary mishaps of a player's machine, with the real
// CARDBOOK in a pseudo-terminal: course names with a directory part or in another letter
// case, two runs at once, a file-size limit, a damaged archive, links and special files in
// the reports' places, and a kill while the reports are written. In every case the archive
// only ever grows by whole records, and every other file of the player stays as it was.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <iterator>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/held_lock.h"
#include "tests/support/hill_course.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/simulated_clock.h"
#include "tests/support/text_lines.h"

namespace {

using Names = std::vector<std::string>;

const std::string allPlayersQuestion = "Include rounds for all players in stats printout (y/n)?";
const std::string joeQuestion = "Add JOE's round (36+36=72) to stats for Hill Downs (y/n)?";
const std::string waitingLine = "Another run is using HILL.REC; waiting for it to finish...";

bool startsWith(const Bytes& bytes, const Bytes& prefix) {
    return bytes.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), bytes.begin());
}

std::size_t occurrences(const std::string& text, const std::string& part) {
    std::size_t count = 0;
    for (std::size_t at = text.find(part); at != std::string::npos;
         at = text.find(part, at + part.size())) {
        ++count;
    }
    return count;
}

// JOE's round as the import stores it: the record bytes but its date (offsets 8 to 11),
// which is the day the test runs.
bool isJoesImportedRound(const Bytes& archive, std::size_t offset) {
    Bytes stored(archive.begin() + static_cast<long>(offset),
                 archive.begin() + static_cast<long>(offset + 37));
    StoredRound expected{
        .name = "JOE", .condition = 1, .windDirection = 400, .windSpeed = 14, .pin = 2};
    Bytes wanted = storedRoundBytes(expected);
    std::copy(stored.begin() + 8, stored.begin() + 12, wanted.begin() + 8);
    return stored == wanted;
}

std::vector<std::pair<std::string, std::string>> answers(bool withResults, const char* answer) {
    if (withResults) {
        return {{joeQuestion, answer}, {allPlayersQuestion, "y"}};
    }
    return {{allPlayersQuestion, "y"}};
}

void appendBytes(const std::string& name, const Bytes& bytes) {
    Bytes all = readWholeFile(name);
    all.insert(all.end(), bytes.begin(), bytes.end());
    writeWholeFile(name, all);
}

}  // namespace

// --- Course names -------------------------------------------------------------------

TEST(ArchiveSafety, ACourseNameWithADirectoryPartKeepsEveryFileOfTheCourseThere) {
    ScratchDir scratch;
    const std::string golf = (scratch.path / "golf").string();
    struct Form {
        const char* description;
        std::string workingDirectory;
        std::string course;
    };
    const Form forms[] = {
        {"./HILL in the course's directory", golf, "./HILL"},
        {"golf/HILL from the parent", scratch.path.string(), "golf/HILL"},
        {"an absolute path from elsewhere", (scratch.path / "elsewhere").string(), golf + "/HILL"},
    };
    for (const Form& form : forms) {
        for (bool withResults : {true, false}) {
            for (const char* answer : {"y", "n"}) {
                SCOPED_TRACE(std::string(form.description) + (withResults ? ", results " : ", ") +
                             answer);
                std::filesystem::remove_all(golf);
                std::filesystem::create_directories(form.workingDirectory);
                Bytes archive = layHillCourse(golf, withResults);
                Names before = directoryEntries(form.workingDirectory);

                PtyRun run = runInPty(programPath("CARDBOOK"), {form.course}, form.workingDirectory,
                                      answers(withResults, answer));

                EXPECT_EQ(run.exitStatus, 0) << run.standardError;
                Bytes after = readWholeFile(golf + "/HILL.REC");
                ASSERT_TRUE(startsWith(after, archive)) << "the stored rounds are kept";
                bool added = withResults && std::string(answer) == "y";
                ASSERT_EQ(after.size(), archive.size() + (added ? 37 : 0));
                if (added) {
                    EXPECT_TRUE(isJoesImportedRound(after, archive.size()));
                }
                for (const char* report : {"HILL.R", "HILL.H", "HILL.s"}) {
                    EXPECT_TRUE(std::filesystem::is_regular_file(golf + "/" + report)) << report;
                }
                if (form.workingDirectory != golf) {
                    EXPECT_EQ(directoryEntries(form.workingDirectory), before)
                        << "nothing lands here";
                }
            }
        }
    }
}

TEST(ArchiveSafety, TheCoursesListedAreThoseOfTheNamedDirectory) {
    ScratchDir scratch;
    writeWholeFile("HERE.H18", Bytes{});
    std::filesystem::create_directories("golf");
    std::filesystem::create_directories("empty");
    writeWholeFile("golf/RIVER.H18", Bytes{});
    writeWholeFile("golf/MEADOW.H18", Bytes{});

    PtyRun listed = runInPty(programPath("CARDBOOK"), {"golf/hill"}, scratch.path.string());
    EXPECT_EQ(listed.exitStatus, 1);
    EXPECT_NE(std::find(listed.lines.begin(), listed.lines.end(),
                        "Couldn't find GOLF/HILL.RES!  Valid courses are:"),
              listed.lines.end());
    EXPECT_EQ(std::vector<std::string>(listed.lines.end() - 2, listed.lines.end()),
              (std::vector<std::string>{"   MEADOW", "   RIVER"}));

    for (const char* course : {"empty/HILL", "nowhere/HILL"}) {
        PtyRun none = runInPty(programPath("CARDBOOK"), {course}, scratch.path.string());
        EXPECT_EQ(none.exitStatus, 1) << course;
        EXPECT_EQ(none.lines.back(), "There are no valid courses present in this directory!");
    }
}

TEST(ArchiveSafety, ACourseNameInAnotherCaseMakesNoSecondFileOfAnyExtension) {
    ScratchDir scratch;
    Bytes archive = layHillCourse(scratch.path, true);
    for (const char* report : {"HILL.R", "HILL.H", "HILL.s"}) {
        writeWholeFile(report, std::string("an earlier report\r\n"));
    }
    Names before = directoryEntries(scratch.path);

    PtyRun run =
        runInPty(programPath("CARDBOOK"), {"hill"}, scratch.path.string(), answers(true, "y"));

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(directoryEntries(scratch.path), before);
    Bytes after = readWholeFile("HILL.REC");
    EXPECT_EQ(after.size(), archive.size() + 37);
    for (const char* report : {"HILL.R", "HILL.H", "HILL.s"}) {
        EXPECT_NE(readWholeText(report), "an earlier report\r\n") << report;
    }

    // A course without an archive yet gets one under the name as typed.
    std::filesystem::remove("HILL.REC");
    PtyRun created =
        runInPty(programPath("CARDBOOK"), {"hill"}, scratch.path.string(), answers(true, "y"));
    EXPECT_EQ(created.exitStatus, 0) << created.standardError;
    EXPECT_TRUE(std::filesystem::exists("hill.REC"));
    EXPECT_EQ(readWholeFile("hill.REC").size(), 40u + 37u);
}

// --- Two runs at once ------------------------------------------------------------------

// Both runs are at their question at the same time, are answered together and append
// together: with and without an archive to start from, every accepted round is stored once
// and the header is whole.
TEST(ArchiveSafety, SimultaneousImportsStoreEveryAcceptedRoundExactlyOnce) {
    constexpr int pairs = 24;
    for (int pair = 0; pair < pairs; ++pair) {
        SCOPED_TRACE("pair " + std::to_string(pair));
        ScratchDir scratch;
        Bytes archive = layHillCourse(scratch.path, true);
        bool fromScratch = pair % 2 == 1;
        Bytes header = recordsFileBytes("Hill Downs", standardPars(), {});
        if (fromScratch) {
            std::filesystem::remove("HILL.REC");
            archive = header;
        }
        PtySession first = startInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string());
        PtySession second = startInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string());
        ASSERT_TRUE(waitForOutput(first, joeQuestion));
        ASSERT_TRUE(waitForOutput(second, joeQuestion));
        typeAtTerminal(first, "y");
        typeAtTerminal(second, "y");
        ASSERT_TRUE(waitForOutput(first, allPlayersQuestion));
        ASSERT_TRUE(waitForOutput(second, allPlayersQuestion));
        typeAtTerminal(first, "y");
        typeAtTerminal(second, "y");
        EXPECT_EQ(waitForExit(first), 0) << first.standardError;
        EXPECT_EQ(waitForExit(second), 0) << second.standardError;
        close(first.master);
        close(second.master);

        Bytes after = readWholeFile("HILL.REC");
        ASSERT_EQ(after.size(), archive.size() + 2 * 37);
        EXPECT_TRUE(startsWith(after, archive)) << "the header and the stored rounds are kept";
        EXPECT_TRUE(isJoesImportedRound(after, archive.size()));
        EXPECT_TRUE(isJoesImportedRound(after, archive.size() + 37));
    }
}

// The run that holds the lock appends a round meanwhile: the waiting import says so once
// and appends after it, at the archive's length under the lock.
TEST(ArchiveSafety, AnImportWaitsForTheLockAndAppendsAfterTheRunThatHeldIt) {
    ScratchDir scratch;
    Bytes archive = layHillCourse(scratch.path, true);
    Bytes otherRound = storedRoundBytes(StoredRound{.name = "OTHER", .scores = allHoles(4)});
    HeldLock lock("HILL.REC");

    PtySession session = startInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string());
    ASSERT_TRUE(waitForOutput(session, joeQuestion));
    typeAtTerminal(session, "y");
    ASSERT_TRUE(waitForOutput(session, waitingLine));
    appendBytes("HILL.REC", otherRound);
    lock.release();
    ASSERT_TRUE(waitForOutput(session, allPlayersQuestion));
    typeAtTerminal(session, "y");
    EXPECT_EQ(waitForExit(session), 0) << session.standardError;
    close(session.master);

    EXPECT_EQ(occurrences(session.output, waitingLine), 1u);
    Bytes after = readWholeFile("HILL.REC");
    ASSERT_EQ(after.size(), archive.size() + 2 * 37);
    Bytes expectedStart = archive;
    expectedStart.insert(expectedStart.end(), otherRound.begin(), otherRound.end());
    EXPECT_TRUE(startsWith(after, expectedStart));
    EXPECT_TRUE(isJoesImportedRound(after, archive.size() + 37));
    EXPECT_TRUE(contains(readWholeText("HILL.s"), "Totals for 5 Rounds"));
}

// An archive renamed over the old one while the import waits for the lock (as the archive
// tool rewrites it) is the one the import appends to; the old file gets nothing.
TEST(ArchiveSafety, AnImportWaitingForTheLockAppendsToTheArchiveThatReplacedTheOld) {
    ScratchDir scratch;
    Bytes archive = layHillCourse(scratch.path, true);
    Bytes replacement = recordsFileBytes("Hill Downs", standardPars(), {hillRounds()[1]});
    int oldFile = open("HILL.REC", O_RDONLY | O_CLOEXEC);
    ASSERT_GE(oldFile, 0);
    HeldLock lock("HILL.REC");

    PtySession session = startInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string());
    ASSERT_TRUE(waitForOutput(session, joeQuestion));
    typeAtTerminal(session, "y");
    ASSERT_TRUE(waitForOutput(session, waitingLine));
    writeWholeFile("HILL.REC.new", replacement);
    std::filesystem::rename("HILL.REC.new", "HILL.REC");
    lock.release();
    ASSERT_TRUE(waitForOutput(session, allPlayersQuestion));
    typeAtTerminal(session, "y");
    EXPECT_EQ(waitForExit(session), 0) << session.standardError;
    close(session.master);

    Bytes after = readWholeFile("HILL.REC");
    ASSERT_EQ(after.size(), replacement.size() + 37);
    EXPECT_TRUE(startsWith(after, replacement));
    EXPECT_TRUE(isJoesImportedRound(after, replacement.size()));
    struct stat status {};
    ASSERT_EQ(fstat(oldFile, &status), 0);
    EXPECT_EQ(static_cast<std::size_t>(status.st_size), archive.size());
    close(oldFile);
}

// The walk takes its shared lock once the player question is answered, and reads the
// archive as it is then, the round another run appended meanwhile included.
TEST(ArchiveSafety, TheWalkWaitsForAnAppendAndReadsItWhole) {
    ScratchDir scratch;
    layHillCourse(scratch.path, false);
    HeldLock lock("HILL.REC");

    PtySession session = startInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string());
    ASSERT_TRUE(waitForOutput(session, allPlayersQuestion));
    typeAtTerminal(session, "y");
    ASSERT_TRUE(waitForOutput(session, waitingLine));
    appendBytes("HILL.REC", storedRoundBytes(StoredRound{.name = "OTHER"}));
    lock.release();
    EXPECT_EQ(waitForExit(session), 0) << session.standardError;
    close(session.master);

    EXPECT_TRUE(contains(readWholeText("HILL.s"), "Totals for 4 Rounds"));
}

// --- Writes that fail ------------------------------------------------------------------

// The archive of 4,073 bytes under a limit of 4 KiB: the append's write is cut short after
// 23 bytes and the next one is refused. Nothing of the round stays, the run stops with the
// error, and the terminal is as it was.
TEST(ArchiveSafety, AFileSizeLimitCutsNoRecordIntoTheArchive) {
    ScratchDir scratch;
    writeWholeFile("HILL.H18", Bytes{});
    writeWholeFile("HILL.RES", joeResults());
    Bytes archive = recordsFileBytes("Hill Downs", standardPars(),
                                     std::vector<StoredRound>(109, StoredRound{}));
    ASSERT_EQ(archive.size(), 4073u);
    writeWholeFile("HILL.REC", archive);

    PtySession session =
        startInPty("/bin/bash", {"-c", "ulimit -f 4 && exec " + programPath("CARDBOOK") + " HILL"},
                   scratch.path.string());
    ASSERT_TRUE(waitForOutput(session, joeQuestion));
    typeAtTerminal(session, "y");
    int exitStatus = waitForExit(session);
    bool restored = sameMode(currentMode(session), session.modeAtStart);
    close(session.master);

    EXPECT_EQ(exitStatus, EFBIG) << session.standardError;
    EXPECT_TRUE(contains(session.standardError, "writing HILL.REC")) << session.standardError;
    EXPECT_TRUE(restored);
    EXPECT_EQ(readWholeFile("HILL.REC"), archive);
}

// --- A damaged archive -----------------------------------------------------------------

// A length that is not a header and whole records stops the import before its question,
// naming the offset of the incomplete header or record; the archive is not touched.
TEST(ArchiveSafety, ADamagedArchiveStopsTheImportBeforeAnyQuestion) {
    Bytes whole = hillArchive();  // 151 bytes
    struct Case {
        std::size_t length;
        const char* named;
    };
    const Case cases[] = {
        {1, "incomplete header at offset 0 (1 of 40 bytes)"},
        {39, "incomplete header at offset 0 (39 of 40 bytes)"},
        {40 + 37 * 2 + 1, "incomplete round record at offset 114 (1 of 37 bytes)"},
        {40 + 37 * 2 + 17, "incomplete round record at offset 114 (17 of 37 bytes)"},
        {40 + 37 * 2 + 36, "incomplete round record at offset 114 (36 of 37 bytes)"},
        {40 + 37 * 3 + 5, "incomplete round record at offset 151 (5 of 37 bytes)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.length);
        ScratchDir scratch;
        layHillCourse(scratch.path, true);
        Bytes damaged = whole;
        damaged.resize(c.length, 0x55);
        writeWholeFile("HILL.REC", damaged);

        PtyRun run =
            runInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string(), answers(true, "y"));

        EXPECT_EQ(run.exitStatus, 200);
        EXPECT_TRUE(contains(run.standardError, "reading HILL.REC: " + std::string(c.named)))
            << run.standardError;
        for (const std::string& line : run.lines) {
            EXPECT_FALSE(contains(line, "(y/n)?")) << line;
        }
        EXPECT_EQ(readWholeFile("HILL.REC"), damaged);
    }
}

// An empty archive, left by a crash between its create and its first write or made with
// touch, counts as missing: it gets the header with the rounds.
TEST(ArchiveSafety, AnEmptyArchiveGetsItsHeaderWithTheRounds) {
    ScratchDir scratch;
    layHillCourse(scratch.path, true);
    writeWholeFile("HILL.REC", Bytes{});

    PtyRun run =
        runInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string(), answers(true, "y"));

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    Bytes after = readWholeFile("HILL.REC");
    ASSERT_EQ(after.size(), 40u + 37u);
    EXPECT_TRUE(startsWith(after, recordsFileBytes("Hill Downs", standardPars(), {})));
    EXPECT_TRUE(isJoesImportedRound(after, 40));
}

// A FIFO or a socket in the archive's place (made by mistake, or by another user of a
// shared folder) is no archive: the run stops at once with what stands there, before its
// first question, and leaves it as it is, with or without results to import.
TEST(ArchiveSafety, AFifoOrASocketInTheArchivesPlaceStopsTheRunAtOnceBeforeAnyQuestion) {
    for (SpecialEntry kind : {SpecialEntry::fifo, SpecialEntry::socket}) {
        for (bool withResults : {true, false}) {
            SCOPED_TRACE(specialEntryWords(kind) + (withResults ? ", with results" : ""));
            ScratchDir scratch;
            layHillCourse(scratch.path, withResults);
            std::filesystem::remove("HILL.REC");
            ASSERT_TRUE(makeSpecialEntry("HILL.REC", kind));

            PtyRun run = runInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string(),
                                  answers(withResults, "y"));

            EXPECT_EQ(run.exitStatus, 205) << run.standardError;
            EXPECT_EQ(run.standardError,
                      "CARDBOOK: error 205 opening HILL.REC: not a regular "
                      "file but " +
                          specialEntryWords(kind) + "\n");
            for (const std::string& line : run.lines) {
                EXPECT_FALSE(contains(line, "(y/n)?")) << line;
            }
            EXPECT_FALSE(std::filesystem::is_regular_file("HILL.REC"));
        }
    }
}

// --- The reports' places ---------------------------------------------------------------

TEST(ArchiveSafety, LinksAndSpecialFilesInTheReportsPlacesAreReplacedNotFollowed) {
    ScratchDir scratch;
    Bytes archive = layHillCourse(scratch.path, false);
    writeWholeFile("notes.txt", std::string("the player's notes"));
    std::filesystem::create_symlink("HILL.REC", "HILL.R");
    std::filesystem::create_symlink("notes.txt", "HILL.H");
    ASSERT_EQ(mkfifo("HILL.s", 0644), 0);

    PtyRun run =
        runInPty(programPath("CARDBOOK"), {"HILL"}, scratch.path.string(), answers(false, "y"));

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(readWholeFile("HILL.REC"), archive);
    EXPECT_EQ(readWholeText("notes.txt"), "the player's notes");
    for (const char* report : {"HILL.R", "HILL.H", "HILL.s"}) {
        EXPECT_EQ(std::filesystem::symlink_status(report).type(),
                  std::filesystem::file_type::regular)
            << report;
    }
    EXPECT_TRUE(contains(readWholeText("HILL.s"), "Totals for 3 Rounds"));
}

TEST(ArchiveSafety, DatemarkReplacesALinkInThePlaceOfDateTmp) {
    ScratchDir scratch;
    writeSimulatedClock("clock.txt", {1991, 3, 14, 21, 37, 0});
    writeWholeFile("HILL.REC", hillArchive());
    std::filesystem::create_symlink("HILL.REC", "DATE.TMP");

    PtyRun run = runInPty(simulatedClockProgramPath("datemark"), {}, scratch.path.string(), {},
                          {simulatedClockEnvironment((scratch.path / "clock.txt").string())});

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive());
    EXPECT_EQ(std::filesystem::symlink_status("DATE.TMP").type(),
              std::filesystem::file_type::regular);
    EXPECT_EQ(readWholeFile("DATE.TMP"), savedDateBytes(1991, 3, 14, 21));
    EXPECT_EQ(directoryEntries(scratch.path), (Names{"DATE.TMP", "HILL.REC", "clock.txt"}));
}

// Killed at any moment while it writes the reports of a large archive, a run leaves each
// report as the earlier run wrote it or whole as this run writes it. A kill between the
// link of a new report and its rename leaves that file under its temporary name, which the
// next run removes: such files never pile up.
TEST(ArchiveSafety, AKillWhileTheReportsAreWrittenLeavesEachReportOldOrWhole) {
    std::vector<StoredRound> rounds;
    std::mt19937 random(7);
    for (int k = 0; k < 20000; ++k) {
        StoredRound round{.name = "P" + std::to_string(k % 6),
                          .day = static_cast<std::uint8_t>(1 + k % 28),
                          .windSpeed = static_cast<std::uint8_t>(k % 30),
                          .pin = static_cast<std::uint8_t>(1 + k % 4)};
        for (std::uint8_t& score : round.scores) {
            score = static_cast<std::uint8_t>(3 + random() % 4);
        }
        rounds.push_back(round);
    }
    Bytes archive = recordsFileBytes("Hill Downs", standardPars(), rounds);
    const char* reports[] = {"HILL.R", "HILL.H", "HILL.s"};
    const Names courseFiles = {"HILL.H", "HILL.H18", "HILL.R", "HILL.REC", "HILL.s"};

    ScratchDir scratch;
    for (const char* directory : {"whole", "killed"}) {
        std::filesystem::create_directories(directory);
        writeWholeFile(std::string(directory) + "/HILL.H18", Bytes{});
        writeWholeFile(std::string(directory) + "/HILL.REC", archive);
    }
    PtyRun complete = runInPty(programPath("CARDBOOK"), {"whole/HILL"}, scratch.path.string(),
                               answers(false, "y"));
    ASSERT_EQ(complete.exitStatus, 0) << complete.standardError;

    std::uniform_int_distribution<int> delay(0, 60);
    for (int attempt = 0; attempt < 16; ++attempt) {
        SCOPED_TRACE("attempt " + std::to_string(attempt));
        for (const char* report : reports) {
            writeWholeFile(std::string("killed/") + report, std::string("old\r\n"));
        }
        PtySession session =
            startInPty(programPath("CARDBOOK"), {"killed/HILL"}, scratch.path.string());
        ASSERT_TRUE(waitForOutput(session, allPlayersQuestion));
        typeAtTerminal(session, "y");
        std::this_thread::sleep_for(std::chrono::milliseconds(delay(random)));
        kill(session.pid, SIGKILL);
        waitForExit(session);
        close(session.master);

        Names left = directoryEntries("killed");
        Names strays;
        std::set_difference(left.begin(), left.end(), courseFiles.begin(), courseFiles.end(),
                            std::back_inserter(strays));
        EXPECT_LE(strays.size(), 1u) << "left by this kill alone";
        for (const char* report : reports) {
            std::string text = readWholeText(std::string("killed/") + report);
            EXPECT_TRUE(text == "old\r\n" || text == readWholeText(std::string("whole/") + report))
                << report << " holds " << text.size() << " bytes";
        }
    }
    PtyRun after = runInPty(programPath("CARDBOOK"), {"killed/HILL"}, scratch.path.string(),
                            answers(false, "y"));
    EXPECT_EQ(after.exitStatus, 0) << after.standardError;
    EXPECT_EQ(directoryEntries("killed"), courseFiles);
}
