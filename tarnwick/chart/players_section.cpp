// The players' table and head to head.
#include "tarnwick/chart/players_section.h"

#include <vector>

#include "common/number_text.h"
#include "tarnwick/chart/figure_table.h"
#include "tarnwick/chart/page_text.h"

namespace {

// The day of a best or worst round in words; "-" when its month or day is none.
std::string dayText(const RoundDate& date) {
    // The ranges are tested before dateInWords is called, so a date left at month 0 or day 0 ends
    // here as a dash. The year is not looked at.
    if (date.month < 1 || date.month > 12 || date.day < 1 || date.day > 31) {
        return "-";
    }
    return dateInWords(date);
}

// summaryIndex returns an optional, which is empty for a player who has no index; only a value
// that is there goes to parIndexText, and the empty one becomes "-".
std::string indexText(const PlayerSummary& summary) {
    std::optional<ParIndex> index = summaryIndex(summary);
    return index ? parIndexText(*index) : "-";
}

// One row for each charted player. The row's key fills the Player column and the cells fill the
// other seven: two here, four for the best and worst, one for the index. A new column needs a
// heading and a cell in both branches below.
void appendPlayersTable(std::string& page, const ChartFigures& figures) {
    beginFigureTable(page, "players-table",
                     escaped("Each player's rounds, best and worst total, and index against par "
                             "(reckoned against the course's par: not an official handicap)"),
                     true);
    const ColumnLabels labels = appendHeadingRow(
        page, {escaped("Player"), escaped("Rounds"), escaped("Average"), escaped("Best"),
               escaped("On"), escaped("Worst"), escaped("On"), escaped("Index against par")});
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        const PlayerSummary& summary = player->summary;
        std::vector<std::string> cells = {groupedNumber(summary.rounds), summaryAverage(summary)};
        // Without rounds there is no best or worst total to show, so four dashes take the place of
        // those cells and the index still lands under its own heading.
        if (summary.rounds > 0) {
            cells.insert(cells.end(),
                         {std::to_string(summary.bestTotal), dayText(summary.bestDate),
                          std::to_string(summary.worstTotal), dayText(summary.worstDate)});
        } else {
            cells.insert(cells.end(), {"-", "-", "-", "-"});
        }
        cells.push_back(indexText(summary));
        appendFigureRow(page, playerKey(*player), figureCells(cells), labels);
    }
    endFigureTable(page);
}

// The par, the hole margin and the number of latest rounds come from the figures and constants,
// but the steps from "1 of 3 to 5 rounds" to "8 of 20" and the strokes taken off are plain words.
// A change to how the index is reckoned must be written here by hand. As worded, 6 rounds average
// the lowest 2 and take off 1 stroke, while 7 rounds average 2 and take off none.
PageText indexExplanation(const ChartFigures& figures) {
    return escaped(
        "The index against par is reckoned in the manner of the handicap systems golfers "
        "know, but the game stores no course rating or slope, so it is reckoned against the "
        "course's par of " +
        std::to_string(figures.parCard.total) +
        ". A round's differential is its total with each hole counted at most par + " +
        std::to_string(parIndexHoleMargin) + ", minus the par. Of the player's latest " +
        std::to_string(parIndexRounds) +
        " rounds (all of them when fewer) the lowest differentials are averaged: 1 of 3 to "
        "5 rounds, 2 of 6 to 8, 3 of 9 to 11, 4 of 12 to 14, 5 of 15 or 16, 6 of 17 or 18, 7 "
        "of 19 and 8 of 20; 2 strokes are taken off with 3 rounds, 1 with 4 or 6. Rounded to "
        "one decimal, halves away from zero; none below 3 rounds. Lower is better, and below "
        "0 is better than par. It is not an official handicap.");
}

// Each day reads as its ISO date, a colon and the two totals, the pair's first player in front: 81
// against 79 ends in ": 81-79". The days stay in the order of lastDays, which the heading calls
// newest first, so that order must be right before the list arrives. No shared days give "-".
PageText sharedDaysText(const HeadToHead& result) {
    std::vector<std::string> days;
    days.reserve(result.lastDays.size());
    for (const SharedDay& day : result.lastDays) {
        days.push_back(isoDate(day.date) + ": " + std::to_string(day.first) + "-" +
                       std::to_string(day.second));
    }
    std::string text;
    for (const std::string& day : days) {
        text += text.empty() ? "" : ", ";
        text += day;
    }
    return escaped(text.empty() ? "-" : text);
}

void appendHeadToHead(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    beginFigureTable(
        page, "head-to-head-table",
        escaped("Head to head: the days both played, each one's first round of the day; won, "
                "tied and lost by total, from the first player's side, gross and net. Net, "
                "each total less the player's index against par as it stood before that "
                "round; a day on which either had no index yet counts in gross only"),
        true);
    const ColumnLabels labels = appendHeadingRow(
        page, {escaped("Players"), escaped("Days"), escaped("Won"), escaped("Tied"),
               escaped("Lost"), escaped("Days net"), escaped("Won net"), escaped("Tied net"),
               escaped("Lost net"), escaped("The last days, newest first")});
    // Pairs hold positions in players, not the players themselves. As second starts after first,
    // no pair comes up twice or sets a player against himself: 4 players give 6 pairs.
    std::vector<PlayerPair> pairs;
    for (std::size_t first = 0; first < players.size(); ++first) {
        for (std::size_t second = first + 1; second < players.size(); ++second) {
            pairs.push_back({first, second});
        }
    }
    // The results are read below with the same position as the pairs, so headToHeads has to answer
    // with one result for each pair, in the order given.
    const std::vector<HeadToHead> results = headToHeads(figures.sharedDays, pairs);
    for (std::size_t p = 0; p < pairs.size(); ++p) {
        const HeadToHead& result = results[p];
        std::vector<FigureCell> cells =
            figureCells({groupedNumber(result.days), groupedNumber(result.wins),
                         groupedNumber(result.ties), groupedNumber(result.losses),
                         groupedNumber(result.netDays), groupedNumber(result.netWins),
                         groupedNumber(result.netTies), groupedNumber(result.netLosses)});
        // The list of days is styled as text, unlike the eight counts before it, which go through
        // figureCells.
        cells.push_back({sharedDaysText(result), CellStyle::text});
        // The first player of the pair is named first because won and lost are counted from that
        // side; swapping the names would turn the meaning of the row round.
        appendFigureRow(page,
                        playerKey(*players[pairs[p].first]) + escaped(" against ") +
                            playerKey(*players[pairs[p].second]),
                        cells, labels);
    }
    endFigureTable(page);
}

}  // namespace

void appendPlayersSection(std::string& page, const ChartFigures& figures) {
    beginSection(page, "players", escaped("Players"));
    appendPlayersTable(page, figures);
    appendBlock(page, "p", "explanation", indexExplanation(figures));
    // A single charted player makes no pair, and the table would be headings without rows.
    if (figures.charted.size() > 1) {
        appendHeadToHead(page, figures);
    }
    endSection(page);
}
