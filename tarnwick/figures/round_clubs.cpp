// The clubs a round entered.
#include "tarnwick/figures/round_clubs.h"

#include <string_view>

#include "golf/stats/round_accumulation.h"

namespace {

// The Hall of Fame clubs in words, in the order of clubLists.
constexpr std::string_view clubNames[clubListCount] = {
    "Hole-in-One Club", "Double Eagle Club", "Three Eagles Club", "No Bogeys Club",
    "Dream Nine Club",  "Dream Nine Club",   "Sub-60 Club",       "Feathers-a-Flyin' Club"};
// Positions in clubNames, which must follow the order of clubLists. The two Dream Nine entries
// read alike, so only the position tells front from back.
constexpr std::size_t holeInOneClub = 0;
constexpr std::size_t doubleEagleClub = 1;
constexpr std::size_t dreamNineFront = 4;
constexpr std::size_t dreamNineBack = 5;
constexpr std::size_t feathersClub = 7;

// "7", "5 and 12", "3, 8 and 14".
std::string holesInWords(const std::vector<RoundListNode>& entries) {
    std::string text;
    for (std::size_t i = 0; i < entries.size(); ++i) {
        if (i > 0) {
            // For holes 3, 8 and 14, the second gets a comma before it and the third, being last,
            // gets " and ".
            text += i + 1 == entries.size() ? " and " : ", ";
        }
        text += std::to_string(entries[i].value);
    }
    return text;
}

}  // namespace

// The lists must hold the entries of a single round: holes of several rounds would run together in
// one text, and front() would speak for the first entry alone.
std::vector<std::string> clubsOfListedRound(StatsTotals& totals) {
    std::vector<std::string> clubs;
    const std::array<RoundList*, clubListCount> lists = clubLists(totals);
    for (std::size_t club = 0; club < clubListCount; ++club) {
        const std::vector<RoundListNode>& entries = lists[club]->entries;
        if (entries.empty()) {
            continue;
        }
        std::string words(clubNames[club]);
        // Read only after the empty test, as front() needs an entry. What the number means depends
        // on the club: a hole, a total for nine holes or a length of a run. Clubs without a branch
        // below show their name alone.
        const std::string value = std::to_string(entries.front().value);
        if (club == holeInOneClub || club == doubleEagleClub) {
            words += entries.size() == 1 ? " (hole " : " (holes ";
            words += holesInWords(entries);
            words += ')';
        } else if (club == dreamNineFront) {
            words += " (front nine of " + value + ")";
        } else if (club == dreamNineBack) {
            words += " (back nine of " + value + ")";
        } else if (club == feathersClub) {
            words += " (" + value + " holes under par in a row)";
        }
        clubs.push_back(std::move(words));
    }
    return clubs;
}

std::vector<std::string> roundClubs(const RoundRecord& round, const HoleCard& pars) {
    StatsTotals totals;
    // Fresh totals for each call, so that the lists end up with this round's entries and no
    // others.
    resetTotals(totals);
    addRoundToTotals(totals, round, pars);
    return clubsOfListedRound(totals);
}
