// The index chart and its table.
#include "tarnwick/chart/index_chart.h"

#include <algorithm>
#include <map>
#include <vector>

#include "tarnwick/chart/chart_axes.h"
#include "tarnwick/chart/chart_style.h"
#include "tarnwick/chart/chart_svg.h"
#include "tarnwick/chart/figure_table.h"
#include "tarnwick/chart/page_text.h"
#include "tarnwick/chart/scoring_chart.h"

namespace {

// Draws the index of each charted player as a line over time, with a table of year ends and the
// present value under it. Each player's stored points or months become marks, which are read once
// for the range of the axis and again for the lines and dots. The monthly flag picks the source,
// the wording and whether dots are drawn, so the functions that test it must agree. The section
// always writes the table, but the chart only when some player has an index to draw.
constexpr double chartHeight = 286;
// The 66 units from here to chartHeight leave room for the time axis and its titles.
constexpr double plotBottom = 220;
constexpr double dotRadius = 2;

// One point of a player's line: where, the index in tenths, and its tooltip.
struct IndexMark {
    // The day number that the time axis turns into an x position.
    std::int32_t day = 0;
    std::int32_t tenths = 0;
    // Stays empty for monthly marks, which get no dots to carry it.
    PageText tooltip;
};

// Dividing by 10.0 keeps the last digit, which an integer division would drop: 123 gives "12.3"
// and -5 gives "-0.5".
std::string tenthsText(std::int32_t tenths) {
    return fixedText(tenths / 10.0, 1, false);
}

// Gives a player's marks for the kind of chart being drawn: one per stored month, or one per index
// point in order of date.
std::vector<IndexMark> indexMarks(const ChartFigures& figures, const PlayerFigures& player) {
    std::vector<IndexMark> marks;
    if (figures.monthly) {
        for (const auto& [month, tenths] : player.indexMonths) {
            marks.push_back({monthMarkDay(month), tenths, {}});
        }
        return marks;
    }
    // Sorted in a copy, since the figures are const. The sort is stable, so points of the same
    // date keep their stored order and the line runs through them in that order.
    std::vector<IndexPoint> points = player.indexPoints;
    std::stable_sort(points.begin(), points.end(), [](const IndexPoint& a, const IndexPoint& b) {
        return dateOrder(a.date) < dateOrder(b.date);
    });
    for (const IndexPoint& point : points) {
        marks.push_back(
            {dayNumber(point.date), point.tenths,
             gameText(player.name) + escaped(" after the round of " + dateInWords(point.date) +
                                             ": index " + tenthsText(point.tenths))});
    }
    return marks;
}

// Marks, names and legend entries are all in the order of players, so index i means the same
// player throughout.
void appendChart(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    std::vector<std::vector<IndexMark>> marks;
    // Starting both ends at 0 keeps par within the axis even if every index is above or below it.
    double low = 0;
    double high = 0;
    for (const PlayerFigures* player : players) {
        marks.push_back(indexMarks(figures, *player));
        for (const IndexMark& mark : marks.back()) {
            low = std::min(low, mark.tenths / 10.0);
            high = std::max(high, mark.tenths / 10.0);
        }
    }
    const std::vector<PageText> names = chartedNames(figures);
    std::vector<LegendEntry> legend;
    for (std::size_t i = 0; i < players.size(); ++i) {
        legend.push_back({LegendMark::line, playerColourText(*players[i]), names[i]});
    }
    // Added before the legend is measured, so that the entry for par counts towards the extra
    // height.
    legend.push_back({LegendMark::dashedLine, {}, escaped("Par")});
    const double legendWidth = timePlotRight - timePlotLeft;
    const double extra = legendExtraHeight(legend, legendWidth);
    beginChart(page, "index-chart", chartHeight + extra, escaped("Index against par over time"),
               escaped("The index against par of ") + joinedTexts(names) +
                   escaped(figures.monthly ? " after the last round of each month"
                                           : " after each of their rounds from the third on") +
                   escaped(", with par, an index of 0, as a dashed line; lower is better."));
    appendLegend(page, timePlotLeft, 18, legend, legendWidth);
    beginShiftedGroup(page, extra);

    // The axis comes from the scoring chart, so a date stands at the same x in both.
    const TimeAxis x = scoringTimeAxis(figures);
    // The index is shown in tenths.
    const Ticks ticks = roundTicks(low, high, 6, 0.1);
    const LinearScale y{ticks.first, tickValue(ticks, ticks.count - 1), plotBottom, timePlotTop};
    appendPlotFrame(page, timePlotLeft, timePlotTop, timePlotRight - timePlotLeft,
                    plotBottom - timePlotTop);
    appendParAxis(page, y, ticks, timePlotLeft, timePlotRight);
    appendTimeAxisWithTitles(page, x, plotBottom, figures.monthly, escaped("Index (strokes)"));

    // All the lines are drawn before any dots; otherwise a later player's line would cover the
    // dots of an earlier one.
    for (std::size_t i = 0; i < players.size(); ++i) {
        std::vector<TimePoint> line;
        line.reserve(marks[i].size());
        for (const IndexMark& mark : marks[i]) {
            line.push_back({mark.day, scaled(y, mark.tenths / 10.0)});
        }
        appendTimeLine(page, x, "index-line", playerColourText(*players[i]), line);
    }
    if (!figures.monthly) {
        for (std::size_t i = 0; i < players.size(); ++i) {
            // The colour is set on the group, which is why the circles inside are given none.
            beginGroup(page, "index-points", playerColourText(*players[i]));
            for (const IndexMark& mark : marks[i]) {
                appendCircle(page, axisX(x, mark.day), scaled(y, mark.tenths / 10.0), dotRadius,
                             "index-point", {}, mark.tooltip);
            }
            endGroup(page);
        }
    }
    // Par comes last and so lies over the players' lines.
    const double parY = scaled(y, 0);
    appendLine(page, timePlotLeft, parY, timePlotRight, parY, "par-line");
    endGroup(page);
    endChart(page);
}

PageText caption(const ChartFigures& figures) {
    return escaped(
        std::string(figures.monthly
                        ? "Each line is a player's index against par after the last round of "
                          "each month (the Players section says how it is reckoned). "
                        : "Each line is a player's index against par after each of their rounds "
                          "from the third on (the Players section says how it is reckoned). ") +
        "The dashed line is par, an index of 0; lower is better. It is not an official "
        "handicap.");
}

// The index at the end of each year, and now.
void appendTable(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    // Rows by year, one text per player. The map keeps the years ascending, and a year in which no
    // player has an index gets no row.
    std::map<std::int32_t, std::vector<std::string>> years;
    for (std::size_t i = 0; i < players.size(); ++i) {
        for (const auto& [month, tenths] : players[i]->indexMonths) {
            // A month is counted as year * 12 plus the month within the year, so the division
            // gives the year: 24257 / 12 is 2021.
            std::vector<std::string>& row = years[month / 12];
            // A new row is empty and must be sized before row[i] is written. Resizing fills only
            // new places with "-", so texts set for earlier players stay, and players without an
            // index that year keep the dash.
            row.resize(players.size(), "-");
            row[i] = tenthsText(tenths);  // the months come in order: the last one stays
        }
    }
    beginFigureTable(page, "index-table",
                     escaped("Index against par at the end of each year, and now"));
    std::vector<PageText> headings = {escaped("Year")};
    for (const PlayerFigures* player : players) {
        headings.push_back(playerKey(*player));
    }
    const ColumnLabels labels = appendHeadingRow(page, headings);
    for (auto& [year, row] : years) {
        row.resize(players.size(), "-");
        appendFigureRow(page, escaped(std::to_string(year)), figureCells(row), labels);
    }
    // Taken from each player's summary rather than from the last stored month; a player without an
    // index gets "-".
    std::vector<std::string> now;
    for (const PlayerFigures* player : players) {
        std::optional<ParIndex> index = summaryIndex(player->summary);
        now.push_back(index ? parIndexText(*index) : "-");
    }
    appendFigureRow(page, escaped("Now"), figureCells(now), labels);
    endFigureTable(page);
}

// Tests the same list that indexMarks reads, so the chart is drawn only if it has at least one
// mark. With no charted players the answer is false.
bool anyIndex(const ChartFigures& figures) {
    const std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    return std::any_of(players.begin(), players.end(), [&](const PlayerFigures* player) {
        return figures.monthly ? !player->indexMonths.empty() : !player->indexPoints.empty();
    });
}

}  // namespace

void appendIndexSection(std::string& page, const ChartFigures& figures) {
    beginSection(page, "index", escaped("Index against par over time"));
    if (figures.anyDated && anyIndex(figures)) {
        beginFigure(page);
        appendChart(page, figures);
        endFigure(page, caption(figures));
    } else {
        appendBlock(page, "p", {},
                    escaped("An index needs at least 3 rounds of a player with dates on the "
                            "calendar."));
    }
    // Written in both cases: with no months stored it holds just the row for now.
    appendTable(page, figures);
    endSection(page);
}
