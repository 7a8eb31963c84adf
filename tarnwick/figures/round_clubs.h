// The Hall of Fame clubs a round entered, by CARDBOOK's own rules (the club lists of its
// accumulation, which its Hall of Fame report prints), in the words of the chart page's
// rings and of card: "Hole-in-One Club (hole 7)", "Double Eagle Club (holes 5 and 12)",
// "Three Eagles Club", "No Bogeys Club", "Dream Nine Club (front nine of 27)", "Dream Nine
// Club (back nine of 26)", "Sub-60 Club", "Feathers-a-Flyin' Club (7 holes under par in a
// row)", in the order of the Hall of Fame.
#pragma once

#include <string>
#include <vector>

#include "golf/files/records_file.h"
#include "golf/stats/stats_totals.h"

// The clubs of the entries in the totals' club lists, which hold those of one round: the
// round just added, once the lists of the rounds before it are emptied.
std::vector<std::string> clubsOfListedRound(StatsTotals& totals);
// The clubs that the round enters on a course of these pars.
std::vector<std::string> roundClubs(const RoundRecord& round, const HoleCard& pars);
