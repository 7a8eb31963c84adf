// tarnwick check end to end: each kind of damage named on a line of its own, the exit code
// of a sound and of a damaged archive, and the archive never changed.
#include <gtest/gtest.h>

#include <functional>

#include "platform/program_stop.h"
#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

// One row of the table. The archive is a function, so its bytes are built when the test reaches
// the row, not while the table is initialised. The last of the lines also decides the exit status
// the test expects.
struct DamageCase {
    const char* description;
    std::function<Bytes()> archive;
    Lines lines;
};

// Applies the change to the second round, which is why the messages expected of these cases say
// round 2; the rounds on either side stay sound.
Bytes withRound(const std::function<void(StoredRound&)>& change) {
    std::vector<StoredRound> rounds = hillRounds();
    change(rounds[1]);
    return hillArchive(rounds);
}

// Holes are counted from 1 to 18 here and in the messages, hence the - 1 for the index; hole 0
// would index far outside the array.
Bytes withPars(std::size_t hole, std::uint8_t par, std::size_t otherHole, std::uint8_t otherPar) {
    HoleScores pars = standardPars();
    pars[hole - 1] = par;
    pars[otherHole - 1] = otherPar;
    return recordsFileBytes("Hill Downs", pars, hillRounds());
}

// The offsets follow from a header of 40 bytes and rounds of 37. Three rounds take 40 + 3 * 37 =
// 151 bytes; with 20 cut off, 131 are left, and the third round starts at 40 + 2 * 37 = 114 with
// 17 of its bytes. An incomplete record is a fault but is not counted as a round.
const DamageCase damageCases[] = {
    {"a sound archive", [] { return hillArchive(); }, {"HILL.REC: 3 rounds, no faults"}},
    {"no rounds", [] { return hillArchive({}); }, {"HILL.REC: 0 rounds, no faults"}},
    {"an incomplete last record",
     [] { return cutShort(hillArchive(), 20); },
     {"HILL.REC: incomplete round record at offset 114 (17 of 37 bytes)",
      "HILL.REC: 2 rounds, 1 fault"}},
    {"a record of one byte",
     [] { return cutShort(hillArchive(), 36); },
     {"HILL.REC: incomplete round record at offset 114 (1 of 37 bytes)",
      "HILL.REC: 2 rounds, 1 fault"}},
    {"a file shorter than its header",
     [] { return cutShort(hillArchive({}), 28); },
     {"HILL.REC: incomplete header at offset 0 (12 of 40 bytes)", "HILL.REC: 0 rounds, 1 fault"}},
    {"an empty file",
     [] { return Bytes{}; },
     {"HILL.REC: incomplete header at offset 0 (0 of 40 bytes)", "HILL.REC: 0 rounds, 1 fault"}},
    {"pars outside 3 to 5",
     [] { return withPars(1, 2, 7, 6); },
     {"HILL.REC: par of hole 1 is 2, outside 3 to 5",
      "HILL.REC: par of hole 7 is 6, outside 3 to 5", "HILL.REC: 3 rounds, 2 faults"}},
    {"a month and a day outside their values",
     [] {
         return withRound([](StoredRound& r) {
             r.month = 13;
             r.day = 0;
         });
     },
     {"HILL.REC: round 2: month 13 is outside 1 to 12",
      "HILL.REC: round 2: day 0 is outside 1 to 31", "HILL.REC: 3 rounds, 2 faults"}},
    {"month 0 and day 32",
     [] {
         return withRound([](StoredRound& r) {
             r.month = 0;
             r.day = 32;
         });
     },
     {"HILL.REC: round 2: month 0 is outside 1 to 12",
      "HILL.REC: round 2: day 32 is outside 1 to 31", "HILL.REC: 3 rounds, 2 faults"}},
    {"a year before 1980",
     [] { return withRound([](StoredRound& r) { r.year = 1979; }); },
     {"HILL.REC: round 2: year 1979 is before 1980", "HILL.REC: 3 rounds, 1 fault"}},
    {"codes outside their lists",
     [] {
         // Tee 3 and gender 2 are the first codes past their lists, and 255 is the largest a byte
         // holds. Each field gets its own fault, in the order tee, gender, condition, whatever
         // else is wrong with the round.
         return withRound([](StoredRound& r) {
             r.tee = 3;
             r.gender = 2;
             r.condition = 255;
         });
     },
     {"HILL.REC: round 2: tee code 3 is outside 0 Pro, 1 Mens, 2 Womens",
      "HILL.REC: round 2: gender code 2 is outside 0 male, 1 female",
      "HILL.REC: round 2: condition code 255 is outside 0 dry, 1 normal, 2 wet",
      "HILL.REC: 3 rounds, 3 faults"}},
    {"holes of 0 strokes",
     [] {
         return withRound([](StoredRound& r) {
             r.scores[0] = 0;
             r.scores[17] = 0;
         });
     },
     {"HILL.REC: round 2: hole 1 has 0 strokes", "HILL.REC: round 2: hole 18 has 0 strokes",
      "HILL.REC: 3 rounds, 2 faults"}},
    {"the edges of every value, all sound",
     [] {
         // The counterpart of the cases above: each value sits on the last one allowed, so a limit
         // that is one too strict shows up here.
         return withRound([](StoredRound& r) {
             r.month = 12;
             r.day = 31;
             r.year = 1980;
             r.tee = 2;
             r.gender = 1;
             r.condition = 2;
             r.scores = allHoles(1);
         });
     },
     {"HILL.REC: 3 rounds, no faults"}},
};

TEST(CheckCommand, NamesEachFaultOnALineOfItsOwnAndNeverWrites) {
    for (const DamageCase& damage : damageCases) {
        SCOPED_TRACE(damage.description);
        ScratchDir dir;
        Bytes archive = damage.archive();
        writeWholeFile("HILL.REC", archive);
        CommandRun run = runTarnwick({"check", "HILL"}, dir);
        EXPECT_EQ(textLines(run.standardOutput), damage.lines);
        // The summary line tells sound from damaged, so a new row needs no exit status of its own
        // but must end with that line.
        bool sound = damage.lines.back().ends_with("no faults");
        EXPECT_EQ(run.exitStatus, sound ? 0 : archiveHasFaults);
        // Faults are the command's answer, not an error of the run, so they go to standard output.
        EXPECT_EQ(run.standardError, "");
        EXPECT_EQ(readWholeFile("HILL.REC"), archive);
    }
}

TEST(CheckCommand, ReportsEveryFaultyRoundOfTheWholeArchiveInOrder) {
    ScratchDir dir;
    // Rounds left at their default values count as sound: the faults expected below come from the
    // two changes and the cut.
    std::vector<StoredRound> rounds(5);
    rounds[0].tee = 9;
    rounds[3].day = 40;
    // Five rounds take 40 + 5 * 37 = 225 bytes, and 195 are left. The fifth starts at 40 + 4 * 37
    // = 188, which leaves 7 of its bytes and 4 whole rounds.
    writeWholeFile("HILL.REC", cutShort(hillArchive(rounds), 30));
    CommandRun run = runTarnwick({"check", "hill"}, dir);
    EXPECT_EQ(run.exitStatus, archiveHasFaults);
    EXPECT_EQ(textLines(run.standardOutput),
              (Lines{"HILL.REC: round 1: tee code 9 is outside 0 Pro, 1 Mens, 2 Womens",
                     "HILL.REC: round 4: day 40 is outside 1 to 31",
                     "HILL.REC: incomplete round record at offset 188 (7 of 37 bytes)",
                     "HILL.REC: 4 rounds, 3 faults"}));
}

}  // namespace
