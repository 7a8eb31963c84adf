// Every write of tarnwick that fails: a read-only directory, a read-only archive, a
// file-size limit (as a full device refuses a write). The archive stays byte for byte as it
// was, no backup or temporary file is left behind, and the exit code is the error's.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>

#include "tests/support/file_size_limit.h"
#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

// How the write is made to fail. The first two take away write permission, from the directory golf
// or from HILL.REC in it, and end in EACCES; the third leaves the permissions alone and ends in
// EFBIG once a file outgrows the limit.
enum class WriteFault { readOnlyDirectory, readOnlyArchive, fileSizeLimit };

// One run and how it must end. The arguments start with the subcommand, which the test also reads
// to choose between a torn and a whole archive. The exit code is an errno value, and the message
// spells out the same number: on Linux EACCES is 13 and EFBIG 27.
struct WriteFailureCase {
    const char* description;
    std::vector<std::string> arguments;
    WriteFault fault;
    int exitCode;
    const char* message;
};

// The file a message names shows how far the run got. Under the size limit remove, rename and
// merge fail on HILL.REC.bak, so the backup is written before the archive changes. On a read-only
// archive repair fails in opening it, where remove and rename report creating it. Restore and
// export fail on the new file they were asked for.
const WriteFailureCase writeFailureCases[] = {
    {"repair in a read-only directory",
     {"repair", "golf/HILL"},
     WriteFault::readOnlyDirectory,
     EACCES,
     "tarnwick: error 13 creating golf/HILL.REC.bak: Permission denied\n"},
    {"repair of a read-only archive",
     {"repair", "golf/HILL"},
     WriteFault::readOnlyArchive,
     EACCES,
     "tarnwick: error 13 opening golf/HILL.REC: Permission denied\n"},
    {"repair under a file-size limit",
     {"repair", "golf/HILL"},
     WriteFault::fileSizeLimit,
     EFBIG,
     "tarnwick: error 27 writing golf/HILL.REC.bak: File too large\n"},
    {"remove in a read-only directory",
     {"remove", "golf/HILL", "2", "--yes", "--quiet"},
     WriteFault::readOnlyDirectory,
     EACCES,
     "tarnwick: error 13 creating golf/HILL.REC: Permission denied\n"},
    {"remove from a read-only archive",
     {"remove", "golf/HILL", "2", "--yes", "--quiet"},
     WriteFault::readOnlyArchive,
     EACCES,
     "tarnwick: error 13 creating golf/HILL.REC: Permission denied\n"},
    {"remove under a file-size limit",
     {"remove", "golf/HILL", "2", "--yes", "--quiet"},
     WriteFault::fileSizeLimit,
     EFBIG,
     "tarnwick: error 27 writing golf/HILL.REC.bak: File too large\n"},
    {"rename in a read-only directory",
     {"rename", "golf/HILL", "ANN", "ANNE", "--yes", "--quiet"},
     WriteFault::readOnlyDirectory,
     EACCES,
     "tarnwick: error 13 creating golf/HILL.REC: Permission denied\n"},
    {"rename of a read-only archive",
     {"rename", "golf/HILL", "ANN", "ANNE", "--yes", "--quiet"},
     WriteFault::readOnlyArchive,
     EACCES,
     "tarnwick: error 13 creating golf/HILL.REC: Permission denied\n"},
    {"rename under a file-size limit",
     {"rename", "golf/HILL", "ANN", "ANNE", "--yes", "--quiet"},
     WriteFault::fileSizeLimit,
     EFBIG,
     "tarnwick: error 27 writing golf/HILL.REC.bak: File too large\n"},
    {"merge in a read-only directory",
     {"merge", "golf/HILL", "OTHER.REC", "--yes", "--quiet"},
     WriteFault::readOnlyDirectory,
     EACCES,
     "tarnwick: error 13 creating golf/HILL.REC: Permission denied\n"},
    {"merge under a file-size limit",
     {"merge", "golf/HILL", "OTHER.REC", "--yes", "--quiet"},
     WriteFault::fileSizeLimit,
     EFBIG,
     "tarnwick: error 27 writing golf/HILL.REC.bak: File too large\n"},
    {"restore into a read-only directory",
     {"restore", "golf/NEW", "hill.json"},
     WriteFault::readOnlyDirectory,
     EACCES,
     "tarnwick: error 13 creating golf/NEW.REC: Permission denied\n"},
    {"restore under a file-size limit",
     {"restore", "golf/NEW", "hill.json"},
     WriteFault::fileSizeLimit,
     EFBIG,
     "tarnwick: error 27 writing golf/NEW.REC: File too large\n"},
    {"export into a read-only directory",
     {"export", "golf/HILL", "-o", "golf/hill.csv"},
     WriteFault::readOnlyDirectory,
     EACCES,
     "tarnwick: error 13 creating golf/hill.csv: Permission denied\n"},
    {"export under a file-size limit",
     {"export", "golf/HILL", "-o", "golf/hill.csv"},
     WriteFault::fileSizeLimit,
     EFBIG,
     "tarnwick: error 27 writing golf/hill.csv: File too large\n"},
};

TEST(WriteFailure, LeavesTheArchiveByteForByteAndNothingBehind) {
    for (const WriteFailureCase& c : writeFailureCases) {
        SCOPED_TRACE(c.description);
        ScratchDir dir;
        std::filesystem::create_directories("golf");
        // Torn for repair to have something to cut; whole for the others.
        Bytes archive =
            c.arguments.front() == "repair" ? cutShort(hillArchive(), 20) : hillArchive();
        writeWholeFile("golf/HILL.REC", archive);
        // What merge and restore read, outside golf/.
        writeWholeFile("OTHER.REC",
                       hillArchive({storedRoundOf("DEE", 1994), storedRoundOf("DEE", 1995),
                                    storedRoundOf("DEE", 1996)}));
        // This export must succeed before the fault is set: without hill.json the restore cases
        // would fail for a reason other than the one they test.
        ASSERT_EQ(
            runTarnwick({"export", "OTHER", "--format", "json", "-o", "hill.json"}, dir).exitStatus,
            0);
        // The fault comes after the inputs are in place: with golf already at 0555, HILL.REC could
        // not have been created in it. That mode still lets the directory be listed and its files
        // read, as the checks below need. Permission bits do not bind root on Linux, so the EACCES
        // cases need an ordinary user.
        if (c.fault == WriteFault::readOnlyDirectory) {
            chmod("golf", 0555);
        } else if (c.fault == WriteFault::readOnlyArchive) {
            chmod("golf/HILL.REC", 0444);
        }
        CommandRun run;
        if (c.fault == WriteFault::fileSizeLimit) {
            // The whole archive is 151 bytes and the torn one 131, so a backup of either breaks
            // off at 100. On Linux, passing the limit also raises SIGXFSZ, which by default kills
            // a process; an exit with 27 shows that it did not.
            FileSizeLimit limit(100);  // below the archive's size and the export's
            run = runTarnwick(c.arguments, dir);
        } else {
            run = runTarnwick(c.arguments, dir);
        }
        EXPECT_EQ(run.exitStatus, c.exitCode);
        EXPECT_EQ(run.standardError, c.message);
        EXPECT_EQ(readWholeFile("golf/HILL.REC"), archive);
        // Under the size limit the file is created before its write fails, so a partial
        // HILL.REC.bak, NEW.REC or hill.csv must be gone again by now.
        EXPECT_EQ(directoryEntries("golf"), (Lines{"HILL.REC"}));
    }
}

}  // namespace
