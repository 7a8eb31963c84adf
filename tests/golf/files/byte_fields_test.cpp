// Byte fields read from a file: 16-bit numbers low byte first, and fixed-width texts that
// end at their first zero byte.
#include "golf/files/byte_fields.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/program_stop.h"
#include "tests/support/capabilities.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

namespace {

// A scratch directory with FIELDS.BIN holding the given bytes, open as a byte file.
struct FieldFile {
    ScratchDir dir;
    ByteFile file;

    explicit FieldFile(const Bytes& bytes) {
        writeWholeFile("FIELDS.BIN", bytes);
        // ADD_FAILURE marks the test as failed but lets it go on, since a fatal gtest assertion
        // cannot be used in a constructor.
        if (!openByteFile(file, "FIELDS.BIN")) {
            ADD_FAILURE() << "FIELDS.BIN did not open";
        }
    }
    // The body runs before the members are destroyed, so the file is closed while its scratch
    // directory still exists.
    ~FieldFile() { closeByteFile(file); }

    Bytes contentAfterClose() {
        closeByteFile(file);
        return readWholeFile("FIELDS.BIN");
    }
};

}  // namespace

TEST(ByteFields, ReadWordTakesTheFirstByteAsTheLowByte) {
    // 0x34 + 256 * 0x12 = 52 + 4608 = 4660. The last two bytes are read singly to show that each
    // word took exactly two.
    FieldFile f(Bytes{0x34, 0x12, 0xFF, 0xFF, 0x00, 0x01});
    EXPECT_EQ(readWord(f.file), 4660);
    EXPECT_EQ(readWord(f.file), 65535);
    EXPECT_EQ(readByte(f.file), 0x00);
    EXPECT_EQ(readByte(f.file), 0x01);
    EXPECT_EQ(f.file.position, 6u);
}

TEST(ByteFields, ReadFixedTextEndsAtTheFirstZeroByteAndReadsTheWholeField) {
    struct Case {
        Bytes field;
        std::string expected;
    };
    const Case cases[] = {
        {{'J', 'O', 'E', 0, 0, 0, 0, 0}, "JOE"},
        {{'A', 'L', 'E', 'X', 'A', 'N', 'D', 'R'}, "ALEXANDR"},
        {{'A', 'B', 0, 'C', 'D', 0, 0, 0}, "AB"},
        {{0, 'X', 'Y', 'Z', 'X', 'Y', 'Z', 'X'}, ""},
        {{' ', 'J', 0xE9, ' ', 0, 0, 0, 0}, " J\xE9 "},  // blanks and high codes as they stand
    };
    for (const Case& c : cases) {
        Bytes bytes = c.field;
        bytes.push_back(0x5A);  // the next field
        FieldFile f(bytes);
        EXPECT_EQ(readFixedText(f.file, 8), c.expected);
        // All 8 bytes are consumed even when the text ends earlier, as with AB; otherwise the next
        // field would be read from the wrong place.
        EXPECT_EQ(f.file.position, 8u);
        EXPECT_EQ(readByte(f.file), 0x5A);
    }
}

TEST(ByteFields, ReadFixedTextOfWidthZeroReadsNothing) {
    FieldFile f(Bytes{'A'});
    seekByteFile(f.file, 1);  // at the end, so any read would stop
    EXPECT_EQ(readFixedText(f.file, 0), "");
    EXPECT_EQ(f.file.position, 1u);
}

TEST(ByteFields, ACourseTitleOfTheFullWidthHasNoZeroByte) {
    std::string title = "Sandy Hollow Links Old";  // 22 characters
    FieldFile f(Bytes(title.begin(), title.end()));
    // With no zero byte to end the text, the width of 22 alone has to stop the read at the end of
    // the file.
    EXPECT_EQ(readFixedText(f.file, 22), title);
    EXPECT_TRUE(byteFileAtEnd(f.file));
}

TEST(ByteFields, AWordReadAtTheLastByteStopsTheProgram) {
    FieldFile f(Bytes{1, 2, 3, 4, 5});
    // The low byte at offset 4 is still there; the high byte at offset 5 is missing, and that is
    // the offset the message has to name.
    seekByteFile(f.file, 4);
    ProgramStopped stopped = stopOf([&] { readWord(f.file); });
    EXPECT_EQ(stopped.code, unexpectedEndOfFile);
    EXPECT_NE(stopped.message.find("FIELDS.BIN"), std::string::npos) << stopped.message;
    EXPECT_NE(stopped.message.find("offset 5"), std::string::npos) << stopped.message;
}

TEST(ByteFields, ATextFieldRunningPastTheEndStopsTheProgram) {
    // The text ends at its zero byte, but the field is 8 wide and the file holds only 4 bytes, so
    // the read still has to stop.
    FieldFile f(Bytes{'J', 'O', 'E', 0});
    EXPECT_THROW(readFixedText(f.file, 8), ProgramStopped);
}

TEST(ByteFields, ReadOnlyFilesAndDirectoriesDoNotOpenAsByteFiles) {
    // Permission bits do not bind a process run as root, so such rights have to be given up before
    // the read-only file is tried.
    dropFilePermissionOverrides();
    ScratchDir dir;
    writeWholeFile("MEADOW.RES", Bytes{1, 2, 3});
    std::filesystem::permissions("MEADOW.RES", std::filesystem::perms::owner_read);
    std::filesystem::create_directory("RIVER.RES");
    ByteFile file;
    EXPECT_FALSE(openByteFile(file, "MEADOW.RES"));
    EXPECT_FALSE(openByteFile(file, "RIVER.RES"));
    EXPECT_FALSE(openByteFile(file, "ALPS.RES"));
}
