// The records file: its header and round records written and read back, against the
// bytes of the format built independently in tests/support/game_files.h.
#include "golf/files/records_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

namespace {

// Checks the reader and writer of records files against expected bytes that other code builds. A
// StoredRound is the common source: one path turns it straight into bytes with storedRoundBytes or
// recordsFileBytes, the other turns it into a RoundRecord with decodedRoundOf and then into bytes
// with roundRecordBytes, and the two results have to agree. The read tests go the other way, from
// bytes in a file to a RoundRecord or a HoleCard. The file name is relative and shared, so a test
// that touches the file makes its ScratchDir first.
const char* const recordsName = "HILL.REC";

// Moves the scores at index 0 to 17 to the card's holes 1 to 18. The sums of the card are not
// filled in here, so a test must not rely on them.
HoleCard cardOf(const HoleScores& scores) {
    HoleCard card;
    for (int h = 1; h <= holeCount; ++h) {
        card.holes[h] = scores[static_cast<std::size_t>(h - 1)];
    }
    return card;
}

// The in-memory round that a stored round stands for (wind band left to the reader).
RoundRecord decodedRoundOf(const StoredRound& stored) {
    RoundRecord round;
    round.card = cardOf(stored.scores);
    round.tag.name = stored.name;
    round.tag.month = stored.month;
    round.tag.day = stored.day;
    round.tag.year = stored.year;
    round.tag.tee = stored.tee;
    round.tag.skill = stored.skill;
    round.tag.gender = stored.gender;
    // The tag keeps the condition as a signed byte: a stored 200 becomes -56 here, and
    // expectSameTag casts it back before comparing.
    round.tag.condition = static_cast<std::int8_t>(stored.condition);
    round.tag.windDirection = stored.windDirection;
    round.tag.windSpeed = stored.windSpeed;
    round.tag.pin = stored.pin;
    return round;
}

Bytes bytesOf(const std::array<std::uint8_t, roundRecordSize>& record) {
    return Bytes(record.begin(), record.end());
}

// Needs a ScratchDir in the caller and the bytes of a file with exactly one round. The header is
// read first because that leaves the file at offset 40, where the round starts; the check for the
// end of the file then shows that readRound took the whole record.
RoundRecord readOnlyRound(const Bytes& fileBytes) {
    writeWholeFile(recordsName, fileBytes);
    ByteFile file;
    openByteFileOrStop(file, recordsName);
    std::string title;
    HoleCard parCard;
    readRecordsHeader(file, title, parCard);
    RoundRecord round;
    readRound(file, round);
    EXPECT_TRUE(byteFileAtEnd(file));
    closeByteFile(file);
    return round;
}

// The wind band is left out, as it is derived from the speed and is not a field of a stored round.
void expectSameTag(const RoundTag& got, const StoredRound& stored) {
    EXPECT_EQ(got.name, stored.name);
    EXPECT_EQ(got.month, stored.month);
    EXPECT_EQ(got.day, stored.day);
    EXPECT_EQ(got.year, stored.year);
    EXPECT_EQ(got.tee, stored.tee);
    EXPECT_EQ(got.skill, stored.skill);
    EXPECT_EQ(got.gender, stored.gender);
    EXPECT_EQ(static_cast<std::uint8_t>(got.condition), stored.condition);
    EXPECT_EQ(got.windDirection, stored.windDirection);
    EXPECT_EQ(got.windSpeed, stored.windSpeed);
    EXPECT_EQ(got.pin, stored.pin);
}

struct StoredRoundCase {
    const char* what;
    StoredRound stored;
};

// Fields not named keep the defaults of StoredRound, so a case changes just what it tests. Skill
// and gender share one byte as 2 * gender + skill: gender 2 with skill 0 gives 4, and gender 127
// with skill 1 gives 255, the most a byte holds.
const StoredRoundCase storedRoundCases[] = {
    {"a name of 8 characters", {.name = "ABCDEFGH"}},
    {"a name of 3 characters", {.name = "JOE"}},
    {"an empty name", {.name = ""}},
    {"skill 1, gender 1 (packed byte 3)", {.skill = 1, .gender = 1}},
    {"skill 0, gender 1 (packed byte 2)", {.skill = 0, .gender = 1}},
    {"skill 0, gender 2 (packed byte 4)", {.skill = 0, .gender = 2}},
    {"values outside their listed ranges",
     {.name = "\xE9t\xE9",
      .month = 13,
      .day = 0,
      .year = 65535,
      .tee = 9,
      .skill = 1,
      .gender = 127,
      .condition = 200,
      .windDirection = 0xABCD,
      .windSpeed = 255,
      .pin = 77,
      .scores = allHoles(255)}},
    {"a round of zeros", {.month = 0, .day = 0, .year = 0, .scores = allHoles(0)}},
};

}  // namespace

TEST(RecordsFile, RoundRecordHasTheBytesOfTheLayout) {
    for (const StoredRoundCase& c : storedRoundCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(bytesOf(roundRecordBytes(decodedRoundOf(c.stored))), storedRoundBytes(c.stored));
    }
}

TEST(RecordsFile, ReadRoundGivesBackTheStoredFields) {
    ScratchDir scratch;
    for (const StoredRoundCase& c : storedRoundCases) {
        SCOPED_TRACE(c.what);
        RoundRecord round =
            readOnlyRound(recordsFileBytes("Hill Downs", standardPars(), {c.stored}));
        expectSameTag(round.tag, c.stored);
        for (int h = 1; h <= holeCount; ++h) {
            EXPECT_EQ(round.card.holes[h], c.stored.scores[static_cast<std::size_t>(h - 1)]);
        }
        // What was read is written back byte for byte.
        EXPECT_EQ(bytesOf(roundRecordBytes(round)), storedRoundBytes(c.stored));
    }
}

// The layout cases of 8 and 3 characters are in the table above.
TEST(RecordsFile, LongerNameIsCutAtEightCharacters) {
    RoundRecord round = decodedRoundOf(StoredRound{});
    round.tag.name = "JOHNSTONE";
    // Nine bytes are compared below: the 8 of the name field and the month after it, which is 7 by
    // default in StoredRound.
    auto record = roundRecordBytes(round);
    EXPECT_EQ(Bytes(record.begin(), record.begin() + 9),
              (Bytes{'J', 'O', 'H', 'N', 'S', 'T', 'O', 'N', 7}))
        << "the ninth character must not run into the month";
}

TEST(RecordsFile, RoundAddedOnFourthOfJuly1991HasItsDateAtOffsets8To11) {
    RoundRecord round = decodedRoundOf(StoredRound{.month = 7, .day = 4, .year = 1991});
    auto record = roundRecordBytes(round);
    // 1991 is 0x07C7, stored low byte first as C7 07 after the month and the day.
    EXPECT_EQ(Bytes(record.begin() + 8, record.begin() + 12), (Bytes{0x07, 0x04, 0xC7, 0x07}));
}

TEST(RecordsFile, ReadRoundDerivesTheWindBandFromTheSpeed) {
    ScratchDir scratch;
    // The speeds lie on both sides of each border, 10 and 11, 20 and 21, and at the two ends of a
    // byte's range.
    const std::pair<std::uint8_t, std::uint8_t> speedsAndBands[] = {{0, 1},  {10, 1}, {11, 2},
                                                                    {20, 2}, {21, 3}, {255, 3}};
    for (auto [speed, band] : speedsAndBands) {
        SCOPED_TRACE("speed " + std::to_string(speed));
        EXPECT_EQ(windBandOf(speed), band);
        RoundRecord round = readOnlyRound(
            recordsFileBytes("Hill Downs", standardPars(), {StoredRound{.windSpeed = speed}}));
        EXPECT_EQ(round.tag.windBand, band);
    }
}

TEST(RecordsFile, ReadRoundLeavesTheImportFlagsAlone) {
    ScratchDir scratch;
    // A bare record without a header, so the read starts at offset 0 and the position afterwards
    // is the record size.
    writeWholeFile(recordsName, storedRoundBytes(StoredRound{}));
    ByteFile file;
    openByteFileOrStop(file, recordsName);
    RoundRecord round;
    round.eligible = true;
    round.accepted = true;
    readRound(file, round);
    EXPECT_TRUE(round.eligible);
    EXPECT_TRUE(round.accepted);
    EXPECT_EQ(file.position, roundRecordSize);
    closeByteFile(file);
}

TEST(RecordsFile, HeaderIsWrittenAndReadBackByteForByte) {
    ScratchDir scratch;
    const std::string titles[] = {"Hill Downs", "Twenty-two characters!", ""};
    for (const std::string& title : titles) {
        SCOPED_TRACE("title \"" + title + "\"");
        // The file left by the title before has to go, as the next call creates a new one; remove
        // does nothing when there is no file yet.
        std::filesystem::remove(recordsName);
        ByteFile file;
        createNewByteFileOrStop(file, recordsName);
        writeFileBytes(file, recordsHeaderBytes(title, cardOf(standardPars())));
        closeByteFile(file);
        EXPECT_EQ(readWholeFile(recordsName), recordsFileBytes(title, standardPars(), {}));

        openByteFileOrStop(file, recordsName);
        // Not empty, so the case with the empty title shows that the reader replaces the old text.
        std::string titleRead = "stale";
        HoleCard parCard;
        readRecordsHeader(file, titleRead, parCard);
        EXPECT_EQ(titleRead, title);
        // The card that was written had no sums filled in, so these come from reading the 18 pars.
        EXPECT_EQ(parCard.outSum, 36u);
        EXPECT_EQ(parCard.inSum, 36u);
        EXPECT_EQ(parCard.total, 72u);
        EXPECT_EQ(parCard.holes[4], 5);
        EXPECT_TRUE(byteFileAtEnd(file)) << "a 40-byte file holds no round";
        closeByteFile(file);
    }
}

TEST(RecordsFile, ReadHoleCardSumsTheNines) {
    ScratchDir scratch;
    struct Case {
        HoleScores holes;
        std::uint32_t outSum, inSum, total;
    };
    HoleScores threesThenFives = allHoles(3);
    // The first nine holes stay 3 and the last nine become 5, so the sums 27 and 45 would show a
    // swap of the nines or a split at the wrong hole.
    std::fill(threesThenFives.begin() + 9, threesThenFives.end(), 5);
    const Case cases[] = {{allHoles(4), 36, 36, 72},
                          {threesThenFives, 27, 45, 72},
                          {allHoles(255), 2295, 2295, 4590}};
    for (const Case& c : cases) {
        writeWholeFile(recordsName, Bytes(c.holes.begin(), c.holes.end()));
        ByteFile file;
        openByteFileOrStop(file, recordsName);
        HoleCard card;
        readHoleCard(file, card);
        EXPECT_EQ(card.outSum, c.outSum);
        EXPECT_EQ(card.inSum, c.inSum);
        EXPECT_EQ(card.total, c.total);
        EXPECT_EQ(card.holes[1], c.holes[0]);
        EXPECT_EQ(card.holes[18], c.holes[17]);
        closeByteFile(file);
    }
}

TEST(RecordsFile, SeventhRoundStartsAtOffset262) {
    ScratchDir scratch;
    std::vector<StoredRound> stored;
    for (int k = 1; k <= 7; ++k) {
        // Name, day and scores all carry the round's number, so a read that starts at a
        // neighbouring round cannot pass.
        stored.push_back(StoredRound{.name = "P" + std::to_string(k),
                                     .day = static_cast<std::uint8_t>(k),
                                     .scores = allHoles(static_cast<std::uint8_t>(k))});
    }
    Bytes expected = recordsFileBytes("Hill Downs", standardPars(), stored);

    ByteFile file;
    createNewByteFileOrStop(file, recordsName);
    writeFileBytes(file, recordsHeaderBytes("Hill Downs", cardOf(standardPars())));
    for (const StoredRound& round : stored) {
        writeFileBytes(file, roundRecordBytes(decodedRoundOf(round)));
    }
    closeByteFile(file);
    EXPECT_EQ(readWholeFile(recordsName), expected);

    openByteFileOrStop(file, recordsName);
    // 40 bytes of header and six rounds of 37 make 40 + 222 = 262.
    seekByteFile(file, 262);
    RoundRecord round;
    readRound(file, round);
    expectSameTag(round.tag, stored[6]);
    EXPECT_EQ(round.card.total, 7u * 18u);
    EXPECT_TRUE(byteFileAtEnd(file));
    closeByteFile(file);
}

TEST(RecordsFile, IncompleteRoundRecordStopsTheProgram) {
    ScratchDir scratch;
    Bytes bytes = recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}});
    // Leaves 36 of the record's 37 bytes, the smallest possible cut.
    bytes.resize(bytes.size() - 1);
    writeWholeFile(recordsName, bytes);
    ByteFile file;
    openByteFileOrStop(file, recordsName);
    std::string title;
    HoleCard parCard;
    readRecordsHeader(file, title, parCard);
    RoundRecord round;
    // The header is read outside stopOf, so only a stop in readRound itself satisfies the test.
    ProgramStopped stop = stopOf([&] { readRound(file, round); });
    EXPECT_EQ(stop.code, 200);
    EXPECT_NE(stop.message.find(recordsName), std::string::npos) << stop.message;
    closeByteFile(file);
}
