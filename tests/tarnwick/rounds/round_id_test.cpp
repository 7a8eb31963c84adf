// Round ids: the key of a record and its text, an id read back as a user types it, identical
// records told apart by their order, the walk and the export against a count of their own
// over thousands of rounds of one day and the places of a few of them (list --best), the
// numbers of ids, and the ids of the real export across a remove (by tarnwick remove) and
// an append.
#include "tarnwick/rounds/round_id.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

#include "tests/support/csv_reader.h"
#include "tests/support/round_ids.h"
#include "tests/support/tarnwick_runs.h"

namespace {

std::array<std::uint8_t, roundRecordSize> recordOf(const StoredRound& round) {
    Bytes bytes = storedRoundBytes(round);
    std::array<std::uint8_t, roundRecordSize> record{};
    std::copy(bytes.begin(), bytes.end(), record.begin());
    return record;
}

std::string firstIdOf(const StoredRound& round) {
    return roundIdText(firstIdOfRecord(recordOf(round)));
}

TEST(RoundId, IsTheStoredDateAndFiveLettersOfTheRecordsHash) {
    // The id of JOE's round of Hill Downs, in every export of it.
    EXPECT_EQ(firstIdOf(StoredRound{}), "19930704rhgrn");

    struct Case {
        std::uint8_t month, day;
        std::uint16_t year;
        const char* date;
    };
    const Case cases[] = {
        {7, 4, 1993, "19930704"},  {12, 31, 9999, "99991231"}, {1, 1, 0, "00000101"},
        {13, 4, 1993, "00000000"}, {0, 4, 1993, "00000000"},   {7, 0, 1993, "00000000"},
        {7, 32, 1993, "00000000"}, {7, 4, 10000, "00000000"},
    };
    for (const Case& c : cases) {
        StoredRound round;
        round.month = c.month;
        round.day = c.day;
        round.year = c.year;
        std::string id = firstIdOf(round);
        EXPECT_EQ(id.substr(0, 8), c.date) << id;
        ASSERT_EQ(id.size(), 13u);
        EXPECT_EQ(id.find_first_not_of("bcdfghjkmnpqrstv", 8), std::string::npos) << id;
    }
    // Any stored byte makes another hash: here the last stroke.
    StoredRound other;
    other.scores[17] = 5;
    EXPECT_NE(firstIdOf(other), firstIdOf(StoredRound{}));
}

TEST(RoundId, ReadsBackAsTypedInEitherCaseAndNothingElseIsOne) {
    for (std::uint32_t place : {1U, 2U, 10U, 4294967295U}) {
        RoundId id{firstIdOfRecord(recordOf(StoredRound{})).key, place};
        std::string text = roundIdText(id);
        RoundId read;
        ASSERT_TRUE(parseRoundId(text, read)) << text;
        EXPECT_EQ(read, id);
        std::string upper = text;
        std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
        ASSERT_TRUE(parseRoundId(upper, read)) << upper;
        EXPECT_EQ(read, id);
    }
    EXPECT_EQ(roundIdText(RoundId{firstIdOfRecord(recordOf(StoredRound{})).key, 2}),
              "19930704rhgrn-2");
    for (const char* word :
         {"", "17", "17-18", "1993070rhgrn", "19930704rhgr", "19930704rhgrnb", "19930704rhgra",
          "1993O704rhgrn", "19930704rhgrn-", "19930704rhgrn-1", "19930704rhgrn-01",
          "19930704rhgrn-02", "19930704rhgrn-002", "19930704rhgrn-010", "19930704rhgrn-4294967296",
          "19930704rhgrn-2x", "19930704rhgrn+2", " 19930704rhgrn"}) {
        RoundId read;
        EXPECT_FALSE(parseRoundId(word, read)) << word;
    }
}

// The ids of an archive's rounds, by the walk; its keys read in parts of at most
// keysOfAPart.
std::vector<std::string> walkedIds(const std::vector<StoredRound>& rounds,
                                   std::uint64_t keysOfAPart = RoundIds{}.keysOfAPart) {
    writeWholeFile("HILL.REC", hillArchive(rounds));
    CourseArchive archive;
    EXPECT_EQ(openCourseArchive(archive, "HILL", ArchiveAccess::reading), "");
    RoundIds ids;
    ids.keysOfAPart = keysOfAPart;
    startRoundIds(ids, archive);
    EXPECT_EQ(ids.parts, 1u);  // the parts are over once the keys are found
    std::vector<std::string> texts;
    std::array<std::uint8_t, roundRecordSize> spare;
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        texts.push_back(roundIdText(nextRoundId(ids, readRoundRecord(archive.file, spare))));
    }
    closeCourseArchive(archive);
    return texts;
}

TEST(RoundIds, IdenticalRecordsAreToldApartByTheirOrder) {
    ScratchDir dir;
    std::vector<StoredRound> rounds = hillRounds();  // JOE, ANN, BOB
    rounds.push_back(rounds[0]);
    rounds.push_back(rounds[1]);
    rounds.push_back(rounds[0]);
    std::vector<std::string> ids = walkedIds(rounds);
    const std::string joe = firstIdOf(rounds[0]);
    const std::string ann = firstIdOf(rounds[1]);
    EXPECT_EQ(ids, (std::vector<std::string>{joe, ann, firstIdOf(rounds[2]), joe + "-2", ann + "-2",
                                             joe + "-3"}));

    CourseArchive archive;
    ASSERT_EQ(openCourseArchive(archive, "HILL", ArchiveAccess::reading), "");
    std::vector<RoundId> wanted(4);
    ASSERT_TRUE(parseRoundId(joe + "-3", wanted[0]));
    ASSERT_TRUE(parseRoundId(ann, wanted[1]));
    ASSERT_TRUE(parseRoundId(ann + "-2", wanted[2]));
    ASSERT_TRUE(parseRoundId(ann + "-3", wanted[3]));
    EXPECT_EQ(roundNumbersOfIds(archive, wanted), (std::vector<std::uint64_t>{6, 2, 5, 0}));
    closeCourseArchive(archive);
}

// The ids of the real export, by round number.
std::vector<std::string> exportedIds(const ScratchDir& dir) {
    CommandRun run = runTarnwick({"export", "HILL"}, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    std::vector<std::string> ids;
    for (const CsvRecord& record : readCsv(run.standardOutput)) {
        ids.push_back(record.at(0));
    }
    ids.erase(ids.begin());  // the header
    return ids;
}

TEST(RoundIds, EachPlaceCountsTheEarlierRoundsOfItsKey) {
    // Thousands of rounds of one day, many of them alike, so that keys are shared by
    // identical records and by records whose five letters happen to agree.
    ScratchDir dir;
    std::vector<StoredRound> rounds;
    std::uint32_t seed = 12345;
    for (int i = 0; i < 30000; ++i) {
        seed = seed * 1103515245 + 12345;
        StoredRound round;
        round.pin = static_cast<std::uint8_t>(seed >> 16 & 7);
        round.scores[0] = static_cast<std::uint8_t>(seed >> 20 & 255);
        round.scores[1] = static_cast<std::uint8_t>(seed >> 28 & 15);
        rounds.push_back(round);
    }
    std::vector<std::string> ids = walkedIds(rounds);
    std::map<std::uint64_t, std::uint32_t> seen;
    std::set<std::string> distinct;
    int shared = 0;
    for (std::size_t i = 0; i < rounds.size(); ++i) {
        RoundId expected{firstIdOfRecord(recordOf(rounds[i])).key, 0};
        expected.place = ++seen[expected.key];
        shared += expected.place > 1 ? 1 : 0;
        ASSERT_EQ(ids[i], roundIdText(expected)) << i;
        distinct.insert(ids[i]);
    }
    EXPECT_EQ(distinct.size(), rounds.size());
    EXPECT_GT(shared, 1000);
    // An archive of more rounds than the table of keys takes is read once for each part of
    // its keys, with the same ids: here 8 parts, as 8 million rounds are read.
    EXPECT_EQ(walkedIds(rounds, 4096), ids);
    // The export marks the keys and gives the ids a batch of rounds at a time, on threads of
    // its own: its ids are the walk's, the rounds of a key spread over many batches.
    EXPECT_EQ(exportedIds(dir), ids);

    // The places of a few rounds, found from the rounds before them alone, in whatever order
    // they are asked for, are the walk's.
    CourseArchive archive;
    ASSERT_EQ(openCourseArchive(archive, "HILL", ArchiveAccess::reading), "");
    const std::vector<std::uint64_t> numbers = {30000, 1, 17, 29999, 4096, 12345, 17};
    std::vector<std::uint64_t> keys;
    keys.reserve(numbers.size());
    for (const std::uint64_t number : numbers) {
        keys.push_back(roundKey(recordOf(rounds[number - 1])));
    }
    const std::vector<std::uint32_t> places = roundKeyPlaces(archive, numbers, keys);
    closeCourseArchive(archive);
    ASSERT_EQ(places.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        EXPECT_EQ(roundIdText({keys[i], places[i]}), ids[numbers[i] - 1]) << numbers[i];
    }
    // list --best names its rounds so: each id is the one the export gives that number.
    CommandRun best = runTarnwick({"list", "HILL", "--best", "300", "--format", "csv"}, dir);
    ASSERT_EQ(best.exitStatus, 0) << best.standardError;
    std::vector<CsvRecord> rows = readCsv(best.standardOutput);
    ASSERT_EQ(rows.size(), 301U);
    int laterPlaces = 0;
    for (std::size_t i = 1; i < rows.size(); ++i) {
        EXPECT_EQ(rows[i].at(1), ids.at(std::stoul(rows[i].at(0)) - 1)) << rows[i].at(0);
        laterPlaces += rows[i].at(1).find('-') != std::string::npos ? 1 : 0;
    }
    EXPECT_GT(laterPlaces, 10);
}

TEST(RoundIds, StayWhenOtherRoundsAreRemovedOrAppended) {
    // JOE's round twice, with ANN's and BOB's between.
    std::vector<StoredRound> rounds = hillRounds();
    rounds.push_back(rounds[0]);
    const std::string joe = firstIdOf(rounds[0]);
    const std::vector<std::string> before = {joe, firstIdOf(rounds[1]), firstIdOf(rounds[2]),
                                             joe + "-2"};
    struct Case {
        const char* removed;
        std::vector<std::string> after;
    };
    const Case cases[] = {
        // A round of its own: the others keep their ids.
        {"2", {before[0], before[2], before[3]}},
        // The later of two identical records: the same.
        {"4", {before[0], before[1], before[2]}},
        // The earlier of two identical records: the later takes its id.
        {"1", {before[1], before[2], joe}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.removed);
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive(rounds));
        EXPECT_EQ(exportedIds(dir), before);
        CommandRun remove = runTarnwick({"remove", "HILL", c.removed, "--yes"}, dir);
        ASSERT_EQ(remove.exitStatus, 0) << remove.standardError;
        EXPECT_EQ(exportedIds(dir), c.after);
    }

    ScratchDir dir;
    std::vector<StoredRound> appended = rounds;
    StoredRound dee;
    dee.name = "DEE";
    appended.push_back(dee);
    appended.push_back(rounds[0]);
    writeWholeFile("HILL.REC", hillArchive(appended));
    std::vector<std::string> after = before;
    after.push_back(firstIdOf(dee));
    after.push_back(joe + "-3");
    EXPECT_EQ(exportedIds(dir), after);
}

}  // namespace
