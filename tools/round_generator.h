// Plausible rounds of golf made by our own code, for the demo course, for sample records
// files and for the benchmarks. A generator is seeded, so the same seed, mix and pars
// always give the same rounds.
//
// Rounds come in sessions, as the import of one results file leaves them: one to four
// golfers of a fixed roster on the same day, under the same condition, wind and pin.
// Sessions are a few days apart and the dates run on over the years (from 1991; after
// 2089 they start again at 1991).
//
// The realistic mix: golfers of different form, tees, skills and genders; all three
// conditions; wind speeds 0 to 30 knots (all three wind bands); wind directions 0 to 636;
// pins 1 to 9, now and then 10 to 12. Hole scores lie around par, worse in the wet and in
// strong wind, with rare eagles and very rare holes in one. So that a few hundred rounds
// give every Hall of Fame section a member, eight exceptional rounds are planted among
// the first 300 (each on an expert's round): a hole in one, a double eagle, three
// eagles, no bogeys, a dream nine front, a dream nine back, a total under 60 and a run of
// six holes under par.
//
// The worst-case mix: every round has the course's OUT, IN and total, so each round
// joins all six best and worst tie lists and they grow with the file; within each nine a
// birdie is balanced by a bogey now and then. Nothing is planted.
//
// The many-names mix: the rounds of the realistic mix, each under a name of its own ("N"
// and the round's number in base 36), as an archive full of names that a damaged file or
// a club of thousands gives; for the measurement of the chart's count of players.
#pragma once

#include <array>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "golf/files/records_file.h"

enum class RoundMix { realistic, worstCase, manyNames };

// The course the tools lay out and play by default.
inline constexpr const char* demoCourseTitle = "Bramble Links";
// Par 72: 4 5 3 4 4 3 5 4 4 / 4 4 3 5 4 4 3 5 4.
HoleCard demoCoursePars();

// A golfer of the roster. form is how much better than an average club golfer the
// golfer plays: 0.5 goes round in about 70, 0 in 76, -0.9 in 96.
struct Golfer {
    std::string name;
    std::uint8_t tee = 1;     // 0 Pro, 1 Mens, 2 Womens
    std::uint8_t skill = 0;   // 0 beginner, 1 expert
    std::uint8_t gender = 0;  // 0 male, 1 female
    double form = 0;
    int turnout = 1;  // how often the golfer comes to play, relative to the others
};

// Strokes over par, from -3 (index 0) to +4 (index 7).
inline constexpr int lowestOverPar = -3;
inline constexpr int scoreClassCount = 8;
using ScoreOdds = std::array<double, scoreClassCount>;  // cumulative, the last is 1

struct RoundGenerator {
    std::mt19937_64 random;
    RoundMix mix = RoundMix::realistic;
    HoleCard pars;
    std::vector<Golfer> golfers;
    // odds[((golfer * 3 + condition) * 3 + band - 1) * 18 + hole - 1]
    std::vector<ScoreOdds> odds;

    // The calendar day of the current session.
    std::uint16_t year = 1991;
    std::uint16_t month = 3;
    std::uint16_t day = 2;

    // The session under way: its conditions, and the golfers still to come.
    RoundTag session;
    std::vector<std::size_t> sessionGolfers;
    std::size_t nextInSession = 0;

    std::uint64_t roundsMade = 0;
    int nextPlanted = 0;  // the next exceptional round to plant
};

// The roster of the realistic mix: ALICE, BEN, CORA, DAN, EVELYN and FRANKLIN.
std::vector<Golfer> standardRoster();

RoundGenerator makeRoundGenerator(RoundMix mix, std::uint64_t seed, const HoleCard& pars);

// The next round: name, date, tee, skill, gender, condition, wind, pin and the scores
// with OUT, IN and total; windBand is filled as a round read from the file has it.
RoundRecord nextRound(RoundGenerator& generator);

// Whole numbers from 0 to bound - 1 and fractions in [0, 1), computed the same way on
// every system (the standard distributions are not).
std::uint64_t randomBelow(RoundGenerator& generator, std::uint64_t bound);
double randomFraction(RoundGenerator& generator);
