// Byte files: opens that succeed only for reading and writing, reads one byte at a time
// through the buffer, writes that land at the position, and the stops on failure.
#include "platform/byte_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <thread>

#include "platform/program_stop.h"
#include "tests/support/capabilities.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

namespace {

// Bytes that differ from their neighbours and from their offset's low byte alone, so a
// read from a wrong offset shows.
Bytes patternBytes(std::size_t count) {
    Bytes bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // Each value depends on i alone, so a shorter pattern is the start of a longer one and
        // patternBytes(1)[0] stands for the first byte of each file made here. The term i / 251
        // breaks the repeat every 256 bytes: offset 0 gives 0, while offset 256 gives (1792 + 1) &
        // 0xFF = 1.
        bytes[i] = static_cast<std::uint8_t>((i * 7 + i / 251) & 0xFF);
    }
    return bytes;
}

}  // namespace

TEST(ByteFile, OpenStartsAtOffsetZeroWithTheFileSize) {
    ScratchDir dir;
    writeWholeFile("MEADOW.RES", patternBytes(300));
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "MEADOW.RES"));
    EXPECT_EQ(file.position, 0u);
    EXPECT_EQ(byteFileSize(file), 300u);
    EXPECT_FALSE(byteFileAtEnd(file));
    EXPECT_EQ(readFileByte(file), patternBytes(1)[0]);
    closeByteFile(file);
}

TEST(ByteFile, OpenFindsAFileWhoseNameDiffersInCaseAndKeepsTheGivenName) {
    ScratchDir dir;
    writeWholeFile("MEADOW.RES", Bytes{0x41});
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "meadow.RES"));
    // The name stays as the caller spelled it, not as the directory spells it, so a message about
    // the file shows what was asked for.
    EXPECT_EQ(file.name, "meadow.RES");
    EXPECT_EQ(readFileByte(file), 0x41);
    closeByteFile(file);
}

TEST(ByteFile, EveryByteOfALargeFileReadsBackInOrder) {
    ScratchDir dir;
    Bytes expected = patternBytes(200000);  // several buffers' worth
    writeWholeFile("BIG.REC", expected);
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "BIG.REC"));
    Bytes read;
    // The end test has to turn true exactly after the last byte: a loop that ran once more would
    // stop the program in readFileByte, and one that ended early would leave read shorter than
    // expected.
    while (!byteFileAtEnd(file)) {
        read.push_back(readFileByte(file));
    }
    EXPECT_EQ(read, expected);
    EXPECT_EQ(file.position, expected.size());
    closeByteFile(file);
}

TEST(ByteFile, SeeksAndBlockReadsAcrossBufferEdgesReadTheRightBytes) {
    ScratchDir dir;
    Bytes expected = patternBytes(200000);
    writeWholeFile("BIG.REC", expected);
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "BIG.REC"));
    // The order jumps forwards and backwards, so bytes kept from an earlier read cannot pass for
    // the right ones. The block at 65530 covers 65530 to 65566 and crosses 65536, the one at
    // 131070 crosses 131072, and the one at 199963 ends exactly at the file's last byte, since
    // 199963 + 37 = 200000.
    const std::uint64_t offsets[] = {65530, 10, 131070, 199963, 0, 65536};
    for (std::uint64_t offset : offsets) {
        seekByteFile(file, offset);
        Bytes block(37);
        readFileBytes(file, block);
        EXPECT_EQ(block, Bytes(expected.begin() + static_cast<long>(offset),
                               expected.begin() + static_cast<long>(offset) + 37))
            << "at offset " << offset;
        EXPECT_EQ(file.position, offset + 37);
    }
    closeByteFile(file);
}

TEST(ByteFile, AReadAtTheEndStopsNamingTheFileAndTheOffset) {
    ScratchDir dir;
    writeWholeFile("SHORT.REC", patternBytes(5));
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "SHORT.REC"));
    seekByteFile(file, 4);
    // Offset 4 holds the last of the five bytes, so this read succeeds and leaves the position at
    // 5, the offset the next stop must name.
    readFileByte(file);
    ProgramStopped stopped = stopOf([&] { readFileByte(file); });
    EXPECT_EQ(stopped.code, unexpectedEndOfFile);
    EXPECT_NE(stopped.message.find("reading SHORT.REC"), std::string::npos) << stopped.message;
    EXPECT_NE(stopped.message.find("unexpected end of file at offset 5"), std::string::npos)
        << stopped.message;

    // The file object is used again after a stop. Four bytes from offset 2 need offsets 2 to 5,
    // but only 2, 3 and 4 exist; the message must give 5, where the data ran out, and not 2, where
    // the block began.
    seekByteFile(file, 2);
    Bytes block(4);
    stopped = stopOf([&] { readFileBytes(file, block); });
    EXPECT_EQ(stopped.code, unexpectedEndOfFile);
    EXPECT_NE(stopped.message.find("at offset 5"), std::string::npos) << stopped.message;
    closeByteFile(file);
}

TEST(ByteFile, AnEmptyFileIsAtItsEndAndItsFirstReadStops) {
    ScratchDir dir;
    writeWholeFile("EMPTY.REC", Bytes{});
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "EMPTY.REC"));
    // With size 0 the starting position is already the end, so a loop on byteFileAtEnd does no
    // read at all on an empty file.
    EXPECT_TRUE(byteFileAtEnd(file));
    EXPECT_EQ(stopOf([&] { readFileByte(file); }).code, unexpectedEndOfFile);
    closeByteFile(file);
}

TEST(ByteFile, OpenFailsWhereTheFileCannotBeReadAndWritten) {
    // A process privileged to ignore mode bits could open READONLY.RES for writing, and the EACCES
    // case would not hold, so this comes before the opens.
    dropFilePermissionOverrides();
    ScratchDir dir;
    writeWholeFile("READONLY.RES", patternBytes(10));
    std::filesystem::permissions("READONLY.RES", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
    // A directory can be opened for reading but not for writing, which is why asking for both
    // gives EISDIR here.
    std::filesystem::create_directory("FOLDER.RES");
    struct Case {
        const char* name;
        int errnoValue;
    };
    const Case cases[] = {
        {"MISSING.RES", ENOENT}, {"READONLY.RES", EACCES}, {"FOLDER.RES", EISDIR}};
    for (const Case& c : cases) {
        ByteFile file;
        EXPECT_FALSE(openByteFile(file, c.name)) << c.name;
        // A failed open must leave the descriptor at -1, so that the object doesn't look open; the
        // same object then goes to the stopping variant, which must report the errno value as its
        // code.
        EXPECT_EQ(file.descriptor, -1) << c.name;
        ProgramStopped stopped = stopOf([&] { openByteFileOrStop(file, c.name); });
        EXPECT_EQ(stopped.code, c.errnoValue) << c.name;
        EXPECT_NE(stopped.message.find(std::string("opening ") + c.name), std::string::npos)
            << stopped.message;
    }
}

// A FIFO, a device or a socket in the place of a game's file or the archive is no file of
// bytes: every open refuses it at once, without waiting for a writer of the FIFO (a watch
// opens it for writing after a few seconds, which would let a waiting open go on), and the
// stop says what stands there.
TEST(ByteFile, AFifoOrADeviceIsRefusedAtOnceAndNamedInTheStop) {
    ScratchDir dir;
    ASSERT_EQ(mkfifo("MEADOW.REC", 0644), 0);
    // The link itself is no obstacle: what counts is the entry it leads to, so the stop has to say
    // "a device" and not speak of a link.
    std::filesystem::create_symlink("/dev/null", "MEADOW.HI");
    struct Case {
        const char* name;
        const char* kind;
    };
    const Case cases[] = {{"MEADOW.REC", "a FIFO"}, {"MEADOW.HI", "a device"}};
    // Both flags are shared between the test's thread and the watch, hence atomic. The test sets
    // opensDone, and the watch sets hadToLetGo.
    std::atomic<bool> opensDone = false;
    std::atomic<bool> hadToLetGo = false;
    std::thread watch([&] {
        // Up to 50 sleeps of 100 ms give the opens about five seconds; checking opensDone at each
        // step lets the watch end soon after they finish.
        for (int tenths = 0; tenths < 50 && !opensDone; ++tenths) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
        }
        while (!opensDone) {
            hadToLetGo = true;
            // Opening a FIFO with O_RDWR and O_NONBLOCK does not wait on Linux, and it supplies
            // the other end that a blocked open needs. The loop repeats because several opens
            // could block one after another.
            close(open("MEADOW.REC", O_RDWR | O_NONBLOCK | O_CLOEXEC));
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
        }
    });
    // The checks in this loop are EXPECT and not ASSERT: a failed ASSERT would return while the
    // watch is still joinable, and destroying a joinable std::thread ends the whole process.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ByteFile file;
        EXPECT_FALSE(openByteFile(file, c.name));
        EXPECT_NE(tryOpenByteFileForReading(file, c.name), 0);
        EXPECT_EQ(file.descriptor, -1);
        for (bool reading : {false, true}) {
            ProgramStopped stopped = stopOf([&] {
                reading ? openByteFileForReadingOrStop(file, c.name)
                        : openByteFileOrStop(file, c.name);
            });
            EXPECT_EQ(stopped.code, notARegularFile);
            EXPECT_NE(stopped.message.find(std::string("opening ") + c.name +
                                           ": not a regular file but " + c.kind),
                      std::string::npos)
                << stopped.message;
        }
    }
    // This must precede the join, because the watch's second loop runs until the flag is set.
    // hadToLetGo is read only after the join, when its value is final.
    opensDone = true;
    watch.join();
    EXPECT_FALSE(hadToLetGo) << "an open waited for a writer of the FIFO";
    EXPECT_TRUE(std::filesystem::is_fifo("MEADOW.REC"));
}

TEST(ByteFile, WrittenBytesLandAtThePositionAndReadBackThroughTheBuffer) {
    ScratchDir dir;
    writeWholeFile("SCORES.HI", patternBytes(100));
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "SCORES.HI"));
    readFileByte(file);  // the whole file is in the buffer now
    seekByteFile(file, 40);
    writeFileBytes(file, Bytes{0xAA, 0xBB, 0xCC});
    EXPECT_EQ(file.position, 43u);
    // No seek comes before this write: it must carry on at 43, where the three bytes from 40
    // ended.
    writeFileBytes(file, Bytes{0xDD});
    // Reading offsets 39 to 44 takes in the four written bytes and one untouched neighbour on each
    // side, so stale buffer contents and a write off by one both show.
    seekByteFile(file, 39);
    Bytes block(6);
    readFileBytes(file, block);
    Bytes expected = patternBytes(100);
    EXPECT_EQ(block, (Bytes{expected[39], 0xAA, 0xBB, 0xCC, 0xDD, expected[44]}));
    EXPECT_EQ(byteFileSize(file), 100u);
    closeByteFile(file);

    expected[40] = 0xAA;
    expected[41] = 0xBB;
    expected[42] = 0xCC;
    expected[43] = 0xDD;
    EXPECT_EQ(readWholeFile("SCORES.HI"), expected);
}

TEST(ByteFile, WritesAtTheEndGrowTheFile) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", patternBytes(40));
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "MEADOW.REC"));
    Bytes header(40);
    // Reading the 40 bytes moves the position to the end, so the write below appends without a
    // seek and the size becomes 40 + 37 = 77.
    readFileBytes(file, header);
    EXPECT_TRUE(byteFileAtEnd(file));
    writeFileBytes(file, patternBytes(37));
    EXPECT_EQ(byteFileSize(file), 77u);
    EXPECT_TRUE(byteFileAtEnd(file));
    seekByteFile(file, 40);
    // The appended pattern starts again at 0, whereas a single pattern running on would hold (40 *
    // 7) & 0xFF = 24 here.
    EXPECT_EQ(readFileByte(file), patternBytes(1)[0]);
    closeByteFile(file);
    EXPECT_EQ(readWholeFile("MEADOW.REC").size(), 77u);
}

TEST(ByteFile, CreateNewMakesAFileReadableToAllAndNeverTouchesAnExistingOne) {
    ScratchDir dir;
    ByteFile file;
    ASSERT_TRUE(createNewByteFile(file, "MEADOW.REC"));
    EXPECT_EQ(byteFileSize(file), 0u);
    EXPECT_TRUE(byteFileAtEnd(file));
    writeFileBytes(file, Bytes{1, 2, 3});
    seekByteFile(file, 0);
    EXPECT_EQ(readFileByte(file), 1);
    closeByteFile(file);
    EXPECT_EQ(readWholeFile("MEADOW.REC"), (Bytes{1, 2, 3}));
    // umask can be read only by setting it, so a throwaway value goes in and the previous mask is
    // put back at once. The expected mode follows from it: a mask of 022 leaves 0644, and 077
    // leaves 0600.
    mode_t previous = umask(022);
    umask(previous);
    struct stat status {};
    ASSERT_EQ(stat("MEADOW.REC", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u & ~previous);

    // An entry of the name in any case, a link to anywhere included, is left alone.
    writeWholeFile("target", patternBytes(5));
    std::filesystem::create_symlink("target", "LINKED.REC");
    std::filesystem::create_symlink("nowhere", "DANGLING.REC");
    for (const char* name : {"MEADOW.REC", "meadow.rec", "LINKED.REC", "DANGLING.REC"}) {
        ByteFile other;
        EXPECT_FALSE(createNewByteFile(other, name)) << name;
        EXPECT_EQ(stopOf([&] { createNewByteFileOrStop(other, name); }).code, EEXIST) << name;
    }
    EXPECT_EQ(readWholeFile("MEADOW.REC"), (Bytes{1, 2, 3}));
    EXPECT_EQ(readWholeFile("target"), patternBytes(5));
    // Had a create followed the dangling link, its target would now exist.
    EXPECT_FALSE(std::filesystem::exists("nowhere"));
}

TEST(ByteFile, CreateInADirectoryThatRefusesItStops) {
    dropFilePermissionOverrides();
    ScratchDir dir;
    std::filesystem::create_directory("locked");
    std::filesystem::permissions(
        "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ByteFile file;
    // Even the variant that returns a bool stops here: false is its answer for a name already
    // taken, while a directory without write permission is a failure of another kind.
    ProgramStopped stopped = stopOf([&] { createNewByteFile(file, "locked/MEADOW.REC"); });
    EXPECT_EQ(stopped.code, EACCES);
    EXPECT_NE(stopped.message.find("creating locked/MEADOW.REC"), std::string::npos)
        << stopped.message;
}

TEST(ByteFile, AWriteCutShortIsAFailureAndTheFileKnowsWhatReachedIt) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", patternBytes(40));
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "MEADOW.REC"));
    seekByteFile(file, 40);
    {
        // The limit holds for this block only. Of 37 bytes written at offset 40, just 10 fit below
        // 50, so the call reports EFBIG while size and position both move to 50. The second write
        // starts at the limit and can add nothing.
        FileSizeLimit limit(50);
        EXPECT_EQ(tryWriteFileBytes(file, patternBytes(37)), EFBIG);
        EXPECT_EQ(byteFileSize(file), 50u);
        EXPECT_EQ(file.position, 50u);
        ProgramStopped stopped = stopOf([&] { writeFileBytes(file, patternBytes(37)); });
        EXPECT_EQ(stopped.code, EFBIG);
        EXPECT_NE(stopped.message.find("writing MEADOW.REC"), std::string::npos) << stopped.message;
    }
    // What an import does before it stops: cut the partial record off again.
    truncateByteFile(file, 40);
    EXPECT_EQ(trySyncByteFile(file), 0);
    EXPECT_EQ(byteFileSize(file), 40u);
    // The position stood at 50 before the cut to 40, and the file must still count as at its end.
    EXPECT_TRUE(byteFileAtEnd(file));
    closeByteFile(file);
    EXPECT_EQ(readWholeFile("MEADOW.REC"), patternBytes(40));
}

TEST(ByteFile, TruncateDropsTheCutBytesFromTheBuffer) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", patternBytes(100));
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "MEADOW.REC"));
    // This read brings bytes beyond offset 60 into the buffer before they are cut off. Byte 59 is
    // the last that survives; the read after it must stop and not serve the old byte 60 from
    // memory.
    readFileByte(file);
    truncateByteFile(file, 60);
    seekByteFile(file, 59);
    readFileByte(file);
    EXPECT_EQ(stopOf([&] { readFileByte(file); }).code, unexpectedEndOfFile);
    syncByteFile(file);
    closeByteFile(file);
    EXPECT_EQ(readWholeFile("MEADOW.REC").size(), 60u);
}

TEST(ByteFile, AReadOnlyFileOpensForReadingOnly) {
    dropFilePermissionOverrides();
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", patternBytes(77));
    std::filesystem::permissions("MEADOW.REC", std::filesystem::perms::owner_read);
    ByteFile file;
    EXPECT_FALSE(openByteFile(file, "MEADOW.REC"));
    // Opening for reading returns 0 on success and an error code otherwise, unlike openByteFile,
    // which returns a bool. It finds names in another letter case in the same way.
    ASSERT_EQ(tryOpenByteFileForReading(file, "meadow.rec"), 0);
    EXPECT_TRUE(file.readOnly);
    EXPECT_EQ(byteFileSize(file), 77u);
    EXPECT_EQ(readFileByte(file), patternBytes(1)[0]);
    closeByteFile(file);
    EXPECT_NE(tryOpenByteFileForReading(file, "RIVER.REC"), 0);
    EXPECT_EQ(stopOf([&] { openByteFileForReadingOrStop(file, "RIVER.REC"); }).code, ENOENT);
}

TEST(ByteFile, AConflictingLockIsReportedOrWaitedFor) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", patternBytes(40));
    ByteFile writer;
    ByteFile reader;
    ByteFile otherReader;
    // Three separate opens in one process must conflict with each other, so a lock has to belong
    // to the open file and not to the process.
    ASSERT_TRUE(openByteFile(writer, "MEADOW.REC"));
    ASSERT_EQ(tryOpenByteFileForReading(reader, "MEADOW.REC"), 0);
    ASSERT_EQ(tryOpenByteFileForReading(otherReader, "MEADOW.REC"), 0);

    // The last argument chooses between waiting for a conflicting lock (true) and returning false
    // at once (false).
    EXPECT_TRUE(lockByteFile(reader, FileLock::shared, false));
    EXPECT_TRUE(lockByteFile(otherReader, FileLock::shared, false)) << "readers share";
    EXPECT_FALSE(lockByteFile(writer, FileLock::exclusive, false));
    unlockByteFile(reader);
    closeByteFile(otherReader);  // a close lets go of the lock too
    // Both shared locks are gone by now, one by unlock and one by close, so this waiting call
    // returns; if either were still held, the test would hang here.
    EXPECT_TRUE(lockByteFile(writer, FileLock::exclusive, true));
    EXPECT_FALSE(lockByteFile(reader, FileLock::shared, false));
    closeByteFile(writer);
    EXPECT_TRUE(lockByteFile(reader, FileLock::shared, false));
    closeByteFile(reader);
}

TEST(ByteFile, ALockEndsOnTheFileTheNameLeadsToAfterAReplacement) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", patternBytes(40));
    for (bool readOnly : {false, true}) {
        ByteFile file;
        ASSERT_TRUE(readOnly ? tryOpenByteFileForReading(file, "meadow.rec") == 0
                             : openByteFile(file, "meadow.rec"));
        readFileByte(file);  // something in the buffer from the old file
        writeWholeFile("replacement", patternBytes(77));
        // The rename gives the name to a new file, while the open descriptor still refers to the
        // old one. A lock on the old file would protect nothing that others open by name, so
        // lockByteFile has to move to the new file, keeping the access mode and the given name.
        std::filesystem::rename("replacement", "MEADOW.REC");

        EXPECT_TRUE(lockByteFile(file, FileLock::exclusive, false));
        EXPECT_EQ(file.readOnly, readOnly);
        EXPECT_EQ(file.name, "meadow.rec");
        EXPECT_EQ(byteFileSize(file), 77u);
        // In the first pass the old file has only 40 bytes, so offset 76 exists only in the
        // replacement, with the value (76 * 7) & 0xFF = 20. In the second pass both files have 77
        // bytes, and the refused lock below is what tells them apart.
        seekByteFile(file, 76);
        EXPECT_EQ(readFileByte(file), patternBytes(77)[76]);
        // The new file is the one locked.
        ByteFile other;
        ASSERT_EQ(tryOpenByteFileForReading(other, "MEADOW.REC"), 0);
        EXPECT_FALSE(lockByteFile(other, FileLock::shared, false));
        closeByteFile(other);
        closeByteFile(file);
    }

    // A name that has gone: a reader reads on, a writer must not write into a lost file.
    ByteFile reader;
    ByteFile writer;
    ASSERT_EQ(tryOpenByteFileForReading(reader, "MEADOW.REC"), 0);
    ASSERT_TRUE(openByteFile(writer, "MEADOW.REC"));
    std::filesystem::remove("MEADOW.REC");
    EXPECT_TRUE(lockByteFile(reader, FileLock::shared, true));
    EXPECT_EQ(byteFileSize(reader), 77u);
    closeByteFile(reader);
    // The writer's lock looks the name up again and finds nothing, so the stop is worded as a
    // failed open.
    ProgramStopped stopped = stopOf([&] { lockByteFile(writer, FileLock::exclusive, true); });
    EXPECT_EQ(stopped.code, ENOENT);
    EXPECT_NE(stopped.message.find("opening MEADOW.REC"), std::string::npos) << stopped.message;
}

TEST(ByteFile, ALockReadsTheSizeAgain) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", patternBytes(40));
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "MEADOW.REC"));
    writeWholeFile("MEADOW.REC", patternBytes(114));  // grown in place by another run
    // The size is remembered from the open, so growth by someone else goes unseen until a lock is
    // taken. Anyone appending must therefore lock first and then ask for the size: here it goes
    // from 40 to 114.
    EXPECT_EQ(byteFileSize(file), 40u);
    EXPECT_TRUE(lockByteFile(file, FileLock::exclusive, false));
    EXPECT_EQ(byteFileSize(file), 114u);
    closeByteFile(file);
}
