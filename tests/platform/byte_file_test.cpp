// Byte files: opens that succeed only for reading and writing, reads one byte at a time
// through the buffer, writes that land at the position, and the stops on failure.
#include "platform/byte_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>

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
    readFileByte(file);
    ProgramStopped stopped = stopOf([&] { readFileByte(file); });
    EXPECT_EQ(stopped.code, unexpectedEndOfFile);
    EXPECT_NE(stopped.message.find("reading SHORT.REC"), std::string::npos) << stopped.message;
    EXPECT_NE(stopped.message.find("unexpected end of file at offset 5"), std::string::npos)
        << stopped.message;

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
    EXPECT_TRUE(byteFileAtEnd(file));
    EXPECT_EQ(stopOf([&] { readFileByte(file); }).code, unexpectedEndOfFile);
    closeByteFile(file);
}

TEST(ByteFile, OpenFailsWhereTheFileCannotBeReadAndWritten) {
    dropFilePermissionOverrides();
    ScratchDir dir;
    writeWholeFile("READONLY.RES", patternBytes(10));
    std::filesystem::permissions("READONLY.RES", std::filesystem::perms::owner_read |
                                                     std::filesystem::perms::group_read |
                                                     std::filesystem::perms::others_read);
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
        EXPECT_EQ(file.descriptor, -1) << c.name;
        ProgramStopped stopped = stopOf([&] { openByteFileOrStop(file, c.name); });
        EXPECT_EQ(stopped.code, c.errnoValue) << c.name;
        EXPECT_NE(stopped.message.find(std::string("opening ") + c.name), std::string::npos)
            << stopped.message;
    }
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
    writeFileByte(file, 0xDD);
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
    readFileBytes(file, header);
    EXPECT_TRUE(byteFileAtEnd(file));
    writeFileBytes(file, patternBytes(37));
    EXPECT_EQ(byteFileSize(file), 77u);
    EXPECT_TRUE(byteFileAtEnd(file));
    seekByteFile(file, 40);
    EXPECT_EQ(readFileByte(file), patternBytes(1)[0]);
    closeByteFile(file);
    EXPECT_EQ(readWholeFile("MEADOW.REC").size(), 77u);
}

TEST(ByteFile, CreateEmptiesAnExistingFileAndMakesItReadableToAll) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", patternBytes(500));
    ByteFile file;
    createByteFile(file, "MEADOW.REC");
    EXPECT_EQ(byteFileSize(file), 0u);
    EXPECT_TRUE(byteFileAtEnd(file));
    writeFileBytes(file, Bytes{1, 2, 3});
    seekByteFile(file, 0);
    EXPECT_EQ(readFileByte(file), 1);
    closeByteFile(file);
    EXPECT_EQ(readWholeFile("MEADOW.REC"), (Bytes{1, 2, 3}));
    mode_t previous = umask(022);
    umask(previous);
    struct stat status {};
    ASSERT_EQ(stat("MEADOW.REC", &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u & ~previous);
}

TEST(ByteFile, CreateInADirectoryThatRefusesItStops) {
    dropFilePermissionOverrides();
    ScratchDir dir;
    std::filesystem::create_directory("locked");
    std::filesystem::permissions(
        "locked", std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    ByteFile file;
    ProgramStopped stopped = stopOf([&] { createByteFile(file, "locked/MEADOW.REC"); });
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
    EXPECT_TRUE(byteFileAtEnd(file));
    closeByteFile(file);
    EXPECT_EQ(readWholeFile("MEADOW.REC"), patternBytes(40));
}

TEST(ByteFile, TruncateDropsTheCutBytesFromTheBuffer) {
    ScratchDir dir;
    writeWholeFile("MEADOW.REC", patternBytes(100));
    ByteFile file;
    ASSERT_TRUE(openByteFile(file, "MEADOW.REC"));
    readFileByte(file);
    truncateByteFile(file, 60);
    seekByteFile(file, 59);
    readFileByte(file);
    EXPECT_EQ(stopOf([&] { readFileByte(file); }).code, unexpectedEndOfFile);
    syncByteFile(file);
    closeByteFile(file);
    EXPECT_EQ(readWholeFile("MEADOW.REC").size(), 60u);
}

TEST(ByteFile, DeleteRemovesTheFileAnOpenWouldFind) {
    ScratchDir dir;
    writeWholeFile("date.tmp", patternBytes(8));
    deleteFile("DATE.TMP");
    EXPECT_FALSE(std::filesystem::exists("date.tmp"));
    ProgramStopped stopped = stopOf([] { deleteFile("DATE.TMP"); });
    EXPECT_EQ(stopped.code, ENOENT);
    EXPECT_NE(stopped.message.find("deleting DATE.TMP"), std::string::npos) << stopped.message;
}
