// The files that export and chart write into with -o, end to end: a regular file replaced
// whole at the end of its links, the links kept; a FIFO, a socket, a device and a
// descriptor written into and left as they are; a directory refused; none of the course's
// kept files ever written, however the name leads to it. And in process the rule for a
// format that needs a regular file, and the owner that a replaced file keeps.
#include "tarnwick/output/output_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>

#include "platform/program_stop.h"
#include "tarnwick/commands/export_command.h"
#include "tests/support/machine_guard.h"
#include "tests/support/owner_changes.h"
#include "tests/support/program_faults.h"
#include "tests/support/tarnwick_runs.h"

namespace {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

// The subcommands that take -o, each with the words that write the same data to standard
// output.
struct Writer {
    std::vector<std::string> arguments;  // -o and its file follow
};
const Writer writers[] = {{{"export", "HILL"}}, {{"chart", "HILL"}}};

std::vector<std::string> withOutput(const Writer& writer, const std::string& file) {
    std::vector<std::string> arguments = writer.arguments;
    arguments.insert(arguments.end(), {"-o", file});
    return arguments;
}

// What the writer writes to standard output with -o -.
std::string dataOf(const Writer& writer, const ScratchDir& dir) {
    CommandRun run = runTarnwick(withOutput(writer, "-"), dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return run.standardOutput;
}

std::string wroteLine(const Writer& writer, const std::string& file) {
    return writer.arguments.front() == "chart"
               ? "Wrote " + file + ": the charts of 3 rounds of 3 players.\n"
               : std::string();
}

unsigned modeOf(const fs::path& path) {
    struct stat status {};
    EXPECT_EQ(stat(path.c_str(), &status), 0) << path;
    return status.st_mode & 07777;
}

TEST(OutputFile, ARegularFileOrALinkToOneIsReplacedWholeAtItsTargetAndTheLinksStay) {
    struct Case {
        const char* description;
        std::vector<std::pair<std::string, std::string>> links;  // name, where it points
        std::string named;                                       // given to -o
        std::string target;                                      // the file written
        bool targetExists;
    };
    const Case cases[] = {
        {"a regular file", {}, "out.txt", "out.txt", true},
        {"a regular file named in another letter case", {}, "OUT.TXT", "out.txt", true},
        {"a new file", {}, "new.txt", "new.txt", false},
        {"a link to a file in another directory",
         {{"out.link", "store/out.txt"}},
         "out.link",
         "store/out.txt",
         true},
        {"a link from a directory, relative to it",
         {{"store/up.link", "../out.txt"}},
         "store/up.link",
         "out.txt",
         true},
        {"two links in a row",
         {{"first.link", "second.link"}, {"second.link", "store/out.txt"}},
         "first.link",
         "store/out.txt",
         true},
        {"a link to a file that is not there yet",
         {{"out.link", "store/new.txt"}},
         "out.link",
         "store/new.txt",
         false},
    };
    for (const Writer& writer : writers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(writer.arguments.front() + ": " + c.description);
            ScratchDir dir;
            writeWholeFile("HILL.REC", hillArchive());
            fs::create_directory("store");
            const std::string data = dataOf(writer, dir);
            if (c.targetExists) {
                writeWholeFile(c.target, std::string(100000, 'x'));
                ASSERT_EQ(chmod(c.target.c_str(), 0640), 0);
            }
            for (const auto& [name, pointsTo] : c.links) {
                fs::create_symlink(pointsTo, name);
            }

            CommandRun run = runTarnwick(withOutput(writer, c.named), dir);

            EXPECT_EQ(run.exitStatus, 0) << run.standardError;
            EXPECT_EQ(run.standardError, wroteLine(writer, c.named));
            EXPECT_EQ(run.standardOutput, "");
            EXPECT_EQ(readWholeText(c.target), data);
            if (c.targetExists) {
                EXPECT_EQ(modeOf(c.target), 0640u);
            }
            for (const auto& [name, pointsTo] : c.links) {
                ASSERT_TRUE(fs::is_symlink(name)) << name;
                EXPECT_EQ(fs::read_symlink(name), pointsTo);
            }
            Lines expected = {"HILL.REC", "store"};
            std::vector<std::string> names = {c.target};
            for (const auto& link : c.links) {
                names.push_back(link.first);
            }
            for (const std::string& name : names) {
                if (!name.starts_with("store/")) {
                    expected.push_back(name);
                }
            }
            std::sort(expected.begin(), expected.end());
            expected.erase(std::unique(expected.begin(), expected.end()), expected.end());
            EXPECT_EQ(directoryEntries("."), expected);
        }
    }
}

// Reads what comes until the writer closes its end, and closes the descriptor.
std::string readFifo(const std::string& name) {
    int reader = open(name.c_str(), O_RDONLY | O_CLOEXEC);
    EXPECT_GE(reader, 0);
    return readToTheEnd(reader);
}

TEST(OutputFile, AFifoGetsTheDataOnceItHasAReaderAndStaysAFifo) {
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.arguments.front());
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        const std::string data = dataOf(writer, dir);
        ASSERT_EQ(mkfifo("out.fifo", 0600), 0);

        // No reader yet: the command says so and waits, holding no lock on the archive.
        CommandProcess process = startCommand(programPath("tarnwick"),
                                              withOutput(writer, "out.fifo"), dir.path.string());
        const std::string waiting = "tarnwick: waiting for a reader of out.fifo\n";
        ASSERT_TRUE(waitForStandardError(process, waiting));
        int other = open("HILL.REC", O_RDONLY | O_CLOEXEC);
        EXPECT_EQ(flock(other, LOCK_EX | LOCK_NB), 0) << "the archive is not locked meanwhile";
        close(other);
        std::string received = readFifo("out.fifo");
        CommandRun run = finishCommand(process);
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(run.standardError, waiting + wroteLine(writer, "out.fifo"));
        EXPECT_EQ(received, data);

        // A reader that comes first.
        std::string early;
        std::thread reader([&] { early = readFifo("out.fifo"); });
        CommandRun second = runTarnwick(withOutput(writer, "out.fifo"), dir);
        reader.join();
        EXPECT_EQ(second.exitStatus, 0) << second.standardError;
        EXPECT_EQ(early, data);

        struct stat status {};
        ASSERT_EQ(lstat("out.fifo", &status), 0);
        EXPECT_TRUE(S_ISFIFO(status.st_mode));
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "out.fifo"}));
    }
}

// A socket of the file system of that name, listening; -1 when it cannot be made.
int listeningSocket(const std::string& name) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (name.size() >= sizeof address.sun_path) {
        return -1;
    }
    std::memcpy(address.sun_path, name.c_str(), name.size() + 1);
    int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (listener < 0 ||
        bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        listen(listener, 1) != 0) {
        if (listener >= 0) {
            close(listener);
        }
        return -1;
    }
    return listener;
}

// The connection that the listener takes within 10 s; -1 when nothing connected.
int acceptedConnection(int listener) {
    pollfd waiting{listener, POLLIN, 0};
    return poll(&waiting, 1, 10000) == 1 ? accept(listener, nullptr, nullptr) : -1;
}

TEST(OutputFile, ASocketIsConnectedToAndGetsTheData) {
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.arguments.front());
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        const std::string data = dataOf(writer, dir);
        int listener = listeningSocket("out.sock");
        ASSERT_GE(listener, 0);
        std::string received;
        std::thread server([&] {
            if (int connection = acceptedConnection(listener); connection >= 0) {
                received = readToTheEnd(connection);
            }
        });
        CommandRun run = runTarnwick(withOutput(writer, "out.sock"), dir);
        server.join();
        close(listener);
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(received, data);
        struct stat status {};
        ASSERT_EQ(lstat("out.sock", &status), 0);
        EXPECT_TRUE(S_ISSOCK(status.st_mode));
    }
}

// Reads one byte of what comes through the descriptor, then closes it, as a reader such as
// head -c 1 does; -1: nothing came within 10 s.
int readOneByteAndClose(int descriptor) {
    pollfd waiting{descriptor, POLLIN, 0};
    char byte = 0;
    int got = poll(&waiting, 1, 10000) == 1 && read(descriptor, &byte, 1) == 1 ? 1 : -1;
    close(descriptor);
    return got;
}

// A reader that closes a FIFO, a socket or a pipe named through /dev/stdout before all was
// written ends the export as a closed standard output does: silently, with 141, and nothing
// left behind. The export is far larger than a pipe's or a socket's buffer, so that it is
// still writing when the reader goes.
TEST(OutputFile, AFifoSocketOrPipeWhoseReaderClosesEarlyEndsTheRunSilentlyWith141) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(std::vector<StoredRound>(20000)));

    ASSERT_EQ(mkfifo("out.fifo", 0600), 0);
    // Open before the export, so that it finds its reader at once.
    int fifo = open("out.fifo", O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    ASSERT_GE(fifo, 0);
    int fifoRead = 0;
    std::thread fifoReader([&] { fifoRead = readOneByteAndClose(fifo); });
    CommandRun intoFifo = runTarnwick({"export", "HILL", "-o", "out.fifo"}, dir);
    fifoReader.join();
    EXPECT_EQ(fifoRead, 1);
    EXPECT_EQ(intoFifo.exitStatus, 141) << intoFifo.standardError;
    EXPECT_EQ(intoFifo.standardError, "");
    EXPECT_TRUE(fs::is_fifo("out.fifo"));

    int listener = listeningSocket("out.sock");
    ASSERT_GE(listener, 0);
    int socketRead = 0;
    std::thread socketReader([&] {
        if (int connection = acceptedConnection(listener); connection >= 0) {
            socketRead = readOneByteAndClose(connection);
        }
    });
    CommandRun intoSocket = runTarnwick({"export", "HILL", "-o", "out.sock"}, dir);
    socketReader.join();
    close(listener);
    EXPECT_EQ(socketRead, 1);
    EXPECT_EQ(intoSocket.exitStatus, 141) << intoSocket.standardError;
    EXPECT_EQ(intoSocket.standardError, "");

    const std::string pipeline = "'" + programPath("tarnwick") +
                                 "' export HILL -o /dev/stdout | head -c 1 >/dev/null; "
                                 "echo \"${PIPESTATUS[0]}\"";
    CommandRun intoPipe = runCommand("/bin/bash", {"-c", pipeline}, dir.path.string());
    EXPECT_EQ(intoPipe.standardOutput, "141\n");
    EXPECT_EQ(intoPipe.standardError, "");

    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "out.fifo", "out.sock"}));
}

// Runs tarnwick where the files "null" and "full" of the scratch directory are the
// machine's /dev/null and /dev/full, bound over them read-only in a mount namespace of the
// run's own, and checks there afterwards that they are still those devices (exit status
// 124 if not). A program that tried to replace them would be refused, as a mount point
// cannot be renamed over, and one that tried to change their mode or owner too, as the
// binding is read-only (the data still goes to the devices): the namespace's root is the
// machine's root, so the machine's own nodes would change. The test checks their mode and
// owner afterwards as well (and every test program does, machine_guard.h). Empty when the
// test may not make a mount namespace.
std::optional<CommandRun> runWithDevices(const std::vector<std::string>& arguments,
                                         const ScratchDir& dir) {
    writeWholeFile("null", std::string());
    writeWholeFile("full", std::string());
    const std::string script =
        "mount --bind /dev/null null && mount --bind /dev/full full || exit 125\n"
        "mount -o remount,bind,ro null && mount -o remount,bind,ro full || exit 125\n"
        "\"$@\"; status=$?\n"
        "[ -c null ] && [ -c full ] || exit 124\n"
        "exit $status\n";
    std::vector<std::string> words = {
        "--mount", "--propagation", "private", "/bin/sh",
        "-c",      script,          "sh",      programPath("tarnwick")};
    words.insert(words.end(), arguments.begin(), arguments.end());
    CommandRun run = runCommand("/usr/bin/unshare", words, dir.path.string());
    if (run.exitStatus == 125 || run.standardError.starts_with("unshare:")) {
        return std::nullopt;
    }
    return run;
}

TEST(OutputFile, CharacterDevicesAndDescriptorsAreWrittenIntoAndStayAsTheyAre) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "binding the devices needs the root of a user namespace (scripts/test)";
    }
    const std::vector<GuardedEntry> devicesBefore = guardedEntries();
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.arguments.front());
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        fs::create_symlink("null", "null.link");

        for (const char* name : {"null", "null.link"}) {
            SCOPED_TRACE(name);
            std::optional<CommandRun> run = runWithDevices(withOutput(writer, name), dir);
            if (!run) {
                GTEST_SKIP() << "no mount namespace for the devices";
            }
            EXPECT_EQ(run->exitStatus, 0) << run->standardError;
            EXPECT_EQ(run->standardError, wroteLine(writer, name));
            EXPECT_EQ(run->standardOutput, "");
        }
        std::optional<CommandRun> full = runWithDevices(withOutput(writer, "full"), dir);
        ASSERT_TRUE(full);
        EXPECT_EQ(full->exitStatus, 28);
        EXPECT_EQ(full->standardError,
                  "tarnwick: error 28 writing full: No space left on device\n");
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "full", "null", "null.link"}));
        EXPECT_EQ(readWholeText("null"), "");
    }
    EXPECT_TRUE(guardedEntries() == devicesBefore) << "the machine's devices are as they were";

    // The descriptor that the name stands for, standard output here.
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    fs::create_symlink("/dev/stdout", "stdout.link");
    const std::string data = dataOf(writers[0], dir);
    for (const char* name : {"/dev/fd/1", "/proc/self/fd/1", "stdout.link"}) {
        SCOPED_TRACE(name);
        CommandRun run = runTarnwick(withOutput(writers[0], name), dir);
        EXPECT_EQ(run.exitStatus, 0) << run.standardError;
        EXPECT_EQ(run.standardOutput, data);
        EXPECT_TRUE(fs::is_symlink("stdout.link"));
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "stdout.link"}));
    }
}

TEST(OutputFile, ADirectoryIsRefusedWithItsError) {
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.arguments.front());
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        fs::create_directory("out");
        fs::create_directory_symlink("out", "out.link");
        for (const char* name : {"out", "out.link"}) {
            CommandRun run = runTarnwick(withOutput(writer, name), dir);
            EXPECT_EQ(run.exitStatus, 21);
            EXPECT_EQ(run.standardError,
                      "tarnwick: error 21 creating " + std::string(name) + ": Is a directory\n");
            EXPECT_EQ(run.standardOutput, "");
        }
        EXPECT_TRUE(fs::is_empty("out"));
        EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "out", "out.link"}));
    }
}

// Every kept file of the course, and a file of another course's name, as they stand.
std::vector<std::pair<std::string, Bytes>> keptFiles() {
    return {{"HILL.REC", hillArchive()},
            {"HILL.REC.bak", hillArchive({})},
            {"hill.rec.BAK.2", cutShort(hillArchive(), 3)},
            {"HILL.RES", Bytes(300, 1)},
            {"HILL.H18", Bytes(20, 2)},
            {"HILL.HI", Bytes(400, 3)},
            {"DATE.TMP", savedDateBytes(1994, 5, 6, 7)}};
}

TEST(OutputFile, NoKeptFileOfTheCourseIsEverWrittenHoweverTheNameLeadsToIt) {
    struct Case {
        std::string named;
        std::string reason;  // after "tarnwick: export: " or "tarnwick: chart: "
    };
    const std::string gameFiles = ", a name of the game's or the archive's files; choose another";
    const std::string backups =
        ", a name of the archive's backups, which are never written over; choose another";
    const Case cases[] = {
        {"HILL.REC.bak", "HILL.REC.bak is" + backups.substr(1)},
        {"HILL.REC.bak.7", "HILL.REC.bak.7 is" + backups.substr(1)},
        {"hill.rec.BAK.2", "hill.rec.BAK.2 is" + backups.substr(1)},
        // Another course's backups, of any number, by name alone.
        {"golf/OTHER.REC.bak.9", "golf/OTHER.REC.bak.9 is" + backups.substr(1)},
        {"golf/OTHER.REC.bak.19", "golf/OTHER.REC.bak.19 is" + backups.substr(1)},
        {"golf/other.rec.bak.1090", "golf/other.rec.bak.1090 is" + backups.substr(1)},
        {"golf/../HILL.REC.BAK", "golf/../HILL.REC.BAK is" + backups.substr(1)},
        {"DATE.TMP", "DATE.TMP is the name of the date that datemark saves; choose another"},
        {"date.tmp", "date.tmp is the name of the date that datemark saves; choose another"},
        {"./HILL.rec", "./HILL.rec is" + gameFiles.substr(1)},
        {"archive.link", "archive.link leads to HILL.REC" + gameFiles},
        {"backup.link", "backup.link leads to HILL.REC.bak" + backups},
        {"chain.link", "chain.link leads to HILL.HI" + gameFiles},
        {"date.link",
         "date.link leads to DATE.TMP, the name of the date that datemark saves; "
         "choose another"},
        {"archive.csv",
         "archive.csv is the course's file HILL.REC under another name; choose "
         "another"},
        {"golf/results.txt",
         "golf/results.txt is the course's file HILL.RES under another "
         "name; choose another"},
        {"golf/../saved.txt",
         "golf/../saved.txt is the course's file DATE.TMP under another "
         "name; choose another"},
        {"golf/backup.txt",
         "golf/backup.txt is the course's file hill.rec.BAK.2 under another "
         "name; choose another"},
    };
    for (const Writer& writer : writers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(writer.arguments.front() + " -o " + c.named);
            ScratchDir dir;
            for (const auto& [name, bytes] : keptFiles()) {
                writeWholeFile(name, bytes);
            }
            fs::create_directory("golf");
            fs::create_symlink("HILL.REC", "archive.link");
            fs::create_symlink("HILL.REC.bak", "backup.link");
            fs::create_symlink("high.link", "chain.link");
            fs::create_symlink("HILL.HI", "high.link");
            fs::create_symlink("DATE.TMP", "date.link");
            fs::create_hard_link("HILL.REC", "archive.csv");
            fs::create_hard_link("HILL.RES", "golf/results.txt");
            fs::create_hard_link("DATE.TMP", "saved.txt");
            fs::create_hard_link("hill.rec.BAK.2", "golf/backup.txt");
            const Lines before = directoryEntries(".");

            CommandRun run = runTarnwick(withOutput(writer, c.named), dir);

            EXPECT_EQ(run.exitStatus, 1);
            EXPECT_EQ(run.standardError,
                      "tarnwick: " + writer.arguments.front() + ": " + c.reason + "\n");
            EXPECT_EQ(run.standardOutput, "");
            for (const auto& [name, bytes] : keptFiles()) {
                EXPECT_EQ(readWholeFile(name), bytes) << name;
            }
            EXPECT_TRUE(fs::is_symlink("archive.link"));
            EXPECT_EQ(directoryEntries("."), before);
            EXPECT_EQ(directoryEntries("golf"), (Lines{"backup.txt", "results.txt"}));
        }
    }
}

// Names that only look like a backup's are outputs as any other.
TEST(OutputFile, ANameThatIsNoBackupsNameIsWritten) {
    for (const Writer& writer : writers) {
        for (const std::string named : {"notes.REC.bak.", "notes.REC.bak.1a", "notes.REC.bakery",
                                        "notes.REC.bak.-1", "notes.REC.bak.."}) {
            SCOPED_TRACE(writer.arguments.front() + " -o " + named);
            ScratchDir dir;
            writeWholeFile("HILL.REC", hillArchive());
            CommandRun run = runTarnwick(withOutput(writer, named), dir);
            EXPECT_EQ(run.exitStatus, 0) << run.standardError;
            EXPECT_EQ(readWholeText(named), dataOf(writer, dir));
        }
    }
}

// A course file that is a FIFO (the game's high-score file made one by mistake) is no
// output under another name either: a hard link to it is refused, and nothing is written
// into the FIFO.
TEST(OutputFile, AHardLinkToACourseFileThatIsAFifoIsRefused) {
    for (const Writer& writer : writers) {
        SCOPED_TRACE(writer.arguments.front());
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        ASSERT_TRUE(makeSpecialEntry("HILL.HI", SpecialEntry::fifo));
        fs::create_hard_link("HILL.HI", "scores.txt");
        std::vector<std::string> bounded = {"10", programPath("tarnwick")};
        std::vector<std::string> arguments = withOutput(writer, "scores.txt");
        bounded.insert(bounded.end(), arguments.begin(), arguments.end());
        CommandRun run = runCommand("/usr/bin/timeout", bounded, dir.path.string());
        EXPECT_EQ(run.exitStatus, 1) << run.standardError;
        EXPECT_EQ(run.standardError, "tarnwick: " + writer.arguments.front() +
                                         ": scores.txt is the course's file HILL.HI under "
                                         "another name; choose another\n");
        EXPECT_TRUE(fs::is_fifo("HILL.HI"));
    }
}

// In a shared folder (sticky and writable by all) the system follows no link of another
// user for a program that opens the name, and neither does an output, in any format: the
// run stops with 13 and what the link leads to stays as it was. (The link's owner is shown
// to the program through the seam of its test build, as a user namespace has one user.)
TEST(OutputFile, ALinkOfAnotherUserInASharedFolderIsNeverFollowed) {
    const std::vector<std::vector<std::string>> outputs = {
        {"export", "HILL"}, {"export", "HILL", "--format", "json"}, {"chart", "HILL"}};
    for (const std::vector<std::string>& output : outputs) {
        SCOPED_TRACE(testing::PrintToString(output));
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        writeWholeFile("notes.txt", std::string("the player's notes"));
        fs::create_directory("shared");
        ASSERT_EQ(chmod("shared", 01777), 0);
        fs::create_symlink("../notes.txt", "shared/out");
        std::vector<std::string> arguments = output;
        arguments.insert(arguments.end(), {"-o", "shared/out"});
        CommandRun run;
        {
            ProgramFaults anotherUsersLink("foreign=shared/out");
            run = runCommand(simulatedClockProgramPath("tarnwick"), arguments, dir.path.string());
        }
        EXPECT_EQ(run.exitStatus, 13) << run.standardError;
        EXPECT_EQ(readWholeText("notes.txt"), "the player's notes");
        EXPECT_TRUE(fs::is_symlink("shared/out"));
        EXPECT_EQ(directoryEntries("shared"), Lines{"out"});

        // The same link of the user's own is followed as any other.
        CommandRun own =
            runCommand(simulatedClockProgramPath("tarnwick"), arguments, dir.path.string());
        EXPECT_EQ(own.exitStatus, 0) << own.standardError;
        EXPECT_NE(readWholeText("notes.txt"), "the player's notes");
    }
}

// In process: what a format that is written only as a regular file is refused, and what it
// is given. Nothing is opened for a refused output.
TEST(OutputFile, AFormatThatNeedsARegularFileIsRefusedEverythingElse) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive());
    writeWholeFile("out.db", std::string("old"));
    fs::create_symlink("out.db", "db.link");
    ASSERT_EQ(mkfifo("out.fifo", 0600), 0);
    struct Case {
        std::string named;
        std::string reason;
        std::string target;
    };
    const Case cases[] = {
        {"-", "- is standard output, not a regular file", ""},
        {"/dev/fd/1", "/dev/fd/1 is standard output, not a regular file", ""},
        {"/dev/null", "/dev/null is a character device, not a regular file", ""},
        {"out.fifo", "out.fifo is a FIFO, not a regular file", ""},
        {"out.db", "", "out.db"},
        {"db.link", "", "out.db"},
        {"new.db", "", "new.db"},
        {"HILL.rec", "HILL.rec is a name of the game's or the archive's files; choose another", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.named);
        OutputFile output;
        EXPECT_EQ(openOutputFile(output, c.named, "HILL", OutputKind::regularFileOnly), c.reason);
        if (c.reason.empty()) {
            EXPECT_EQ(output.way, OutputWay::replacement);
            EXPECT_EQ(output.target, c.target);
        }
        EXPECT_EQ(output.special.descriptor, -1);
    }
    EXPECT_EQ(readWholeText("out.db"), "old");
    EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "db.link", "out.db", "out.fifo"}));
}

// The export replacing a file of -o in this process, where the owner-change seam sees it,
// in every format (the database through a directory of its own): the new file is asked to
// take the old one's owner and group, and has its mode, whether or not the process may give
// the file away.
TEST(OutputFile, AFileTheExportReplacesKeepsItsOwnerGroupAndModeInEveryFormat) {
    for (const std::string format : {"csv", "json", "sqlite"}) {
        for (int refusal : {0, EPERM}) {
            SCOPED_TRACE(format + (refusal == 0 ? "" : ", the owner may not be set"));
            ScratchDir dir;
            writeWholeFile("HILL.REC", hillArchive());
            writeWholeFile("rounds.out", std::string("the last export"));
            ASSERT_EQ(chmod("rounds.out", 0640), 0);
            struct stat old {};
            ASSERT_EQ(stat("rounds.out", &old), 0);
            ExportOptions options;
            options.course = "HILL";
            options.format = format;
            options.output = "rounds.out";
            int exitCode = -1;
            std::vector<OwnerChange> asked;
            {
                OwnerChanges changes(refusal);
                exitCode = runExportCommand(options);
                asked = changes.asked;
            }

            EXPECT_EQ(exitCode, 0);
            EXPECT_NE(readWholeText("rounds.out"), "the last export");
            struct stat now {};
            ASSERT_EQ(stat("rounds.out", &now), 0);
            EXPECT_EQ(now.st_mode & 07777, 0640u);
            EXPECT_EQ(now.st_uid, old.st_uid);
            EXPECT_EQ(now.st_gid, old.st_gid);
            auto change = std::find_if(asked.begin(), asked.end(), [&](const OwnerChange& c) {
                return c.inode == static_cast<std::uint64_t>(now.st_ino);
            });
            ASSERT_NE(change, asked.end()) << "the new file is never asked to keep the owner";
            EXPECT_EQ(change->owner, old.st_uid);
            EXPECT_EQ(change->group, old.st_gid);
            EXPECT_EQ(directoryEntries("."), (Lines{"HILL.REC", "rounds.out"}));
        }
    }
}

}  // namespace
