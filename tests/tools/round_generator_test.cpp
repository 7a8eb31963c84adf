// The round generator: repeatable from its seed, rounds within the ranges the records file
// and the reports know, a mix that gives every Hall of Fame club a member within a few
// hundred rounds, a worst case that keeps every round in the tie lists, and whole
// records files written in the file's layout.
#include "tools/round_generator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <set>
#include <string>
#include <vector>

#include "golf/files/records_file.h"
#include "golf/stats/round_accumulation.h"
#include "golf/stats/stats_totals.h"
#include "tests/support/round_lists.h"
#include "tests/support/scratch_dir.h"
#include "tools/generated_records.h"

namespace {

using RoundBytes = std::array<std::uint8_t, roundRecordSize>;

// The generator is local to the call, so each call starts again from the seed. Two calls with
// equal arguments can therefore be compared with each other, or with a file written by another
// generator made from the same mix, seed and pars.
std::vector<RoundRecord> roundsOf(RoundMix mix, std::uint64_t seed, const HoleCard& pars,
                                  int count) {
    RoundGenerator generator = makeRoundGenerator(mix, seed, pars);
    std::vector<RoundRecord> rounds;
    rounds.reserve(static_cast<std::size_t>(count));
    for (int k = 0; k < count; ++k) {
        rounds.push_back(nextRound(generator));
    }
    return rounds;
}

// Tests compare rounds in their encoded form, so a difference counts exactly when it would reach
// the records file, and the same bytes can be matched against a file's contents.
std::vector<RoundBytes> bytesOf(const std::vector<RoundRecord>& rounds) {
    std::vector<RoundBytes> bytes;
    bytes.reserve(rounds.size());
    for (const RoundRecord& round : rounds) {
        bytes.push_back(roundRecordBytes(round));
    }
    return bytes;
}

// Turns a plain list of 18 pars, counted from 0, into a HoleCard, whose holes count from 1. The
// additions rely on a new card's sums being zero. The third course below gives 32 out and 32 in,
// so total 64.
HoleCard parsOf(const std::array<int, holeCount>& holes) {
    HoleCard card;
    for (int h = 1; h <= holeCount; ++h) {
        card.holes[h] = holes[static_cast<std::size_t>(h - 1)];
        (h <= 9 ? card.outSum : card.inSum) += static_cast<std::uint32_t>(card.holes[h]);
    }
    card.total = card.outSum + card.inSum;
    return card;
}

// The month must be 1 to 12, since it indexes the table; the caller asserts that first. February
// has 29 days in 1992 (divisible by 4) and in 2000 (divisible by 400), but 28 in 1991.
int monthLength(int year, int month) {
    static constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : lengths[static_cast<std::size_t>(month - 1)];
}

TEST(RoundGenerator, SameSeedGivesTheSameRounds) {
    HoleCard pars = demoCoursePars();
    EXPECT_EQ(bytesOf(roundsOf(RoundMix::realistic, 7, pars, 500)),
              bytesOf(roundsOf(RoundMix::realistic, 7, pars, 500)));
    // Without this check, a generator that ignored its seed would pass the other two comparisons.
    EXPECT_NE(bytesOf(roundsOf(RoundMix::realistic, 7, pars, 500)),
              bytesOf(roundsOf(RoundMix::realistic, 8, pars, 500)));
    EXPECT_EQ(bytesOf(roundsOf(RoundMix::worstCase, 7, pars, 500)),
              bytesOf(roundsOf(RoundMix::worstCase, 7, pars, 500)));
}

TEST(RoundGenerator, RoundsStayWithinTheRangesOfTheRecordsFile) {
    std::vector<Golfer> roster = standardRoster();
    for (RoundMix mix : {RoundMix::realistic, RoundMix::worstCase}) {
        // Starts over for each mix, because each has its own generator and so its own run of
        // dates.
        int previousDate = 0;
        for (const RoundRecord& round : roundsOf(mix, 3, demoCoursePars(), 3000)) {
            const RoundTag& tag = round.tag;
            // The name is the only link from a round back to its golfer. The ASSERT that follows
            // must end the test on an unknown name, because the later checks dereference the
            // iterator.
            auto golfer = std::find_if(roster.begin(), roster.end(),
                                       [&tag](const Golfer& g) { return g.name == tag.name; });
            ASSERT_NE(golfer, roster.end()) << tag.name;
            EXPECT_LE(tag.name.size(), 8u);
            EXPECT_EQ(tag.tee, golfer->tee);
            EXPECT_EQ(tag.skill, golfer->skill);
            EXPECT_EQ(tag.gender, golfer->gender);

            // The two month checks are ASSERTs, not EXPECTs: monthLength below would read outside
            // its table for a month out of range.
            ASSERT_GE(tag.month, 1);
            ASSERT_LE(tag.month, 12);
            EXPECT_GE(tag.day, 1);
            EXPECT_LE(tag.day, monthLength(tag.year, tag.month));
            EXPECT_GE(tag.year, 1991);
            EXPECT_LE(tag.year, 2089);
            // Packs the date into one number that sorts by time: 2 March 1991 becomes 19910302.
            // Equal dates pass the comparison, so several rounds may fall on one day.
            int date = (tag.year * 100 + tag.month) * 100 + tag.day;
            EXPECT_GE(date, previousDate) << "dates run on";
            previousDate = date;

            EXPECT_GE(tag.condition, 0);
            EXPECT_LE(tag.condition, 2);
            EXPECT_LE(tag.windDirection, 636);
            EXPECT_LE(tag.windSpeed, 30);
            EXPECT_EQ(tag.windBand, windBandOf(tag.windSpeed));
            EXPECT_GE(tag.pin, 1);
            EXPECT_LE(tag.pin, 12);

            // The sums are added up again from the holes, independently of the card's own fields,
            // so a card whose outSum, inSum or total disagrees with its scores fails below.
            std::uint32_t out = 0;
            std::uint32_t in = 0;
            for (int h = 1; h <= holeCount; ++h) {
                EXPECT_GE(round.card.holes[h], 1);
                EXPECT_LE(round.card.holes[h], 255);
                (h <= 9 ? out : in) += static_cast<std::uint32_t>(round.card.holes[h]);
            }
            EXPECT_EQ(round.card.outSum, out);
            EXPECT_EQ(round.card.inSum, in);
            EXPECT_EQ(round.card.total, out + in);
        }
    }
}

TEST(RoundGenerator, RealisticMixPlaysEveryConditionAndWindBandWithSeveralGolfers) {
    std::set<std::pair<int, int>> conditionsAndBands;
    std::set<std::string> names;
    std::set<int> tees;
    int twoDigitPins = 0;
    std::vector<RoundRecord> rounds = roundsOf(RoundMix::realistic, 11, demoCoursePars(), 300);
    for (const RoundRecord& round : rounds) {
        conditionsAndBands.insert({round.tag.condition, round.tag.windBand});
        names.insert(round.tag.name);
        tees.insert(round.tag.tee);
        twoDigitPins += round.tag.pin >= 10 ? 1 : 0;
    }
    // Taking only the first and last round is enough because the dates do not run backwards, as
    // the range test checks. This is a difference of calendar years, so 1991 to 1993 counts as 2.
    int yearsSpanned = rounds.back().tag.year - rounds.front().tag.year;
    // Nine is three conditions times three wind bands, so no pair may be absent from the 300
    // rounds.
    EXPECT_EQ(conditionsAndBands.size(), 9u);
    EXPECT_EQ(names.size(), standardRoster().size());
    EXPECT_EQ(tees.size(), 3u);
    EXPECT_GT(twoDigitPins, 0);
    // An even draw over pins 1 to 12 would give pins 10 to 12 about 75 times in 300 rounds. A
    // limit of 60 therefore asks for two-digit pins to be rarer than that.
    EXPECT_LT(twoDigitPins, 60);
    EXPECT_GE(yearsSpanned, 2) << "a few hundred rounds span years";
}

TEST(RoundGenerator, ScoresLieAroundParWithRareEaglesAndVeryRareHolesInOne) {
    HoleCard pars = demoCoursePars();
    int birdies = 0;
    int eagles = 0;
    int holesInOne = 0;
    std::uint64_t totals = 0;
    std::vector<RoundRecord> rounds = roundsOf(RoundMix::realistic, 5, pars, 20000);
    for (const RoundRecord& round : rounds) {
        totals += round.card.total;
        for (int h = 1; h <= holeCount; ++h) {
            int overPar = round.card.holes[h] - pars.holes[h];
            birdies += overPar == -1 ? 1 : 0;
            // Counts anything two or more under par, so a 1 on a par 3 raises both eagles and
            // holesInOne, and a 1 on a par 4 does too. Birdies are exactly one under and do not
            // overlap with this count.
            eagles += overPar <= -2 ? 1 : 0;
            holesInOne += round.card.holes[h] == 1 ? 1 : 0;
        }
    }
    double averageTotal = static_cast<double>(totals) / static_cast<double>(rounds.size());
    EXPECT_GT(averageTotal, 74.0);
    EXPECT_LT(averageTotal, 90.0);
    // Needs the next check beside it: with no eagles at all, a single birdie would satisfy this
    // one.
    EXPECT_GT(birdies, 20 * eagles);
    EXPECT_GT(eagles, 0);
    EXPECT_LT(holesInOne, 40) << "at most about one round in 500";
}

// A few hundred rounds fill every Hall of Fame club, on the demo course and on others.
TEST(RoundGenerator, AFewHundredRealisticRoundsGiveEveryClubAMember) {
    // The pars decide which scores are possible. A hole score is at least 1, so three under par
    // cannot happen on a par 3; where there is no par 5, it takes a 1 on a par 4. The courses
    // without par 3s or par 5s thus test whether the mix still yields the rare scores.
    const std::vector<std::array<int, holeCount>> courses = {
        {4, 5, 3, 4, 4, 3, 5, 4, 4, 4, 4, 3, 5, 4, 4, 3, 5, 4},  // the demo course
        {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4},  // no par 3 or 5
        {3, 4, 3, 4, 3, 4, 3, 4, 4, 4, 3, 4, 3, 4, 3, 4, 3, 4},  // par 64, no par 5
        {5, 5, 4, 5, 5, 4, 5, 5, 4, 5, 5, 4, 5, 5, 4, 5, 5, 4},  // par 84
    };
    for (const auto& course : courses) {
        for (std::uint64_t seed : {1u, 2u, 1991u}) {
            SCOPED_TRACE(seed);
            HoleCard pars = parsOf(course);
            // Fresh totals for each course and seed, so a member gained in one of the twelve runs
            // cannot hide an empty club in another.
            ResetTotals reset;
            for (const RoundRecord& round : roundsOf(RoundMix::realistic, seed, pars, 300)) {
                addRoundToTotals(reset.totals, round, pars);
            }
            const StatsTotals& totals = reset.totals;
            EXPECT_FALSE(totals.holeInOneClub.entries.empty());
            EXPECT_FALSE(totals.doubleEagleClub.entries.empty());
            EXPECT_FALSE(totals.threeEaglesClub.entries.empty());
            EXPECT_FALSE(totals.noBogeysClub.entries.empty());
            EXPECT_FALSE(totals.dreamNineFront.entries.empty());
            EXPECT_FALSE(totals.dreamNineBack.entries.empty());
            EXPECT_FALSE(totals.sub60Club.entries.empty());
            EXPECT_FALSE(totals.feathersClub.entries.empty());
        }
    }
}

// All rounds have the same out, in and total, so the first round is both best and worst and each
// later one ties with it. Every list must then grow to the full 2000 entries, the largest it can
// get for that many rounds.
TEST(RoundGenerator, WorstCaseRoundsAllJoinEveryTieList) {
    HoleCard pars = demoCoursePars();
    std::vector<RoundRecord> rounds = roundsOf(RoundMix::worstCase, 9, pars, 2000);
    ResetTotals reset;
    std::set<std::vector<int>> cards;
    for (const RoundRecord& round : rounds) {
        EXPECT_EQ(round.card.outSum, pars.outSum);
        EXPECT_EQ(round.card.inSum, pars.inSum);
        // Index 0 of holes is not a hole, so the copy runs from holes + 1 to one past hole 18. The
        // set keeps distinct cards only, which shows that equal sums come from differing scores,
        // such as a birdie balanced by a bogey.
        cards.insert(std::vector<int>(round.card.holes + 1, round.card.holes + holeCount + 1));
        addRoundToTotals(reset.totals, round, pars);
    }
    EXPECT_GT(cards.size(), 100u) << "the hole scores vary";
    const StatsTotals& t = reset.totals;
    for (const RoundList* list :
         {&t.bestOut, &t.worstOut, &t.bestIn, &t.worstIn, &t.bestTotal, &t.worstTotal}) {
        EXPECT_EQ(listValues(*list).size(), rounds.size());
    }
}

TEST(GeneratedRecordsFile, HoldsTheHeaderAndEveryRoundInTheRecordsLayout) {
    ScratchDir dir;
    HoleCard pars = demoCoursePars();
    RoundGenerator writer = makeRoundGenerator(RoundMix::realistic, 4, pars);
    // More rounds than one block of the writer, so that the blocks join up.
    const int count = 10000;
    // The writer collects 4096 rounds per block, so 10000 rounds make two full blocks and a last
    // one of 1808. That covers both the joins and the partly filled end.
    writeGeneratedRecordsFile("BRAMBLE.REC", demoCourseTitle, pars, writer, count);

    Bytes file = readWholeFile("BRAMBLE.REC");
    ASSERT_EQ(file.size(), 40u + 37u * count);
    Bytes header(file.begin(), file.begin() + 40);
    // The title field takes 22 bytes, the 13 characters padded with zeros, and the 18 pars follow
    // with one byte each, which makes 40.
    Bytes expectedHeader = {'B', 'r', 'a', 'm', 'b', 'l', 'e', ' ', 'L', 'i', 'n', 'k', 's', 0,
                            0,   0,   0,   0,   0,   0,   0,   0,   4,   5,   3,   4,   4,   3,
                            5,   4,   4,   4,   4,   3,   5,   4,   4,   3,   5,   4};
    EXPECT_EQ(header, expectedHeader);
    // A second generator with the writer's mix, seed and pars repeats its rounds, so the file is
    // checked against the sequence itself rather than against a stored copy.
    std::vector<RoundBytes> expected = bytesOf(roundsOf(RoundMix::realistic, 4, pars, count));
    for (int k = 0; k < count; ++k) {
        // Round k, counted from 0, starts at 40 + 37 * k: the second round at byte 77, and the
        // first round of the writer's second block (k = 4096) at byte 151592.
        auto start = file.begin() + 40 + 37 * k;
        ASSERT_TRUE(std::equal(start, start + 37, expected[static_cast<std::size_t>(k)].begin()))
            << "round " << k + 1;
    }
}

}  // namespace
