// Adding one included round to the statistics: per-hole sums and score classes, the
// par-class and wind-and-condition cells, the tie lists and the club lists.
//
// Each per-hole step is a loop that does one thing over the 18 holes, with masks and table
// lookups rather than branches where a branch would go either way from hole to hole, so
// that the compiler takes several holes at a time. The walk over an archive tallies its
// rounds instead (ScoreTally), with the same steps for all that is not per hole.
#include "golf/stats/round_accumulation.h"

#include <algorithm>

namespace {

inline constexpr int dreamNineMargin = 9;  // strokes under the nine's par
inline constexpr std::uint32_t sub60Limit = 60;
inline constexpr int threeEaglesCount = 3;
inline constexpr int feathersRunLength = 6;

// The round at hand: its scores and the pars, hole h at index h - 1, read in place (local
// copies measured slower, as the loops read several holes before a copy's stores are done).
struct RoundHoles {
    const std::int32_t* scores;
    const std::int32_t* pars;
};

// What the club lists ask of a round, counted over its holes.
struct RoundShape {
    int eaglesOrBetter = 0;     // holes finished 2 or more under par
    int overPar = 0;            // holes finished over par
    int singleHoleEntries = 0;  // holes that enter the hole-in-one or double eagle club
    int longestRunUnderPar = 0;
};

// The round's entry in the listed rounds, made when it first enters a list: from its tag,
// or from its record when it is read in place.
struct ListedRound {
    const RoundTag* tag = nullptr;
    const RecordedRound* recorded = nullptr;
    std::uint32_t index = noListedRound;
};

std::uint32_t listedIndex(ListedRounds& listed, ListedRound& round) {
    if (round.index == noListedRound) {
        round.index = static_cast<std::uint32_t>(listed.tags.size());
        listed.tags.push_back(round.tag != nullptr ? roundTagBytes(*round.tag)
                                                   : recordedTagBytes(*round.recorded));
    }
    return round.index;
}

// What a round adds to the statistics besides its per-hole figures, however it is held.
struct RoundFigures {
    std::uint32_t outSum = 0;
    std::uint32_t inSum = 0;
    std::uint32_t total = 0;
    std::int8_t condition = 0;
    std::uint8_t windBand = 0;
    RoundShape shape;
};

// Sums of a whole archive can pass the 32-bit signed range; they wrap instead of being
// undefined.
std::int32_t wrappingSum(std::int32_t sum, std::int64_t value) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(sum) +
                                     static_cast<std::uint32_t>(value));
}

void addToCell(AverageCell& cell, std::int64_t value) {
    cell.sum = wrappingSum(cell.sum, value);
    ++cell.count;
}

// A stored condition or band outside the table takes part in everything else.
inline void addWindAndCondition(StatsTotals& totals, const RoundFigures& round) {
    if (round.condition >= 0 && round.condition < conditionCount && round.windBand >= 1 &&
        round.windBand <= windBandCount) {
        addToCell(totals.windConditionTotals[round.condition][round.windBand], round.total);
    }
}

inline void addHoleSums(StatsTotals& totals, const RoundHoles& holes) {
    for (int i = 0; i < holeCount; ++i) {
        totals.scoreSums.holes[i + 1] += holes.scores[i];
    }
}

// The three par classes side by side, with masks, so that several holes go at a time.
// Holes of any other par are in none.
inline void addParClasses(StatsTotals& totals, const RoundHoles& holes) {
    std::int32_t sums[3] = {};
    std::int32_t counts[3] = {};
    for (int i = 0; i < holeCount; ++i) {
        // All ones on a hole of that par, else 0.
        std::int32_t ofPar3 = -static_cast<std::int32_t>(holes.pars[i] == firstParClass);
        std::int32_t ofPar4 = -static_cast<std::int32_t>(holes.pars[i] == firstParClass + 1);
        std::int32_t ofPar5 = -static_cast<std::int32_t>(holes.pars[i] == lastParClass);
        sums[0] += holes.scores[i] & ofPar3;
        sums[1] += holes.scores[i] & ofPar4;
        sums[2] += holes.scores[i] & ofPar5;
        counts[0] -= ofPar3;
        counts[1] -= ofPar4;
        counts[2] -= ofPar5;
    }
    // The sums and the counts in loops of their own: paired, the compiler builds each pair
    // in memory and reads it back before the stores are done.
    for (int c = 0; c < 3; ++c) {
        AverageCell& cell = totals.parClassTotals[firstParClass + c];
        cell.sum = wrappingSum(cell.sum, sums[c]);
    }
    for (int c = 0; c < 3; ++c) {
        totals.parClassTotals[firstParClass + c].count += counts[c];
    }
}

// The par class cell of a par, or none.
AverageCell* parClassCell(StatsTotals& totals, std::int32_t par) {
    return par >= firstParClass && par <= lastParClass ? &totals.parClassTotals[par] : nullptr;
}

// A score's class indexes the counter arrays of the score classes: strokes over par + 3
// from doubleEagles to tripleBogeys, and everything else in others.
constexpr std::uint32_t othersIndex = 7;

inline std::uint32_t scoreClassIndex(std::int32_t score, std::int32_t par) {
    auto index = static_cast<std::uint32_t>(score - par + 3);
    return index < othersIndex ? index : othersIndex;
}

// A branch on the class would be mispredicted on most holes. The table of the members is
// constant; pointers gathered on every call measured slower.
inline void addScoreClasses(StatsTotals& totals, const RoundHoles& holes) {
    for (int i = 0; i < holeCount; ++i) {
        ++(totals.*scoreClassCounters[scoreClassIndex(holes.scores[i], holes.pars[i])])[i + 1];
    }
}

inline RoundShape roundShape(const RoundHoles& holes) {
    RoundShape shape;
    for (int i = 0; i < holeCount; ++i) {
        shape.eaglesOrBetter += holes.scores[i] <= holes.pars[i] - 2;
    }
    for (int i = 0; i < holeCount; ++i) {
        shape.overPar += holes.scores[i] > holes.pars[i];
    }
    for (int i = 0; i < holeCount; ++i) {
        shape.singleHoleEntries += (holes.scores[i] == holes.pars[i] - 3) | (holes.scores[i] == 1);
    }
    // A run of 6 holes under par needs 6 such holes; only then is the longest run measured.
    int underPar = 0;
    for (int i = 0; i < holeCount; ++i) {
        underPar += holes.scores[i] < holes.pars[i];
    }
    if (underPar >= feathersRunLength) {
        int currentRun = 0;
        for (int i = 0; i < holeCount; ++i) {
            currentRun = holes.scores[i] < holes.pars[i] ? currentRun + 1 : 0;
            shape.longestRunUnderPar = std::max(shape.longestRunUnderPar, currentRun);
        }
    }
    return shape;
}

// Holes in one and double eagles are rare; the holes are visited in order, as the lists
// expect (a hole in one on a par 4 is a double eagle first). The scores are those of a
// decoded round or of a record, hole h at index h - 1.
template <typename Score>
inline void addSingleHoleClubs(StatsTotals& totals, const Score* scores, const HoleCard& parCard,
                               const RoundShape& shape, ListedRound& round) {
    if (shape.singleHoleEntries == 0) {
        return;
    }
    for (int i = 0; i < holeCount; ++i) {
        auto hole = static_cast<std::int16_t>(i + 1);
        const std::int32_t score = scores[i];
        if (score == parCard.holes[i + 1] - 3) {
            pushRoundNode(totals.doubleEagleClub, hole, listedIndex(totals.listedRounds, round));
        }
        if (score == 1) {
            pushRoundNode(totals.holeInOneClub, hole, listedIndex(totals.listedRounds, round));
        }
    }
}

inline void addNineSums(StatsTotals& totals, const RoundFigures& round) {
    totals.scoreSums.outSum += round.outSum;
    totals.scoreSums.inSum += round.inSum;
    totals.scoreSums.total += round.total;
}

// The placeholder gives way to any round, whatever its value, so that a best list never
// keeps it because every nine scored above 255.
inline void offerBest(StatsTotals& totals, RoundList& list, std::uint32_t value,
                      ListedRound& round) {
    auto shown = static_cast<std::int16_t>(value);
    if (list.entries.empty() || isPlaceholder(list.entries.back()) ||
        shown <= list.entries.back().value) {
        updateTieList(list, shown, listedIndex(totals.listedRounds, round));
    }
}

inline void offerWorst(StatsTotals& totals, RoundList& list, std::uint32_t value,
                       ListedRound& round) {
    auto shown = static_cast<std::int16_t>(value);
    if (list.entries.empty() || isPlaceholder(list.entries.back()) ||
        shown >= list.entries.back().value) {
        updateTieList(list, shown, listedIndex(totals.listedRounds, round));
    }
}

inline void offerToTieLists(StatsTotals& totals, const RoundFigures& card, ListedRound& round) {
    offerWorst(totals, totals.worstOut, card.outSum, round);
    offerBest(totals, totals.bestOut, card.outSum, round);
    offerWorst(totals, totals.worstIn, card.inSum, round);
    offerBest(totals, totals.bestIn, card.inSum, round);
    offerWorst(totals, totals.worstTotal, card.total, round);
    offerBest(totals, totals.bestTotal, card.total, round);
}

inline void addRoundClubs(StatsTotals& totals, const RoundFigures& card, const HoleCard& parCard,
                          ListedRound& round) {
    const RoundShape& shape = card.shape;
    auto total = static_cast<std::int16_t>(card.total);
    if (shape.eaglesOrBetter >= threeEaglesCount) {
        pushRoundNode(totals.threeEaglesClub, total, listedIndex(totals.listedRounds, round));
    }
    if (shape.overPar == 0) {
        pushRoundNode(totals.noBogeysClub, total, listedIndex(totals.listedRounds, round));
    }
    // Signed, so that a par sum below 9 does not wrap.
    if (static_cast<std::int64_t>(card.outSum) <=
        static_cast<std::int64_t>(parCard.outSum) - dreamNineMargin) {
        pushRoundNode(totals.dreamNineFront, static_cast<std::int16_t>(card.outSum),
                      listedIndex(totals.listedRounds, round));
    }
    if (static_cast<std::int64_t>(card.inSum) <=
        static_cast<std::int64_t>(parCard.inSum) - dreamNineMargin) {
        pushRoundNode(totals.dreamNineBack, static_cast<std::int16_t>(card.inSum),
                      listedIndex(totals.listedRounds, round));
    }
    if (card.total < sub60Limit) {
        pushRoundNode(totals.sub60Club, total, listedIndex(totals.listedRounds, round));
    }
    if (shape.longestRunUnderPar >= feathersRunLength) {
        pushRoundNode(totals.feathersClub, static_cast<std::int16_t>(shape.longestRunUnderPar),
                      listedIndex(totals.listedRounds, round));
    }
}

// Everything a round adds but the per-hole sums and classes, in the order of the steps:
// the count, the wind and condition cell, the holes' clubs, the nine sums, the tie lists
// and the round's clubs.
template <typename Score>
inline void addRoundFigures(StatsTotals& totals, const RoundFigures& round, const Score* scores,
                            const HoleCard& parCard, ListedRound& listed) {
    ++totals.roundsCount;
    addWindAndCondition(totals, round);
    addSingleHoleClubs(totals, scores, parCard, round.shape, listed);
    addNineSums(totals, round);
    offerToTieLists(totals, round, listed);
    addRoundClubs(totals, round, parCard, listed);
}

RoundFigures figuresOf(const RoundRecord& round, const RoundShape& shape) {
    return RoundFigures{round.card.outSum,   round.card.inSum,   round.card.total,
                        round.tag.condition, round.tag.windBand, shape};
}

// What one hole score tells the club lists, as fields of one number, so that the numbers
// of a round's holes add up to the round's counts (each at most 18, in 5 bits): whether the
// hole is 2 or more under par, over par, a hole of the hole-in-one or double eagle club, and
// under par; from bit 20 on, a bit for each hole under par, whose runs are the runs of
// holes under par.
constexpr int eaglesOrBetterField = 0;
constexpr int overParField = 5;
constexpr int singleHoleField = 10;
constexpr int underParField = 15;
constexpr int underParHoles = 20;
constexpr std::uint64_t fieldMask = 0x1F;

std::uint64_t holeShape(std::int32_t score, std::int32_t par, int hole) {
    std::uint64_t shape = 0;
    shape |= std::uint64_t{score <= par - 2} << eaglesOrBetterField;
    shape |= std::uint64_t{score > par} << overParField;
    shape |= std::uint64_t{score == par - 3 || score == 1} << singleHoleField;
    shape |= std::uint64_t{score < par} << underParField;
    shape |= std::uint64_t{score < par} << (underParHoles + hole - 1);
    return shape;
}

// The length of the longest run of bits set: each step takes one bit off every run.
int longestRun(std::uint64_t bits) {
    int length = 0;
    while (bits != 0) {
        bits &= bits >> 1;
        ++length;
    }
    return length;
}

RoundShape roundShapeOf(std::uint64_t summedHoleShapes) {
    RoundShape shape;
    shape.eaglesOrBetter = static_cast<int>(summedHoleShapes >> eaglesOrBetterField & fieldMask);
    shape.overPar = static_cast<int>(summedHoleShapes >> overParField & fieldMask);
    shape.singleHoleEntries = static_cast<int>(summedHoleShapes >> singleHoleField & fieldMask);
    if (static_cast<int>(summedHoleShapes >> underParField & fieldMask) >= feathersRunLength) {
        shape.longestRunUnderPar = longestRun(summedHoleShapes >> underParHoles);
    }
    return shape;
}

}  // namespace

void addRoundToTotals(StatsTotals& totals, const RoundRecord& round, const HoleCard& parCard) {
    const RoundHoles holes{round.card.holes + 1, parCard.holes + 1};
    addHoleSums(totals, holes);
    addParClasses(totals, holes);
    addScoreClasses(totals, holes);
    ListedRound listed{&round.tag};
    addRoundFigures(totals, figuresOf(round, roundShape(holes)), holes.scores, parCard, listed);
}

void updateTieList(RoundList& list, std::int16_t value, std::uint32_t round) {
    if (list.entries.empty() || value != list.entries.back().value ||
        isPlaceholder(list.entries.back())) {
        list.entries.clear();
    }
    list.entries.push_back(RoundListNode{value, round});
}

void pushRoundNode(RoundList& list, std::int16_t value, std::uint32_t round) {
    list.entries.push_back(RoundListNode{value, round});
}

void prepareScoreTally(ScoreTally& tally, const HoleCard& parCard) {
    for (int h = 1; h <= holeCount; ++h) {
        for (int score = 0; score < holeScoreValues; ++score) {
            tally.timesMade[h - 1][score] = 0;
            tally.holeShapes[h - 1][score] = holeShape(score, parCard.holes[h], h);
        }
    }
}

void tallyRecordedRound(StatsTotals& totals, ScoreTally& tally, RecordedRound round,
                        const HoleCard& parCard) {
    const std::uint8_t* scores = recordedScores(round);
    std::uint64_t shapes = 0;
    // Unrolled, each hole's counts and table are at offsets the compiler knows.
#pragma GCC unroll 18
    for (int i = 0; i < holeCount; ++i) {
        ++tally.timesMade[i][scores[i]];
        shapes += tally.holeShapes[i][scores[i]];
    }
    const std::uint32_t outSum = recordedOutSum(round);
    const std::uint32_t inSum = recordedInSum(round);
    const RoundFigures figures{outSum,
                               inSum,
                               outSum + inSum,
                               recordedCondition(round),
                               windBandOf(recordedWindSpeed(round)),
                               roundShapeOf(shapes)};
    ListedRound listed{nullptr, &round};
    addRoundFigures(totals, figures, scores, parCard, listed);
}

void addTallyToTotals(StatsTotals& totals, ScoreTally& tally, const HoleCard& parCard) {
    for (int h = 1; h <= holeCount; ++h) {
        for (int score = 0; score < holeScoreValues; ++score) {
            std::uint32_t times = tally.timesMade[h - 1][score];
            if (times == 0) {
                continue;
            }
            addHoleScoreTimes(totals, h, score, times, parCard);
            tally.timesMade[h - 1][score] = 0;
        }
    }
}

void addHoleScoreTimes(StatsTotals& totals, int hole, std::int32_t score, std::uint64_t times,
                       const HoleCard& parCard) {
    const std::int32_t par = parCard.holes[hole];
    // Summed as often as the score was made, wrapping as the sums of addRoundToTotals.
    const std::int64_t strokes = static_cast<std::int64_t>(times) * score;
    totals.scoreSums.holes[hole] = wrappingSum(totals.scoreSums.holes[hole], strokes);
    std::int32_t& counter = (totals.*scoreClassCounters[scoreClassIndex(score, par)])[hole];
    counter = wrappingSum(counter, static_cast<std::int64_t>(times));
    if (AverageCell* parClass = parClassCell(totals, par)) {
        parClass->sum = wrappingSum(parClass->sum, strokes);
        parClass->count = wrappingSum(parClass->count, static_cast<std::int64_t>(times));
    }
}
