// A player's rounds summed up as tarnwick players and the Players section of the chart
// page show them: the rounds, their average, the best and worst total with the day of the
// first round in the archive that made it, and the index against par (par_index.h).
// Rounds are added one at a time in the order of the archive, so that the summary of an
// archive of any size takes the same small room.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "golf/files/records_file.h"
#include "tarnwick/figures/par_index.h"
#include "tarnwick/rounds/round_dates.h"

struct PlayerSummary {
    std::uint64_t rounds = 0;
    std::uint64_t totalSum = 0;
    std::uint32_t bestTotal = 0;  // the lowest total
    RoundDate bestDate;           // of the first round in the archive with it, as stored
    std::uint32_t worstTotal = 0;
    RoundDate worstDate;
    RecentDifferentials recent;
};

// Adds the player's next round, read from its record; pars are the course's.
void addRoundToSummary(PlayerSummary& summary, RecordedRound round, const DifferentialPars& pars);
// The same but for the index: the rounds, the average, the best and the worst total alone;
// and the same of a round of this total and date.
void addTotalToSummary(PlayerSummary& summary, RecordedRound round);
void addTotalToSummary(PlayerSummary& summary, std::uint32_t total, const RoundDate& date);

// The mean total with one decimal, halves away from zero, as CARDBOOK's reports round it;
// "-" without rounds.
std::string summaryAverage(const PlayerSummary& summary);
// The index against par after the rounds added so far; none below 3 rounds.
std::optional<ParIndex> summaryIndex(const PlayerSummary& summary);
