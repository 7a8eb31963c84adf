// A player's summary, a round at a time.
#include "tarnwick/figures/player_summary.h"

#include "common/number_text.h"

// Folds a player's rounds, one at a time, into a few running figures, from which the average and
// the index are read at any point. A round goes first into the count, sum, best and worst, then
// into the recent differentials, which alone feed the index; adding only totals leaves the index
// as it was. Rounds must come in archive order, because on equal totals the earlier date stays.
void addRoundToSummary(PlayerSummary& summary, RecordedRound round, const DifferentialPars& pars) {
    addTotalToSummary(summary, round);
    addDifferential(summary.recent, parDifferential(round, pars));
}

void addTotalToSummary(PlayerSummary& summary, RecordedRound round) {
    addTotalToSummary(summary, recordedOutSum(round) + recordedInSum(round),
                      RoundDate{recordedYear(round), recordedMonth(round), recordedDay(round)});
}

void addTotalToSummary(PlayerSummary& summary, std::uint32_t total, const RoundDate& date) {
    // Strictly lower or higher: on equal totals the first round in the archive stays.
    if (summary.rounds == 0 || total < summary.bestTotal) {
        summary.bestTotal = total;
        summary.bestDate = date;
    }
    // Tested apart from the best, since the first round is both. Totals 72, 75, 72 leave best 72
    // with the first date, worst 75 and sum 219.
    if (summary.rounds == 0 || total > summary.worstTotal) {
        summary.worstTotal = total;
        summary.worstDate = date;
    }
    ++summary.rounds;
    summary.totalSum += total;
}

std::string summaryAverage(const PlayerSummary& summary) {
    if (summary.rounds == 0) {
        return "-";
    }
    return realField(static_cast<std::int64_t>(summary.totalSum),
                     static_cast<std::int64_t>(summary.rounds), 0, 1);
}

std::optional<ParIndex> summaryIndex(const PlayerSummary& summary) {
    return parIndex(summary.recent);
}
