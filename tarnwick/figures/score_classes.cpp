// The five score classes.
#include "tarnwick/figures/score_classes.h"

namespace {

// Both tables are indexed by the numeric value of ScoreClass, so their order must match the
// enum's.
constexpr std::string_view classKeys[scoreClassCount] = {"eagle_or_better", "birdie", "par",
                                                         "bogey", "double_bogey_or_worse"};
constexpr std::string_view classWords[scoreClassCount] = {"Eagle", "Birdie", "Par", "Bogey",
                                                          "Double"};

}  // namespace

ScoreClass scoreClassOf(std::int32_t strokes, std::int32_t par) {
    const std::int32_t over = strokes - par;
    if (over <= -2) {
        return ScoreClass::eagleOrBetter;
    }
    if (over >= 2) {
        return ScoreClass::doubleBogeyOrWorse;
    }
    // Only -1, 0 and 1 are left here, and adding 2 gives the enum values 1 to 3: 3 strokes on a
    // par 4 is -1, hence 1, a birdie.
    return static_cast<ScoreClass>(over + 2);
}

std::string_view scoreClassKey(ScoreClass scoreClass) {
    return classKeys[static_cast<int>(scoreClass)];
}

std::string_view scoreClassWord(ScoreClass scoreClass) {
    return classWords[static_cast<int>(scoreClass)];
}

std::array<std::int64_t, scoreClassCount> holeClassCounts(const StatsTotals& totals,
                                                          std::int64_t farUnderParCount, int hole) {
    // The far-under count moves from the last class to the first, leaving the sum unchanged: of 5
    // others with 2 far under par, 2 join the eagles and 3 the doubles. It must be counted over
    // the same rounds and hole, or the last class could fall below zero.
    return {totals.doubleEagles[hole] + totals.eagles[hole] + farUnderParCount,
            totals.birdies[hole], totals.pars[hole], totals.bogeys[hole],
            std::int64_t{totals.doubleBogeys[hole]} + totals.tripleBogeys[hole] +
                totals.others[hole] - farUnderParCount};
}
