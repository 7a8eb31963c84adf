// The page around its sections: head, style sheet, header and footer.
#include "tarnwick/chart/chart_page.h"

#include <vector>

#include "common/number_text.h"
#include "tarnwick/chart/chart_style.h"
#include "tarnwick/chart/figure_table.h"
#include "tarnwick/chart/holes_chart.h"
#include "tarnwick/chart/index_chart.h"
#include "tarnwick/chart/page_text.h"
#include "tarnwick/chart/players_section.h"
#include "tarnwick/chart/score_classes_chart.h"
#include "tarnwick/chart/scoring_chart.h"
#include "tarnwick/chart/weather_chart.h"

namespace {

// The page's fonts are the reader's own: no font is loaded.
constexpr std::string_view styleSheet = R"(
* { box-sizing: border-box; }
html { background: #fff; }
body { margin: 0 auto; padding: 18px 20px 28px; max-width: 780px; color: #222;
  font: 14px/1.45 "DejaVu Sans", "Liberation Sans", Helvetica, Arial, sans-serif; }
h1 { font-size: 25px; margin: 0 0 2px; }
h2 { font-size: 18px; margin: 26px 0 4px; padding-bottom: 2px; border-bottom: 1px solid #ccc; }
header p { margin: 2px 0 6px; color: #444; }
.players { list-style: none; margin: 6px 0 0; padding: 0; }
.players li { display: inline-block; margin: 0 18px 2px 0; }
.others { font-size: 12.5px; color: #555; }
.key { display: inline-block; width: 11px; height: 11px; margin-right: 5px; border-radius: 2px; }
figure { margin: 0; }
.chart-box { overflow-x: auto; }
svg.chart { display: block; width: 100%; height: auto; }
svg.chart.scrolls, svg.chart.wide-screen { min-width: 720px; }
svg.chart.narrow-screen { display: none; }
.maps { display: flex; flex-wrap: wrap; gap: 10px 20px; }
svg.chart.map { width: auto; max-width: 100%; }
p.explanation { font-size: 12.5px; color: #444; margin: 6px 0 8px; }
figcaption { font-size: 12.5px; color: #444; margin: 2px 0 8px; }
figcaption ul { margin: 4px 0 0; padding-left: 18px; }
.table-box { overflow-x: auto; }
table.figures { border-collapse: collapse; font-size: 10.5px; margin: 4px 0 0; min-width: 60%;
  font-variant-numeric: tabular-nums; }
table.figures caption { text-align: left; font-size: 12px; color: #444; padding-bottom: 3px; }
table.figures th, table.figures td { padding: 1px 3px; text-align: right; white-space: nowrap;
  border-bottom: 1px solid #e6e6e6; }
table.figures thead th { border-bottom: 1px solid #999; }
table.figures th[scope=row], table.figures thead th:first-child { text-align: left; }
table.figures th[scope=row] { font-weight: normal; padding-right: 10px; }
table.figures tr.group th { text-align: left; padding-top: 5px; border-bottom: 1px solid #bbb; }
td.marked { font-weight: bold; }
table.figures td.text { white-space: normal; text-align: left; min-width: 16em; }
#head-to-head-table thead th:last-child { text-align: left; }
svg text { fill: #333; font-family: "DejaVu Sans", "Liberation Sans", Helvetica, Arial, sans-serif; }
.tick, .hole-number { font-size: 11px; fill: #555; }
.hole-par { font-size: 9.5px; fill: #777; }
.axis-title { font-size: 11.5px; fill: #444; }
.legend-label, .strip-label { font-size: 11.5px; }
.strip-name { font-weight: bold; }
.map-heading { font-size: 11px; fill: #444; }
.cell-value { font-size: 13px; font-weight: bold; fill: #222; }
.cell-count { font-size: 9.5px; fill: #333; }
.cell-value.light, .cell-count.light { fill: #fff; }
.grid { stroke: #e4e4e4; stroke-width: 1; }
.zero-line { stroke: #666; stroke-width: 1.2; }
.par-line { stroke: #555; stroke-width: 1.3; stroke-dasharray: 5 4; }
.par-label { font-size: 11px; fill: #555; }
.break-label { font-size: 11px; fill: #444; }
.plot-frame { fill: none; }
.axis-break { fill: #f0f0f0; }
.break-mark { stroke: #666; stroke-width: 1.4; }
.rounds circle, .months circle { fill-opacity: 0.7; }
.fame { fill: none; stroke: #222; stroke-width: 1.3; pointer-events: none; }
.index-line { fill: none; stroke-width: 2; stroke-linejoin: round; }
.index-points circle { fill-opacity: 0.8; }
.trend { fill: none; stroke-width: 2.6; stroke-linejoin: round; }
.halo { fill: none; stroke: #fff; stroke-width: 5; stroke-linejoin: round; }
.legend-line { stroke-width: 2.6; }
footer { margin-top: 22px; font-size: 11.5px; color: #666; }
@media (max-width: 600px) {
  body { padding: 14px 10px 24px; }
  svg.chart.wide-screen { display: none; }
  svg.chart.narrow-screen { display: block; }
  table.figures, table.figures caption, table.figures tbody, table.figures tr,
  table.figures th { display: block; }
  table.figures { min-width: 0; }
  table.figures thead { display: none; }
  table.figures tr { padding: 3px 0 5px; border-bottom: 1px solid #d8d8d8; }
  table.figures th[scope=row], table.figures tr.group th { border: 0; padding: 2px 0 1px;
    font-weight: bold; text-align: left; white-space: normal; }
  table.figures td { display: inline-block; min-width: 4.8em; padding: 1px 8px 1px 0; border: 0;
    text-align: left; vertical-align: top; }
  table.figures td::before { content: attr(data-label); display: block; font-size: 9.5px;
    color: #777; }
  table.figures td.text { display: block; min-width: 0; }
}
@page { size: A4; margin: 11mm; }
@media print {
  body { max-width: none; padding: 0; font-size: 11px; }
  h2 { margin-top: 6px; font-size: 15px; break-after: avoid; }
  figure, svg.chart, table.figures tr { break-inside: avoid; }
  .table-box, p.explanation, figcaption { display: none; }
  .table-box.printed { display: block; }
  .chart-box { overflow: visible; }
  svg.chart.scrolls, svg.chart.wide-screen { width: 74%; min-width: 0; margin: 0 auto; }
  #score-classes-chart { width: 60%; }
  .maps { gap: 6px 2%; }
  svg.chart.map { width: 32%; }
  table.figures { font-size: 9px; }
  table.figures td.text { min-width: 26em; }
}
)";

// The colours of the players' keys, from the one table of the players' colours.
std::string keyStyles() {
    // The number in each class name is the index into playerColours, so the first rule is for .c0
    // and the next for .c1. Reordering that table recolours the keys with no change here.
    std::string styles;
    for (std::size_t i = 0; i < playerColourCount; ++i) {
        styles +=
            ".c" + std::to_string(i) + " { background: " + colourText(playerColours[i]) + "; }\n";
    }
    return styles;
}

// Leaves the body element open: the header, the sections and the footer are appended inside it,
// and chartPage closes it at the very end. Elements without content are closed with a slash, which
// an XML reader insists on and an HTML parser ignores.
void appendHead(std::string& page, const ChartFigures& figures) {
    page +=
        "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
        "<meta charset=\"utf-8\"/>\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n";
    appendBlock(page, "title", {},
                gameText(figures.courseTitle) + escaped(": charts of the rounds"));
    // The style sheet goes in as it stands, without escaping. Its rules therefore have to stay
    // free of ampersands and less-than signs, which an XML reader would take for markup.
    page += "<style>";
    page += styleSheet;
    page += keyStyles();
    page += "</style>\n</head>\n<body>\n";
}

// The text brings its own leading comma, so that appendHeader can add it straight after the
// players' names. Without a dated round it is empty and the sentence simply runs on; firstDate and
// lastDate are read only once anyDated holds.
PageText spanOfDates(const ChartFigures& figures) {
    if (!figures.anyDated) {
        return {};
    }
    // A span that begins and ends on the same day names that day once, as ", on" and the date,
    // instead of giving the same date twice in "from ... to ...".
    const bool oneDay = dateOrder(figures.firstDate) == dateOrder(figures.lastDate);
    std::string text = oneDay ? ", on " : ", from ";
    text += dateInWords(figures.firstDate);
    if (!oneDay) {
        text += " to " + dateInWords(figures.lastDate);
    }
    return escaped(text);
}

// The rounds charted among those of the archive: "240 of the archive's 322 rounds".
std::string chartedCount(const ChartFigures& figures) {
    // When nothing was left out the count is given once: 322 of 322 reads "All 322 rounds of the
    // archive". A single round has its own wording, since "All 1 round" would not read.
    if (figures.chartedRounds == figures.archiveRounds) {
        return figures.archiveRounds == 1
                   ? "The archive's one round"
                   : "All " + roundsText(figures.archiveRounds) + " of the archive";
    }
    return groupedNumber(figures.chartedRounds) + " of the archive's " +
           roundsText(figures.archiveRounds);
}

// Writes the header element whole, from its opening to its closing tag: the title, a sentence on
// what is charted, the list of charted players with their keys and, where there are any, the
// players who are not charted. Names go through gameText and the page's own words through escaped,
// so that what is joined is PageText on both sides.
void appendHeader(std::string& page, const ChartFigures& figures, std::string_view archiveName) {
    page += "<header>\n";
    appendBlock(page, "h1", {}, gameText(figures.courseTitle));
    // Gathered as plain text and escaped once, when the paragraph is put together. Each part
    // starts with its own dot separator, so parts that don't apply leave no gap: par 72 with a
    // limit of 50 rounds gives " · par 72 · the last 50 rounds".
    std::string parAndSince = " \u00B7 par " + std::to_string(figures.parCard.total);
    const ChartSelection& selection = figures.selection;
    // Both bounds together have to be tested first. The next branch asks only for since, and would
    // drop the end date of a selection that has both.
    if (selection.since && selection.until) {
        parAndSince += " \u00B7 rounds from " + dateInWords(*selection.since) + " to " +
                       dateInWords(*selection.until);
    } else if (selection.since) {
        parAndSince += " \u00B7 rounds since " + dateInWords(*selection.since);
    } else if (selection.until) {
        parAndSince += " \u00B7 rounds up to " + dateInWords(*selection.until);
    }
    // Not part of the chain above, because a limit on the number of rounds can stand beside either
    // date bound, or without one.
    if (selection.last) {
        parAndSince += " \u00B7 the last " + groupedNumber(*selection.last) + " rounds";
    }
    // The order of the pieces matters: the span of dates opens with a comma and follows the names,
    // and the text on par opens with a dot and follows the dates.
    appendBlock(page, "p", {},
                escaped(chartedCount(figures) + ", played by ") +
                    joinedTexts(chartedNames(figures)) + spanOfDates(figures) +
                    escaped(parAndSince));
    std::vector<PageText> players;
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        const StatsTotals& totals = player->totals;
        // Appended rather than added to " ": GCC's Release build takes the insertion at the
        // front of a short text for an overlapping copy.
        std::string rounds = " ";
        rounds += roundsText(totals.roundsCount);
        // The average divides by the number of rounds, so a player with none gets the count alone.
        if (totals.roundsCount > 0) {
            rounds += ", average " + averageText(totals.scoreSums.total, totals.roundsCount, 1);
        }
        // Only the name is set in strong type and handed to playerKey; the count and the average
        // follow it as ordinary text.
        players.push_back(playerKey(*player, pageElement("strong", {}, gameText(player->name))) +
                          escaped(rounds));
    }
    appendPageText(page, itemList("players", players));
    page += '\n';
    const std::vector<PlayerRounds>& others = otherPlayers(figures);
    // Without other players the whole paragraph is left out, and with it the hint about --player,
    // which would have no further name to offer.
    if (!others.empty()) {
        std::vector<PageText> names;
        names.reserve(others.size());
        for (const PlayerRounds& player : others) {
            names.push_back(gameText(player.name) +
                            escaped(" (" + groupedNumber(player.rounds) + ")"));
        }
        // Players beyond the listed ones are summed up in one last entry, a count of others, so
        // that the sentence still accounts for them. It goes through joinedTexts like a name, and
        // is left out when the count is 0.
        if (std::uint64_t more = unlistedOtherPlayers(figures); more > 0) {
            names.push_back(escaped(countedNoun(more, "other", DigitGroups::thousands)));
        }
        // archiveName is copied into a std::string because a string_view can't be joined with +.
        // It is escaped together with the words around it, as a file name may contain an
        // ampersand. The number of players in the hint comes from maxChartedPlayers, so it follows
        // that limit.
        appendBlock(page, "p", "others",
                    escaped("Also in " + std::string(archiveName) + ": ") + joinedTexts(names) +
                        escaped(". Name up to " + std::to_string(maxChartedPlayers) +
                                " players with --player to chart them."));
    }
    page += "</header>\n";
}

// Gives the size of the whole archive, not of the selection: with 240 of 322 rounds charted, the
// footer still says 322.
void appendFooter(std::string& page, const ChartFigures& figures, std::string_view archiveName) {
    appendBlock(page, "footer", {},
                escaped("Made by tarnwick chart from " + std::string(archiveName) +
                        ", which holds " + roundsText(figures.archiveRounds) +
                        ". The averages are those of CARDBOOK's reports for the same rounds."));
}

}  // namespace

// Each step appends to the same string, so the order of the calls is the order on the page.
// appendHead has to come first, as it opens the elements that the last line closes, and the
// sections stand between the header and the footer.
std::string chartPage(const ChartFigures& figures, std::string_view archiveName) {
    std::string page;
    // Room for 262,144 bytes at the start saves most of the repeated copying as the string grows.
    // It is not a limit: a longer page still grows past it.
    page.reserve(256 * 1024);
    appendHead(page, figures);
    appendHeader(page, figures, archiveName);
    appendPlayersSection(page, figures);
    appendScoringSection(page, figures);
    appendIndexSection(page, figures);
    appendHolesSection(page, figures);
    appendScoreClassesSection(page, figures);
    appendWeatherSection(page, figures);
    appendFooter(page, figures, archiveName);
    page += "</body>\n</html>\n";
    return page;
}
