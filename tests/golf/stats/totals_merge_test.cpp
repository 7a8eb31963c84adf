// Rounds tallied in parts, each part from the starting state, and put together in the order
// of the parts: the totals are those of one walk over all the rounds.
#include "golf/stats/totals_merge.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "tests/support/round_builders.h"
#include "tests/support/round_lists.h"
#include "tests/support/same_totals.h"

namespace {

using Record = std::array<std::uint8_t, roundRecordSize>;

const HoleScores pars = standardPars();

// Rounds of a few strokes either side of par, whose nines and totals tie often, within a
// part and across parts; now and then one of the clubs' and one of a best or worst nine
// that comes late; and records of any bytes.
std::vector<Record> mixedRecords() {
    std::vector<Record> records;
    std::uint32_t seed = 7;
    auto next = [&seed](std::uint32_t range) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % range;
    };
    for (int k = 0; k < 400; ++k) {
        HoleScores scores = pars;
        for (std::uint8_t& s : scores) {
            s = static_cast<std::uint8_t>(s - 1 + next(3));
        }
        if (next(40) == 0) {
            scores = withHoles(pars, {{3, 1}, {4, 2}, {9, 3}, {12, 3}});
        }
        if (k == 390) {
            scores = allHoles(2);
        }
        if (k == 395) {
            scores = allHoles(9);
        }
        records.push_back(roundRecordBytes(roundOf("P" + std::to_string(k % 7), scores)));
    }
    for (const Record& record : recordsOfAnyBytes(40, 99)) {
        records.push_back(record);
    }
    // The same round over and over at the end: every list that takes it ties.
    for (int k = 0; k < 30; ++k) {
        records.push_back(roundRecordBytes(roundOf("TIE", withHoles(pars, {{3, 1}}))));
    }
    return records;
}

// The records tallied in parts that end at the cuts, each part into totals and a tally of
// its own, put together in order.
void tallyInParts(StatsTotals& totals, const std::vector<Record>& records,
                  const std::vector<std::size_t>& cuts, const HoleCard& parCard) {
    auto tally = std::make_unique<ScoreTally>();
    prepareScoreTally(*tally, parCard);
    std::size_t from = 0;
    for (std::size_t cut : cuts) {
        ResetTotals part;
        auto partTally = std::make_unique<ScoreTally>();
        prepareScoreTally(*partTally, parCard);
        for (std::size_t k = from; k < cut; ++k) {
            tallyRecordedRound(part.totals, *partTally, RecordedRound{records[k]}, parCard);
        }
        addLaterTotals(totals, part.totals);
        addScoreTally(*tally, *partTally);
        from = cut;
    }
    addTallyToTotals(totals, *tally, parCard);
}

}  // namespace

TEST(TotalsMerge, PartsPutTogetherInOrderGiveTheTotalsOfOneWalk) {
    const std::vector<Record> records = mixedRecords();
    const std::size_t count = records.size();
    const HoleCard parCard = cardOf(pars);
    ResetTotals whole;
    {
        auto tally = std::make_unique<ScoreTally>();
        prepareScoreTally(*tally, parCard);
        for (const Record& record : records) {
            tallyRecordedRound(whole.totals, *tally, RecordedRound{record}, parCard);
        }
        addTallyToTotals(whole.totals, *tally, parCard);
    }
    struct Cuts {
        const char* what;
        std::vector<std::size_t> cuts;
    };
    std::vector<Cuts> cases = {{"one part", {count}},
                               {"empty parts around the rounds", {0, 0, count, count}},
                               {"the last rounds apart", {count - 30, count - 1, count}},
                               {"cuts inside the run of ties", {count - 20, count - 10, count}}};
    Cuts single{"every round a part of its own", {}};
    Cuts sevens{"parts of 7", {}};
    for (std::size_t k = 1; k <= count; ++k) {
        single.cuts.push_back(k);
        if (k % 7 == 0 || k == count) {
            sevens.cuts.push_back(k);
        }
    }
    cases.push_back(single);
    cases.push_back(sevens);
    for (const Cuts& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTotals parts;
        tallyInParts(parts.totals, records, c.cuts, parCard);
        expectSameTotals(parts.totals, whole.totals);
        EXPECT_LE(parts.totals.listedRounds.tags.size(), whole.totals.listedRounds.tags.size());
    }
}

// A part that tallied no round leaves the totals as they were, the placeholders of the tie
// lists included; totals that tallied none take a part's lists whole.
TEST(TotalsMerge, APartWithoutRoundsChangesNothingAndTakesNothingAway) {
    const HoleCard parCard = cardOf(pars);
    ResetTotals empty;
    ResetTotals stillEmpty;
    addLaterTotals(stillEmpty.totals, empty.totals);
    expectSameTotals(stillEmpty.totals, empty.totals);

    ResetTotals one;
    auto tally = std::make_unique<ScoreTally>();
    prepareScoreTally(*tally, parCard);
    const Record ace = roundRecordBytes(roundOf("ACE", withHoles(pars, {{3, 1}})));
    tallyRecordedRound(one.totals, *tally, RecordedRound{ace}, parCard);
    ResetTotals taken;
    addLaterTotals(taken.totals, one.totals);
    addLaterTotals(taken.totals, empty.totals);
    expectSameTotals(taken.totals, one.totals);
    EXPECT_EQ(listNames(taken.totals, taken.totals.bestTotal), std::vector<std::string>{"ACE"});
}
