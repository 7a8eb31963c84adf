// Helpers of the statistics tests: score cards built from hole scores, the contents of a
// round list, and freeing the nodes a test allocated (the program itself never frees
// them, but the tests run under the leak checker).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cardbook/files/records_file.h"
#include "cardbook/stats/stats_totals.h"
#include "tests/support/game_files.h"

// A card with the given hole values and sums added up here, independently of
// readHoleCard.
inline HoleCard cardOf(const HoleScores& scores) {
    HoleCard card;
    for (int h = 1; h <= holeCount; ++h) {
        card.holes[h] = scores[static_cast<std::size_t>(h - 1)];
        if (h <= 9) {
            card.outSum += scores[static_cast<std::size_t>(h - 1)];
        } else {
            card.inSum += scores[static_cast<std::size_t>(h - 1)];
        }
    }
    card.total = card.outSum + card.inSum;
    return card;
}

// A round as readRound would give it: the band is always 1 to 3.
inline RoundRecord roundOf(const std::string& name, const HoleScores& scores,
                           std::int8_t condition = 1, std::uint8_t windBand = 1) {
    RoundRecord round;
    round.card = cardOf(scores);
    round.tag.name = name;
    round.tag.month = 7;
    round.tag.day = 4;
    round.tag.year = 1993;
    round.tag.condition = condition;
    round.tag.windSpeed = windBand == 1 ? 5 : windBand == 2 ? 15 : 25;
    round.tag.windBand = windBand;
    return round;
}

// Scores equal to base but for the listed holes (hole number, strokes).
inline HoleScores withHoles(HoleScores base,
                            std::initializer_list<std::pair<int, std::uint8_t>> changes) {
    for (auto [hole, strokes] : changes) {
        base[static_cast<std::size_t>(hole - 1)] = strokes;
    }
    return base;
}

inline std::vector<int> listValues(const RoundListNode* head) {
    std::vector<int> values;
    for (; head != nullptr; head = head->next) {
        values.push_back(head->value);
    }
    return values;
}

inline std::vector<std::string> listNames(const RoundListNode* head) {
    std::vector<std::string> names;
    for (; head != nullptr; head = head->next) {
        names.push_back(head->tag.name);
    }
    return names;
}

inline void freeList(RoundListNode*& head) {
    while (head != nullptr) {
        RoundListNode* next = head->next;
        delete head;
        head = next;
    }
}

inline void freeAllLists(StatsTotals& totals) {
    for (RoundListNode** head :
         {&totals.holeInOneClub, &totals.doubleEagleClub, &totals.threeEaglesClub,
          &totals.noBogeysClub, &totals.dreamNineFront, &totals.dreamNineBack, &totals.sub60Club,
          &totals.feathersClub, &totals.bestOut, &totals.worstOut, &totals.bestIn, &totals.worstIn,
          &totals.bestTotal, &totals.worstTotal}) {
        freeList(*head);
    }
}

// Totals reset for a test and freed after it.
struct ResetTotals {
    StatsTotals totals;
    ResetTotals() { resetTotals(totals); }
    ~ResetTotals() { freeAllLists(totals); }
    ResetTotals(const ResetTotals&) = delete;
    ResetTotals& operator=(const ResetTotals&) = delete;
};
