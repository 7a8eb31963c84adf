// The round generator: sessions of golfers, their scores hole by hole, the planted
// exceptional rounds and the calendar the sessions follow.
#include "tools/round_generator.h"

#include <algorithm>
#include <cmath>

namespace {

// These counts are also the strides of oddsIndex. The effect arrays, the draws in startSession and
// the comment on the table's layout must agree with them.
inline constexpr int conditions = 3;
inline constexpr int windBands = 3;
inline constexpr int frontNineLastHole = 9;
inline constexpr std::uint16_t lastYear = 2089;
inline constexpr std::uint16_t firstYear = 1991;

// How often an average club golfer makes each score class, from 3 under par to 4 over.
inline constexpr std::array<double, scoreClassCount> averageOdds = {
    0.00005,  // 3 under: a double eagle
    0.004,    // 2 under: an eagle
    0.16,     // a birdie
    0.52,     // par
    0.24,     // a bogey
    0.05,     // a double bogey
    0.012,    // a triple bogey
    0.0056,   // 4 over
};

// A hole in one is far rarer than an eagle on a long hole.
inline constexpr double holeInOneOnParThree = 0.01;
inline constexpr double holeInOneOnParFour = 0.05;

// These effects are added to a golfer's form, so a positive value means lower scores. They are
// indexed by condition, by wind band less 1 and by tee.
inline constexpr std::array<double, conditions> conditionEffect = {0.05, 0.0, -0.15};
inline constexpr std::array<double, windBands> windEffect = {0.0, -0.08, -0.2};
inline constexpr std::array<double, 3> teeEffect = {-0.1, 0.0, 0.05};

// The planted rounds, in the order they are planted.
enum PlantedRound {
    // The values are those nextPlanted runs through, so the order here fixes both which round is
    // planted when and which case plantRound takes.
    holeInOne,
    doubleEagle,
    threeEagles,
    noBogeys,
    dreamNineFront,
    dreamNineBack,
    sub60,
    sixUnderParInARow,
    plantedRoundCount
};
// Kind k falls due once 20 + 35 * k rounds are made: the first at 20, the last (k = 7) at 265. It
// may come later, since it waits for a golfer of skill 1.
inline constexpr std::uint64_t firstPlantedRound = 20;
inline constexpr std::uint64_t plantedRoundSpacing = 35;

// Condition counts from 0, but band and hole count from 1, so both are lowered by 1. Golfer 1,
// condition 2, band 3, hole 18 gives ((1 * 3 + 2) * 3 + 2) * 18 + 17 = 323, the last entry of the
// first two golfers' 2 * 162.
std::size_t oddsIndex(std::size_t golfer, int condition, int band, int hole) {
    return ((golfer * conditions + static_cast<std::size_t>(condition)) * windBands +
            static_cast<std::size_t>(band - 1)) *
               holeCount +
           static_cast<std::size_t>(hole - 1);
}

// Cumulative odds of the score classes on a hole of par for a golfer playing at form.
ScoreOdds scoreOdds(double form, int par) {
    std::array<double, scoreClassCount> weights{};
    double sum = 0;
    for (int index = 0; index < scoreClassCount; ++index) {
        int overPar = lowestOverPar + index;
        // Form tilts the average odds towards one side of par and leaves par's own weight alone.
        // Form 0.5 multiplies a birdie by about 1.65 and a bogey by about 0.61; form 0 changes
        // nothing.
        double weight = averageOdds[static_cast<std::size_t>(index)] * std::exp(-form * overPar);
        // A score below 1 cannot be played: 3 under on a par 3 would be 0 strokes.
        if (par + overPar < 1) {
            weight = 0;
        } else if (par + overPar == 1) {
            // The factor scales the class's weight rather than replacing it, so form still counts.
            // At form 0 a hole in one on a par 3 weighs 0.004 * 0.01 = 0.00004.
            weight *= par == 3 ? holeInOneOnParThree : holeInOneOnParFour;
        }
        weights[static_cast<std::size_t>(index)] = weight;
        sum += weight;
    }
    ScoreOdds odds{};
    double running = 0;
    for (std::size_t index = 0; index < weights.size(); ++index) {
        // Tilting and scaling leave weights that do not add up to 1, so they are divided by their
        // sum.
        running += weights[index] / sum;
        odds[index] = running;
    }
    // Rounding can leave the running sum just under 1; the exact 1 keeps the last class above any
    // fraction drawn from [0, 1).
    odds.back() = 1.0;
    return odds;
}

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int monthLength(int year, int month) {
    static constexpr std::array<int, 12> lengths = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month == 2 && isLeapYear(year)) {
        return 29;
    }
    return lengths[static_cast<std::size_t>(month - 1)];
}

void advanceOneDay(RoundGenerator& generator) {
    if (generator.day < monthLength(generator.year, generator.month)) {
        ++generator.day;
        return;
    }
    generator.day = 1;
    if (generator.month < 12) {
        ++generator.month;
        return;
    }
    // The day after 31 December of lastYear is 1 January of firstYear, so dates are not ascending
    // over a very long file.
    generator.month = 1;
    generator.year =
        generator.year < lastYear ? static_cast<std::uint16_t>(generator.year + 1) : firstYear;
}

// A lottery in which a golfer holds as many tickets as their turnout and those in taken hold none.
// With the standard roster there are 17 tickets: 0 to 3 pick ALICE, 4 to 6 BEN. Once ALICE is
// taken, 13 remain and 0 to 2 pick BEN.
std::size_t pickGolfer(RoundGenerator& generator, const std::vector<std::size_t>& taken) {
    int turnout = 0;
    for (std::size_t g = 0; g < generator.golfers.size(); ++g) {
        if (std::find(taken.begin(), taken.end(), g) == taken.end()) {
            turnout += generator.golfers[g].turnout;
        }
    }
    auto ticket = static_cast<int>(randomBelow(generator, static_cast<std::uint64_t>(turnout)));
    for (std::size_t g = 0; g < generator.golfers.size(); ++g) {
        if (std::find(taken.begin(), taken.end(), g) != taken.end()) {
            continue;
        }
        ticket -= generator.golfers[g].turnout;
        if (ticket < 0) {
            return g;
        }
    }
    // Reached only when nobody with a ticket is left; startSession caps the session's size at the
    // roster's so that it does not ask for more golfers than there are.
    return generator.golfers.size() - 1;
}

// The next session: its day, golfers, condition, wind and pin.
void startSession(RoundGenerator& generator) {
    // The first session is played on the generator's starting day. Like the other draws, these
    // come from one random sequence, so adding, dropping or reordering a draw changes the rounds
    // that follow for a given seed.
    if (generator.roundsMade > 0) {
        // Now and then two sessions on one day, else two days to two weeks later.
        std::uint64_t gap = randomBelow(generator, 100) < 10 ? 0 : 2 + randomBelow(generator, 13);
        for (std::uint64_t d = 0; d < gap; ++d) {
            advanceOneDay(generator);
        }
    }

    // Out of 100 sessions about 25 have one golfer, 35 two, 25 three and 15 four.
    std::uint64_t sizeTicket = randomBelow(generator, 100);
    std::size_t size = sizeTicket < 25 ? 1 : sizeTicket < 60 ? 2 : sizeTicket < 85 ? 3 : 4;
    size = std::min(size, generator.golfers.size());
    generator.sessionGolfers.clear();
    while (generator.sessionGolfers.size() < size) {
        generator.sessionGolfers.push_back(pickGolfer(generator, generator.sessionGolfers));
    }
    generator.nextInSession = 0;

    // Only what the whole session shares is set here; nextRound fills in name, tee, skill and
    // gender on its copy.
    RoundTag& session = generator.session;
    session.month = generator.month;
    session.day = generator.day;
    session.year = generator.year;
    std::uint64_t conditionTicket = randomBelow(generator, 100);
    session.condition = static_cast<std::int8_t>(conditionTicket < 30   ? 0
                                                 : conditionTicket < 80 ? 1
                                                                        : 2);
    session.windSpeed = static_cast<std::uint8_t>(randomBelow(generator, 31));
    // sampleScores hands this band to oddsIndex, so it must lie in 1 to windBands.
    session.windBand = windBandOf(session.windSpeed);
    session.windDirection = static_cast<std::uint16_t>(randomBelow(generator, 637));
    session.pin =
        static_cast<std::uint8_t>(randomBelow(generator, 100) < 6 ? 10 + randomBelow(generator, 3)
                                                                  : 1 + randomBelow(generator, 9));
}

// The sums are worked out afresh from holes 1 to 18, so this must run after the last change to a
// hole.
void sumCard(HoleCard& card) {
    card.outSum = 0;
    card.inSum = 0;
    for (int h = 1; h <= holeCount; ++h) {
        auto value = static_cast<std::uint32_t>(card.holes[h]);
        if (h <= frontNineLastHole) {
            card.outSum += value;
        } else {
            card.inSum += value;
        }
    }
    card.total = card.outSum + card.inSum;
}

void sampleScores(RoundGenerator& generator, std::size_t golfer, HoleCard& card) {
    const RoundTag& session = generator.session;
    for (int h = 1; h <= holeCount; ++h) {
        const ScoreOdds& odds =
            generator.odds[oddsIndex(golfer, session.condition, session.windBand, h)];
        double chance = randomFraction(generator);
        int index = 0;
        // Takes the first class whose cumulative odds exceed chance. On a par 4 at form 0, 0.8
        // passes the birdie's 0.165 and par's 0.690 and stops at the bogey's 0.932: index 4, so 4
        // - 3 + 4 = 5 strokes. The comparison is >= so that a chance of 0 still skips a class of
        // zero odds.
        while (index < scoreClassCount - 1 && chance >= odds[static_cast<std::size_t>(index)]) {
            ++index;
        }
        card.holes[h] = std::max(1, generator.pars.holes[h] + lowestOverPar + index);
    }
}

// Par on every hole, then in each nine up to two birdies each balanced by a bogey on
// another hole, so that OUT and IN stay the course's.
void balancedScores(RoundGenerator& generator, HoleCard& card) {
    for (int h = 1; h <= holeCount; ++h) {
        card.holes[h] = generator.pars.holes[h];
    }
    for (int firstHole : {1, frontNineLastHole + 1}) {
        std::uint64_t swaps = randomBelow(generator, 3);
        for (std::uint64_t s = 0; s < swaps; ++s) {
            int bogey = firstHole + static_cast<int>(randomBelow(generator, 9));
            int birdie = firstHole + static_cast<int>(randomBelow(generator, 9));
            // Only holes still at par are swapped, so no hole strays more than a stroke. A pair
            // that does not fit is dropped, not drawn again, and the nine then has fewer swaps.
            if (bogey != birdie && card.holes[bogey] == generator.pars.holes[bogey] &&
                card.holes[birdie] == generator.pars.holes[birdie]) {
                ++card.holes[bogey];
                --card.holes[birdie];
            }
        }
    }
}

// The first hole from start on (wrapping round) whose par is par, or 0.
int findHoleOfPar(const HoleCard& pars, int par, int start) {
    for (int k = 0; k < holeCount; ++k) {
        // Holes count from 1, hence the shift by one around the remainder. From start 10, k = 8
        // gives hole 18 and k = 9 gives hole 1.
        int h = (start - 1 + k) % holeCount + 1;
        if (pars.holes[h] == par) {
            return h;
        }
    }
    return 0;
}

void setUnderPar(HoleCard& card, const HoleCard& pars, int hole, int under) {
    card.holes[hole] = std::max(1, pars.holes[hole] - under);
}

// Turns a sampled round into the planted exceptional round of that kind.
void plantRound(int kind, HoleCard& card, const HoleCard& pars) {
    // The cases change holes only and leave OUT, IN and total stale; nextRound sums the card
    // afterwards.
    switch (kind) {
        case holeInOne: {
            int hole = findHoleOfPar(pars, 3, frontNineLastHole + 1);
            card.holes[hole == 0 ? 1 : hole] = 1;
            break;
        }
        case doubleEagle: {
            // Without a par 5, a par 4 is played in 1; without either, hole 1 is used.
            int hole = findHoleOfPar(pars, 5, 1);
            if (hole == 0) {
                hole = std::max(1, findHoleOfPar(pars, 4, 1));
            }
            setUnderPar(card, pars, hole, 3);
            break;
        }
        case threeEagles: {
            int eagles = 0;
            // Longest holes first, as 2 under on a par 3 would be a hole in one. On the demo
            // course this takes the par 5s at 2, 7 and 13.
            for (int par = 5; par >= 3 && eagles < 3; --par) {
                for (int h = 1; h <= holeCount && eagles < 3; ++h) {
                    if (pars.holes[h] == par) {
                        setUnderPar(card, pars, h, 2);
                        ++eagles;
                    }
                }
            }
            break;
        }
        case noBogeys:
            for (int h = 1; h <= holeCount; ++h) {
                card.holes[h] = std::min(card.holes[h], pars.holes[h]);
            }
            break;
        case dreamNineFront:
            for (int h = 1; h <= frontNineLastHole; ++h) {
                setUnderPar(card, pars, h, 1);
            }
            break;
        case dreamNineBack:
            for (int h = frontNineLastHole + 1; h <= holeCount; ++h) {
                setUnderPar(card, pars, h, 1);
            }
            break;
        case sub60: {
            // Par everywhere, then birdies from the fourth hole on until the total is 59;
            // eagles on top when birdies are not enough.
            HoleCard parsSummed = pars;
            // Summed on a copy, so the result does not depend on the caller having filled in the
            // sums of pars.
            sumCard(parsSummed);
            int strokesToSave = static_cast<int>(parsSummed.total) - 59;
            for (int h = 1; h <= holeCount; ++h) {
                card.holes[h] = pars.holes[h];
            }
            // With the demo course's par 72 there are 13 strokes to save, and one pass over holes
            // 4 to 16 does it. The limit on passes ends the loop when the holes are down to 2 and
            // cannot give more.
            for (int pass = 0; pass < 3 && strokesToSave > 0; ++pass) {
                for (int k = 0; k < holeCount && strokesToSave > 0; ++k) {
                    int h = (3 + k) % holeCount + 1;
                    if (card.holes[h] > 2) {
                        --card.holes[h];
                        --strokesToSave;
                    }
                }
            }
            break;
        }
        case sixUnderParInARow:
            for (int h = 11; h <= 16; ++h) {
                setUnderPar(card, pars, h, 1);
            }
            // The neighbours of the run are raised to par at least, or a sampled birdie there
            // would make it longer than six.
            card.holes[10] = std::max(card.holes[10], pars.holes[10]);
            card.holes[17] = std::max(card.holes[17], pars.holes[17]);
            break;
        default:
            break;
    }
}

}  // namespace

HoleCard demoCoursePars() {
    static constexpr std::array<int, holeCount> pars = {4, 5, 3, 4, 4, 3, 5, 4, 4,
                                                        4, 4, 3, 5, 4, 4, 3, 5, 4};
    HoleCard card;
    for (int h = 1; h <= holeCount; ++h) {
        card.holes[h] = pars[static_cast<std::size_t>(h - 1)];
    }
    sumCard(card);
    return card;
}

// The fields are name, tee, skill, gender, form and turnout. At least one golfer needs skill 1, or
// nextRound plants nothing.
std::vector<Golfer> standardRoster() {
    return {
        {"ALICE", 2, 1, 1, 0.3, 4}, {"BEN", 0, 1, 0, 0.5, 3},     {"CORA", 1, 0, 1, -0.6, 3},
        {"DAN", 1, 0, 0, -0.9, 2},  {"EVELYN", 2, 0, 1, -0.3, 2}, {"FRANKLIN", 1, 1, 0, 0.1, 3},
    };
}

RoundGenerator makeRoundGenerator(RoundMix mix, std::uint64_t seed, const HoleCard& pars) {
    RoundGenerator generator;
    generator.random.seed(seed);
    generator.mix = mix;
    generator.pars = pars;
    sumCard(generator.pars);
    generator.golfers = standardRoster();
    // The table is worked out once, 6 * 3 * 3 * 18 = 972 entries for the standard roster, so a
    // round needs only lookups. Later changes to golfers or pars would not reach it.
    generator.odds.resize(generator.golfers.size() * conditions * windBands * holeCount);
    for (std::size_t g = 0; g < generator.golfers.size(); ++g) {
        const Golfer& golfer = generator.golfers[g];
        for (int condition = 0; condition < conditions; ++condition) {
            for (int band = 1; band <= windBands; ++band) {
                // CORA in condition 2 and band 3 plays at -0.6 - 0.15 - 0.2 + 0 = -0.95.
                double form = golfer.form + conditionEffect[static_cast<std::size_t>(condition)] +
                              windEffect[static_cast<std::size_t>(band - 1)] +
                              teeEffect[std::min<std::size_t>(golfer.tee, 2)];
                for (int h = 1; h <= holeCount; ++h) {
                    generator.odds[oddsIndex(g, condition, band, h)] =
                        scoreOdds(form, pars.holes[h]);
                }
            }
        }
    }
    return generator;
}

RoundRecord nextRound(RoundGenerator& generator) {
    // Also true for a new generator, where both are 0, so the first call starts the first session.
    if (generator.nextInSession >= generator.sessionGolfers.size()) {
        startSession(generator);
    }
    std::size_t golferIndex = generator.sessionGolfers[generator.nextInSession++];
    const Golfer& golfer = generator.golfers[golferIndex];

    RoundRecord round;
    round.tag = generator.session;
    round.tag.name = golfer.name;
    round.tag.tee = golfer.tee;
    round.tag.skill = golfer.skill;
    round.tag.gender = golfer.gender;

    if (generator.mix == RoundMix::worstCase) {
        balancedScores(generator, round.card);
    } else {
        sampleScores(generator, golferIndex, round.card);
        bool plantDue = generator.nextPlanted < plantedRoundCount &&
                        generator.roundsMade >=
                            firstPlantedRound + plantedRoundSpacing * static_cast<std::uint64_t>(
                                                                          generator.nextPlanted);
        // A due round that meets another golfer is kept for a later one, so the kinds stay in
        // order and at most one is planted per round.
        if (plantDue && golfer.skill == 1) {
            plantRound(generator.nextPlanted, round.card, generator.pars);
            ++generator.nextPlanted;
        }
    }
    if (generator.mix == RoundMix::manyNames) {
        // The digits from the last, then turned round.
        std::string name;
        // roundsMade is counted up only at the end, so the first name is N0. Round 46 gives the
        // digits A and 1, then N, which reversed read N1A.
        std::uint64_t rest = generator.roundsMade;
        do {
            name += "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ"[rest % 36];
            rest /= 36;
        } while (rest > 0);
        name += 'N';
        round.tag.name.assign(name.rbegin(), name.rend());
    }
    sumCard(round.card);
    ++generator.roundsMade;
    return round;
}

// A bound of 0 gives 0 without a division by zero, and without using up a random number.
std::uint64_t randomBelow(RoundGenerator& generator, std::uint64_t bound) {
    // The bias of the remainder is below bound / 2^64, far too small to matter here.
    return bound == 0 ? 0 : generator.random() % bound;
}

double randomFraction(RoundGenerator& generator) {
    // The shift keeps the top 53 bits, as many as a double holds exactly, so the largest result is
    // 1 - 2^-53 and 1 itself cannot come out.
    return static_cast<double>(generator.random() >> 11) * 0x1.0p-53;
}
