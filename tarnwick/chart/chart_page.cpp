// The page around the four charts: head, style sheet, header and footer.
#include "tarnwick/chart/chart_page.h"

#include <vector>

#include "tarnwick/chart/chart_style.h"
#include "tarnwick/chart/figure_table.h"
#include "tarnwick/chart/holes_chart.h"
#include "tarnwick/chart/page_text.h"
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
.p0 { background: #0072b2; } .p1 { background: #e69f00; }
.p2 { background: #009e73; } .p3 { background: #cc79a7; }
figure { margin: 0; }
svg.chart { display: block; width: 100%; height: auto; }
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
.plot-frame { fill: none; }
.rounds circle, .months circle { fill-opacity: 0.5; }
.trend { fill: none; stroke-width: 2.6; stroke-linejoin: round; }
.halo { fill: none; stroke: #fff; stroke-width: 5; stroke-linejoin: round; }
.legend-line { stroke-width: 2.6; }
footer { margin-top: 22px; font-size: 11.5px; color: #666; }
@page { size: A4; margin: 11mm; }
@media print {
  body { max-width: none; padding: 0; font-size: 11px; }
  h2 { margin-top: 8px; }
  section { break-inside: avoid; }
  .table-box { display: none; }
  svg.chart { width: 88%; margin: 0 auto; }
}
)";

void appendHead(std::string& page, const ChartFigures& figures) {
    page +=
        "<!DOCTYPE html>\n<html xmlns=\"http://www.w3.org/1999/xhtml\" lang=\"en\">\n<head>\n"
        "<meta charset=\"utf-8\"/>\n"
        "<meta name=\"viewport\" content=\"width=device-width, initial-scale=1\"/>\n"
        "<title>";
    appendGameText(page, figures.courseTitle);
    page += ": charts of the rounds</title>\n<style>";
    page += styleSheet;
    page += "</style>\n</head>\n<body>\n";
}

void appendHeader(std::string& page, const ChartFigures& figures, std::string_view archiveName) {
    page += "<header>\n<h1>";
    appendGameText(page, figures.courseTitle);
    page += "</h1>\n<p>";
    page += roundsText(figures.chartedRounds);
    page += " of ";
    page += joinedWords(chartedNames(figures));
    if (figures.anyDated) {
        page += figures.firstDate.year == figures.lastDate.year &&
                        figures.firstDate.month == figures.lastDate.month &&
                        figures.firstDate.day == figures.lastDate.day
                    ? ", on "
                    : ", from ";
        page += dateInWords(figures.firstDate);
        if (dateOrder(figures.firstDate) != dateOrder(figures.lastDate)) {
            page += " to ";
            page += dateInWords(figures.lastDate);
        }
    }
    page += " &#183; par ";
    page += std::to_string(figures.parCard.total);
    const ChartSelection& selection = figures.selection;
    if (selection.since && selection.until) {
        page += " &#183; rounds from " + dateInWords(*selection.since) + " to " +
                dateInWords(*selection.until);
    } else if (selection.since) {
        page += " &#183; rounds since " + dateInWords(*selection.since);
    } else if (selection.until) {
        page += " &#183; rounds up to " + dateInWords(*selection.until);
    }
    if (selection.last) {
        page += " &#183; the last " + groupedNumber(*selection.last) + " rounds";
    }
    page += "</p>\n<ul class=\"players\">\n";
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const StatsTotals& totals = players[i]->totals;
        page += "<li>";
        page += playerKey(i, "<strong>" + gameText(players[i]->name) + "</strong>");
        page += ' ';
        page += roundsText(totals.roundsCount);
        if (totals.roundsCount > 0) {
            page += ", average ";
            page += averageText(totals.scoreSums.total, totals.roundsCount, 1);
        }
        page += "</li>\n";
    }
    page += "</ul>\n";
    const std::vector<PlayerRounds>& others = otherPlayers(figures);
    if (!others.empty()) {
        page += "<p class=\"others\">Also in ";
        appendEscaped(page, archiveName);
        page += ": ";
        std::vector<std::string> names;
        names.reserve(others.size());
        for (const PlayerRounds& player : others) {
            names.push_back(gameText(player.name) + " (" + groupedNumber(player.rounds) + ")");
        }
        if (std::uint64_t more = unlistedOtherPlayers(figures); more > 0) {
            names.push_back(groupedNumber(more) + (more == 1 ? " other" : " others"));
        }
        page += joinedWords(names);
        page += ". Name up to four players with --player to chart them.</p>\n";
    }
    page += "</header>\n";
}

void appendFooter(std::string& page, const ChartFigures& figures, std::string_view archiveName) {
    page += "<footer>Made by tarnwick chart from ";
    appendEscaped(page, archiveName);
    page += ", which holds ";
    page += roundsText(figures.archiveRounds);
    page += ". The averages are those of CARDBOOK&#39;s reports for the same rounds.</footer>\n";
}

}  // namespace

std::string chartPage(const ChartFigures& figures, std::string_view archiveName) {
    std::string page;
    page.reserve(256 * 1024);
    appendHead(page, figures);
    appendHeader(page, figures, archiveName);
    appendScoringSection(page, figures);
    appendHolesSection(page, figures);
    appendScoreClassesSection(page, figures);
    appendWeatherSection(page, figures);
    appendFooter(page, figures, archiveName);
    page += "</body>\n</html>\n";
    return page;
}
