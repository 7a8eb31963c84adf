// The results import: which rounds are offered and stored, the questions, the records
// file it creates, and what it leaves behind when the results file is bad (the append's
// own failures are records_append_test's).
#include "cardbook/files/results_import.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cardbook/driver/cardbook_state.h"
#include "platform/byte_file.h"
#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/test_platform.h"

namespace {

// The last number is the eligible byte: 1 gets the round offered, while tests below show 0 and 2
// passed over. The number varies in the other places, so a mixed-up field order shows in the
// stored bytes.
const ResultsPlayer joe{"JOE", 0, 1, 1, 1, standardPars()};  // 36+36=72
const ResultsPlayer ann{"ANN", 1, 2, 0, 1, allHoles(5)};     // 45+45=90

// The prompt alone, without the line break before the first question and without the echoed key.
// Tests add both, as in "\n" + joeQuestion + " y\n". The title in it is the one a default
// ResultsFileContent carries, so a test that sets another title spells out its own question.
const std::string joeQuestion = "Add JOE's round (36+36=72) to stats for Hill Downs (y/n)?";
const std::string annQuestion = "Add ANN's round (45+45=90) to stats for Hill Downs (y/n)?";

// The record the import should store for a player, dated 4 July 1991.
StoredRound storedRound(const ResultsFileContent& results, const ResultsPlayer& player) {
    StoredRound round;
    round.name = player.name;
    round.month = 7;
    round.day = 4;
    // This date has to agree with the clock that startOver sets; a test that moves the clock
    // cannot use this record unchanged.
    round.year = 1991;
    round.tee = player.tee;
    round.skill = player.skill;
    round.gender = player.gender;
    // The code is copied as the results file has it, without the import's range check. A test with
    // a code outside its list must put the expected value in afterwards.
    round.condition = results.condition;
    round.windDirection = results.windDirection;
    round.windSpeed = results.windSpeed;
    round.pin = results.pin;
    round.scores = player.scores;
    return round;
}

// The first argument is taken by value, so a caller's copy of the old file contents stays as it
// was and can be compared again.
Bytes concatenated(Bytes first, const Bytes& second) {
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

// The import as the run sequence calls it, with the program-wide state.
void runImport() {
    // The result is true when a round was appended and false when the file merely got its header
    // or was left alone. If the import stops by an exception, the assignment is not reached and
    // the flag keeps its former value.
    cardbook.recordsUpdated =
        importResults(cardbook.resultsFile, cardbook.courseName, cardbook.keys, cardbook.parCard);
}

// The scratch directory is a member, so it exists before the constructor body touches any file
// name and goes away after the destructor body has closed the results file.
class ResultsImport : public ::testing::Test {
protected:
    ScratchDir scratch;

    ResultsImport() { startOver(); }
    ~ResultsImport() override { closeByteFile(cardbook.resultsFile); }

    // A fresh run of the course HILL on 4 July 1991 with no files.
    void startOver() {
        // Closing comes before resetCardbookState, while the state still holds the open
        // descriptor. Calling this with no file open is normal: the constructor does it, and so
        // does a test whose import has already closed the file.
        closeByteFile(cardbook.resultsFile);
        // The error-throwing form of remove is fine here, as a missing file merely makes it return
        // false.
        std::filesystem::remove("HILL.RES");
        std::filesystem::remove("HILL.REC");
        resetTestPlatform();
        resetCardbookState();
        // Clock and course name are set after the two resets, which would otherwise undo them. A
        // test that wants another date or course name sets it after startOver for the same reason.
        simulatedClock.date = {1991, 7, 4};
        cardbook.courseName = "HILL";
    }

    // Writes HILL.RES and opens it as the start-up checks leave it.
    void haveResults(const Bytes& bytes) {
        // Must follow startOver, which removes HILL.RES and closes its descriptor.
        writeWholeFile("HILL.RES", bytes);
        cardbook.resultsPresent = true;
        // A fatal assertion leaves just this helper; the calling test would run on with the
        // results file unopened.
        ASSERT_TRUE(openByteFile(cardbook.resultsFile, "HILL.RES"));
    }
};

TEST_F(ResultsImport, YesThenNoAppendsOnlyTheFirstPlayersRound) {
    ResultsFileContent results;
    results.players = {joe, ann};
    Bytes resultsBytes = resultsFileBytes(results);
    haveResults(resultsBytes);
    // One earlier round makes this 40 + 37 = 77 bytes, so Joe's record must start at offset 77 and
    // the file must end at 114.
    Bytes earlier = recordsFileBytes("Hill Downs", standardPars(), {StoredRound{}});
    writeWholeFile("HILL.REC", earlier);
    typeKeys("yn");

    runImport();

    EXPECT_EQ(testConsole.output, "\n" + joeQuestion + " y\n" + annQuestion + " n\n");
    EXPECT_EQ(readWholeFile("HILL.REC"),
              concatenated(earlier, storedRoundBytes(storedRound(results, joe))));
    EXPECT_TRUE(cardbook.recordsUpdated);
    // The import reads the results file and must not alter it, even after a round was accepted.
    EXPECT_EQ(readWholeFile("HILL.RES"), resultsBytes);
    EXPECT_EQ(cardbook.resultsFile.descriptor, -1) << "the results file is left open";
}

TEST_F(ResultsImport, RoundsAreAppendedInPlayerOrder) {
    ResultsFileContent results;
    results.players = {ann, joe};
    haveResults(resultsFileBytes(results));
    // An upper-case Y accepts as well, and the echo shows the key as it was typed. Ann comes first
    // in the results, so a sorted or reversed append would fail the byte comparison.
    typeKeys("yY");

    runImport();

    EXPECT_EQ(readWholeFile("HILL.REC"),
              recordsFileBytes("Hill Downs", standardPars(),
                               {storedRound(results, ann), storedRound(results, joe)}));
    EXPECT_EQ(testConsole.output, "\n" + annQuestion + " y\n" + joeQuestion + " Y\n");
}

TEST_F(ResultsImport, WithoutAcceptedRoundAMissingRecordsFileGetsItsHeaderOnly) {
    ResultsPlayer ineligible = joe;
    ineligible.eligible = 0;
    struct Case {
        const char* what;
        std::vector<ResultsPlayer> players;
        std::string keys;
        std::string output;
    };
    // Three ways to end with nothing to append: no block at all, blocks with eligible 0, and
    // refusals in either letter case. The first two ask nothing, yet still print the opening line
    // break.
    const Case cases[] = {
        {"no player", {}, "", "\n"},
        {"no eligible player", {ineligible, ineligible}, "", "\n"},
        {"every round refused",
         {joe, ann},
         "nN",
         "\n" + joeQuestion + " n\n" + annQuestion + " N\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startOver();
        ResultsFileContent results;
        // Pars of 4 throughout differ from the standard ones, so the header can match only if its
        // pars came from the results file.
        results.pars = allHoles(4);
        results.players = c.players;
        haveResults(resultsFileBytes(results));
        typeKeys(c.keys);

        runImport();

        EXPECT_EQ(testConsole.output, c.output);
        EXPECT_EQ(readWholeFile("HILL.REC"), recordsFileBytes("Hill Downs", allHoles(4), {}));
        // Creating the file with its 40-byte header does not count as an update; the flag stands
        // for added rounds.
        EXPECT_FALSE(cardbook.recordsUpdated);

        // An existing records file is left alone.
        startOver();
        // Title and pars both differ from those of the results, so a rewritten header would show,
        // and the one round would show a truncation.
        Bytes earlier = recordsFileBytes("Old Title", standardPars(), {StoredRound{}});
        writeWholeFile("HILL.REC", earlier);
        haveResults(resultsFileBytes(results));
        // The first run used up its keys and startOver reset the console, so the answers are typed
        // again.
        typeKeys(c.keys);
        runImport();
        EXPECT_EQ(readWholeFile("HILL.REC"), earlier);
        EXPECT_FALSE(cardbook.recordsUpdated);
    }
}

TEST_F(ResultsImport, EligibleByteOfTwoIsNeitherAskedNorAdded) {
    ResultsPlayer notOffered = joe;
    // Eligible is compared with 1, not tested for non-zero. The single key below belongs to Ann;
    // had Joe been asked, he would have taken it.
    notOffered.eligible = 2;
    ResultsFileContent results;
    results.players = {notOffered, ann};
    haveResults(resultsFileBytes(results));
    typeKeys("y");

    runImport();

    EXPECT_EQ(testConsole.output, "\n" + annQuestion + " y\n");
    EXPECT_EQ(readWholeFile("HILL.REC"),
              recordsFileBytes("Hill Downs", standardPars(), {storedRound(results, ann)}));
}

TEST_F(ResultsImport, NewRecordsFileHeaderHoldsTheResultsTitleAndPars) {
    // The second title has 22 characters, just what 18 one-byte pars leave of the 40-byte header,
    // so it must be stored without losing its last letter.
    for (std::string title : {"Hill Downs", "Windmere Heath Links X", ""}) {
        SCOPED_TRACE(title);
        startOver();
        ResultsFileContent results;
        results.title = title;
        // The 200 lies above 127, so it survives only if a par is handled as an unsigned byte all
        // the way through.
        results.pars = {3, 4, 5, 3, 4, 5, 3, 4, 5, 6, 5, 4, 3, 6, 5, 4, 3, 200};
        haveResults(resultsFileBytes(results));

        runImport();

        EXPECT_EQ(readWholeFile("HILL.REC"), recordsFileBytes(title, results.pars, {}));
    }
}

TEST_F(ResultsImport, DifferentRecordsTitleIsKeptWhileTheQuestionNamesTheResultsTitle) {
    // The old header has another title and other pars. It must stay byte for byte, since the
    // append goes behind it and does not bring it into line with the results.
    Bytes earlier = recordsFileBytes("Old Meadow", allHoles(3), {});
    writeWholeFile("HILL.REC", earlier);
    ResultsFileContent results;
    results.players = {joe};
    haveResults(resultsFileBytes(results));
    typeKeys("y");

    runImport();

    EXPECT_EQ(testConsole.output, "\n" + joeQuestion + " y\n");
    EXPECT_EQ(readWholeFile("HILL.REC"),
              concatenated(earlier, storedRoundBytes(storedRound(results, joe))));
}

TEST_F(ResultsImport, EightCharacterNameIsShownWholeAndStoredWithoutZeroByte) {
    ResultsPlayer longName = joe;
    // Eight characters fill the name field, record bytes 0 to 7, with the month following at byte
    // 8. Code that relied on a terminating zero would run on into the date.
    longName.name = "MAXIMILI";
    ResultsFileContent results;
    results.players = {longName};
    haveResults(resultsFileBytes(results));
    typeKeys("y");

    runImport();

    EXPECT_EQ(testConsole.output,
              "\nAdd MAXIMILI's round (36+36=72) to stats for Hill Downs (y/n)? y\n");
    Bytes records = readWholeFile("HILL.REC");
    ASSERT_EQ(records.size(), 40u + 37u);
    EXPECT_EQ(std::string(records.begin() + 40, records.begin() + 48), "MAXIMILI");
    EXPECT_EQ(records,
              recordsFileBytes("Hill Downs", standardPars(), {storedRound(results, longName)}));
}

// A title that sets the window title and a name that clears the screen: the question shows
// their control bytes as '?', the records file keeps every byte.
TEST_F(ResultsImport, ControlBytesOfNameAndTitleAreShownAsQuestionMarksAndStoredAsTheyAre) {
    ResultsPlayer escaping = joe;
    // The literal is split because a hex escape takes as many hex digits as follow: "\x9bBO" would
    // read the B as part of the number. The joined name is 8 bytes long and fills its field.
    escaping.name =
        "\x1b[2J\x9b"
        "BO\x7f";
    ResultsFileContent results;
    results.title = "\x1b]0;Hill\x07 Downs";
    results.players = {escaping};
    haveResults(resultsFileBytes(results));
    typeKeys("y");

    runImport();

    // Three bytes of the name are replaced, 0x1B, 0x9B and 0x7F, and two of the title, 0x1B and
    // 0x07. The printable rest of each sequence, such as "[2J", stays visible.
    EXPECT_EQ(testConsole.output,
              "\nAdd ?[2J?BO?'s round (36+36=72) to stats for ?]0;Hill? Downs (y/n)? y\n");
    EXPECT_EQ(readWholeFile("HILL.REC"),
              recordsFileBytes(results.title, standardPars(), {storedRound(results, escaping)}));
}

TEST_F(ResultsImport, RoundIsStampedWithTheDateOfTheImport) {
    struct Case {
        CalendarDate today;
        Bytes stamp;  // record offsets 8 to 11: month, day, year low byte first
    };
    // 1991 is 0x07C7, stored as C7 07, and 2000 is 0x07D0, stored as D0 07. The second date also
    // has the highest month and day, 12 as 0C and 31 as 1F.
    const Case cases[] = {
        {{1991, 7, 4}, {0x07, 0x04, 0xC7, 0x07}},
        {{2000, 12, 31}, {0x0C, 0x1F, 0xD0, 0x07}},
    };
    for (const Case& c : cases) {
        startOver();
        simulatedClock.date = c.today;
        ResultsFileContent results;
        results.players = {joe};
        haveResults(resultsFileBytes(results));
        typeKeys("y");

        runImport();

        Bytes records = readWholeFile("HILL.REC");
        ASSERT_EQ(records.size(), 40u + 37u);
        // The first record starts behind the 40-byte header, so its bytes 8 to 11 are file bytes
        // 48 to 51.
        EXPECT_EQ(Bytes(records.begin() + 48, records.begin() + 52), c.stamp);
    }
}

TEST_F(ResultsImport, ValueOutsideItsListIsStoredAsZero) {
    struct Case {
        std::uint8_t condition, gender, tee, skill;  // in the results file
        std::uint8_t storedCondition, storedGender, storedTee, storedSkill;
    };
    // Condition and tee run from 0 to 2, gender and skill from 0 to 1. The second row is one past
    // each list. The last row shows that each value is judged by itself: gender 7 becomes 0 while
    // condition 1 and skill 1 are kept.
    const Case cases[] = {
        {2, 1, 2, 1, 2, 1, 2, 1},  // the highest listed values are kept
        {3, 2, 3, 2, 0, 0, 0, 0},
        {255, 255, 255, 255, 0, 0, 0, 0},
        {1, 7, 0, 1, 1, 0, 0, 1},
    };
    for (const Case& c : cases) {
        // The braces turn each byte into an int, as a std::uint8_t would be streamed as a
        // character.
        SCOPED_TRACE(testing::Message() << int{c.condition} << " " << int{c.gender} << " "
                                        << int{c.tee} << " " << int{c.skill});
        startOver();
        ResultsPlayer player = joe;
        player.gender = c.gender;
        player.tee = c.tee;
        player.skill = c.skill;
        ResultsFileContent results;
        results.condition = c.condition;
        results.players = {player};
        haveResults(resultsFileBytes(results));
        typeKeys("y");

        runImport();

        // storedRound copies the raw codes, so all four are replaced here by what the import
        // should have stored.
        StoredRound expected = storedRound(results, player);
        expected.condition = c.storedCondition;
        expected.gender = c.storedGender;
        expected.tee = c.storedTee;
        expected.skill = c.storedSkill;
        EXPECT_EQ(readWholeFile("HILL.REC"),
                  recordsFileBytes("Hill Downs", standardPars(), {expected}));
    }
}

TEST_F(ResultsImport, MoreThanFourPlayersStopsBeforeAnyQuestion) {
    ResultsFileContent results;
    // Five is one more than the import accepts. Five keys are ready, so a question asked too early
    // would be answered and show in the output instead of waiting for input.
    results.players = {joe, ann, joe, ann, joe};
    haveResults(resultsFileBytes(results));
    typeKeys("yyyyy");

    ProgramStopped stop = stopOf(runImport);

    EXPECT_EQ(stop.code, 204);
    EXPECT_NE(stop.message.find("HILL.RES"), std::string::npos) << stop.message;
    EXPECT_NE(stop.message.find("names 5 players"), std::string::npos) << stop.message;
    EXPECT_EQ(testConsole.output, "");
    // The stop must come before the records file is created, so not even a header is left behind.
    EXPECT_FALSE(std::filesystem::exists("HILL.REC"));
}

TEST_F(ResultsImport, ResultsFileEndingBeforeTheLastPlayerBlockStopsBeforeAnyQuestion) {
    ResultsFileContent results;
    results.players = {joe, ann};
    Bytes whole = resultsFileBytes(results);
    // The first length lacks just the final byte of Ann's block. Joe's round is complete there,
    // yet he must not be asked: all the blocks have to be read before the first question, or a bad
    // file could leave some of its rounds stored.
    for (std::size_t length : {whole.size() - 1, std::size_t{77 + 34}, std::size_t{70}}) {
        SCOPED_TRACE(length);
        startOver();
        haveResults(Bytes(whole.begin(), whole.begin() + static_cast<long>(length)));
        typeKeys("yy");

        ProgramStopped stop = stopOf(runImport);

        EXPECT_EQ(stop.code, 200);
        EXPECT_EQ(testConsole.output, "");
        EXPECT_FALSE(std::filesystem::exists("HILL.REC"));
    }
}

TEST_F(ResultsImport, AResultsFileOfFourPlayersImportsFourRounds) {
    // Four is the highest count accepted; the test with five stops with code 204. The file grows
    // to 40 + 4 * 37 = 188 bytes.
    ResultsFileContent results;
    results.players = {joe, ann, ResultsPlayer{"BOB", 0, 0, 1, 1, allHoles(3)},
                       ResultsPlayer{"CY", 1, 1, 0, 1, allHoles(6)}};
    haveResults(resultsFileBytes(results));
    typeKeys("yyyy");
    runImport();

    std::vector<StoredRound> expected;
    // The expected records are built by walking the same player list, which ties the stored order
    // to the order in the results file.
    for (const ResultsPlayer& player : results.players) {
        expected.push_back(storedRound(results, player));
    }
    EXPECT_EQ(readWholeFile("HILL.REC"), recordsFileBytes("Hill Downs", standardPars(), expected));
    EXPECT_TRUE(cardbook.recordsUpdated);
}

}  // namespace
