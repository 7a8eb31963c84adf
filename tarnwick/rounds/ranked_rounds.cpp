// Keeping the best or worst rounds.
#include "tarnwick/rounds/ranked_rounds.h"

#include <algorithm>

namespace {

// Whether a ranks before b: the better total (the lower for best, the higher for worst),
// then the earlier round.
bool ranksBefore(RoundRank rank, const RankedRound& a, const RankedRound& b) {
    if (a.total != b.total) {
        return rank == RoundRank::best ? a.total < b.total : a.total > b.total;
    }
    return a.number < b.number;
}

}  // namespace

void beginRankedRounds(RankedRounds& ranked, RoundRank rank, std::uint64_t wanted, bool keyed) {
    ranked.rank = rank;
    ranked.wanted = wanted;
    ranked.keyed = keyed;
    ranked.kept.clear();
}

void offerRankedRound(RankedRounds& ranked, std::uint64_t number, const RoundId& id,
                      RecordedRound round) {
    if (ranked.wanted == 0) {
        return;
    }
    auto before = [&](const RankedRound& a, const RankedRound& b) {
        return ranksBefore(ranked.rank, a, b);
    };
    RankedRound offered{recordedOutSum(round) + recordedInSum(round), number, id, {}};
    if (ranked.kept.size() == ranked.wanted) {
        if (!before(offered, ranked.kept.front())) {
            return;
        }
        std::pop_heap(ranked.kept.begin(), ranked.kept.end(), before);
        ranked.kept.pop_back();
    }
    if (ranked.keyed) {
        offered.id = RoundId{roundKey(round.bytes), 1};
    }
    // As the decoded round's record would be: zero bytes after the name (recordedTagBytes).
    const std::array<std::uint8_t, roundTagSize> tag = recordedTagBytes(round);
    std::copy(tag.begin(), tag.end(), offered.record.begin());
    std::copy(round.bytes.begin() + roundTagSize, round.bytes.end(),
              offered.record.begin() + roundTagSize);
    ranked.kept.push_back(offered);
    std::push_heap(ranked.kept.begin(), ranked.kept.end(), before);
}

std::vector<RankedRound> takeRankedRounds(RankedRounds& ranked) {
    std::sort_heap(
        ranked.kept.begin(), ranked.kept.end(),
        [&](const RankedRound& a, const RankedRound& b) { return ranksBefore(ranked.rank, a, b); });
    std::vector<RankedRound> rounds = std::move(ranked.kept);
    ranked.kept.clear();
    return rounds;
}
