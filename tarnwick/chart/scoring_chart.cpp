// The scoring chart and its table of years.
#include "tarnwick/chart/scoring_chart.h"

#include <algorithm>
#include <map>
#include <vector>

#include "tarnwick/chart/chart_axes.h"
#include "tarnwick/chart/chart_style.h"
#include "tarnwick/chart/chart_svg.h"
#include "tarnwick/chart/figure_table.h"
#include "tarnwick/chart/page_text.h"

namespace {

constexpr double chartHeight = 320;
constexpr double plotLeft = 56;
constexpr double plotRight = 696;  // room for the last year, centred on the edge
constexpr double plotTop = 34;
constexpr double plotBottom = 270;

// One drawn mark: a round, or a month's average; and the moving average at it.
struct ScoringMark {
    std::int32_t day = 0;
    double value = 0;
    double trend = 0;
    std::string tooltip;
};

std::vector<ScoringMark> roundMarks(const PlayerFigures& player) {
    std::vector<RoundPoint> points = player.points;
    std::stable_sort(points.begin(), points.end(), [](const RoundPoint& a, const RoundPoint& b) {
        return dateOrder(a.date) < dateOrder(b.date);
    });
    std::vector<ScoringMark> marks;
    std::int64_t windowSum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        windowSum += points[i].total;
        if (i >= movingAverageRounds) {
            windowSum -= points[i - movingAverageRounds].total;
        }
        std::size_t window = std::min(i + 1, movingAverageRounds);
        std::string tooltip = gameText(player.name);
        tooltip += ", ";
        tooltip += dateInWords(points[i].date);
        tooltip += ": ";
        tooltip += std::to_string(points[i].total);
        marks.push_back({dayNumber(points[i].date), static_cast<double>(points[i].total),
                         static_cast<double>(windowSum) / static_cast<double>(window),
                         std::move(tooltip)});
    }
    return marks;
}

std::vector<ScoringMark> monthMarks(const PlayerFigures& player) {
    std::vector<ScoringMark> marks;
    for (auto month = player.months.begin(); month != player.months.end(); ++month) {
        TotalsCell window;
        for (auto earlier = player.months.lower_bound(month->first - movingAverageMonths + 1);
             earlier != std::next(month); ++earlier) {
            window.sum += earlier->second.sum;
            window.count += earlier->second.count;
        }
        RoundDate middle = monthOfKey(month->first);
        middle.day = 15;
        const TotalsCell& cell = month->second;
        std::string tooltip = gameText(player.name);
        tooltip += ", ";
        tooltip += monthInWords(month->first);
        tooltip += ": ";
        tooltip += averageText(cell.sum, cell.count, 1);
        tooltip += " over ";
        tooltip += roundsText(static_cast<std::uint64_t>(cell.count));
        marks.push_back({dayNumber(middle),
                         static_cast<double>(cell.sum) / static_cast<double>(cell.count),
                         static_cast<double>(window.sum) / static_cast<double>(window.count),
                         std::move(tooltip)});
    }
    return marks;
}

void appendPolyline(std::string& page, const std::vector<ScoringMark>& marks, const LinearScale& x,
                    const LinearScale& y, std::string_view lineClass, std::string_view colour) {
    page += "<polyline class=\"";
    page += lineClass;
    page += '"';
    if (!colour.empty()) {
        page += " stroke=\"";
        page += colour;
        page += '"';
    }
    page += " points=\"";
    for (std::size_t i = 0; i < marks.size(); ++i) {
        if (i > 0) {
            page += ' ';
        }
        appendCoordinate(page, scaled(x, marks[i].day));
        page += ',';
        appendCoordinate(page, scaled(y, marks[i].trend));
    }
    page += "\"/>\n";
}

std::string description(const ChartFigures& figures, const std::vector<std::string>& names) {
    std::string text = "Round totals of ";
    text += joinedWords(names);
    text += " from ";
    text += dateInWords(figures.firstDate);
    text += " to ";
    text += dateInWords(figures.lastDate);
    if (figures.monthly) {
        text += ", as each player's average of each month, with the average of the ";
        text += std::to_string(movingAverageMonths);
        text += " months up to it as a line";
    } else {
        text += ", each round a point, with the average of each player's last ";
        text += std::to_string(movingAverageRounds);
        text += " rounds as a line";
    }
    text += ", and the course par of ";
    text += std::to_string(figures.parCard.total);
    text += " as a dashed line.";
    return text;
}

std::string caption(const ChartFigures& figures) {
    std::string text;
    if (figures.monthly) {
        text += "There are ";
        text += groupedNumber(figures.chartedRounds);
        text +=
            " rounds, too many to draw one by one: each dot is a player&#39;s average "
            "for a month, and the line the average of the ";
        text += std::to_string(movingAverageMonths);
        text += " months up to it.";
    } else {
        text +=
            "Each dot is one round, on the day it was added to the archive; the line is "
            "the average of the player&#39;s last ";
        text += std::to_string(movingAverageRounds);
        text += " rounds (of fewer at the start).";
    }
    text += " The dashed line is the course par, ";
    text += std::to_string(figures.parCard.total);
    text += '.';
    if (figures.undatedRounds > 0) {
        text += ' ';
        text += roundsText(figures.undatedRounds);
        text += figures.undatedRounds == 1 ? " has" : " have";
        text += " a date that is not on the calendar and";
        text += figures.undatedRounds == 1 ? " is" : " are";
        text += " not drawn here; every other chart counts ";
        text += figures.undatedRounds == 1 ? "it." : "them.";
    }
    return text;
}

void appendChart(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    std::vector<std::vector<ScoringMark>> marks;
    const std::vector<std::string> names = chartedNames(figures);
    double low = figures.parCard.total;
    double high = figures.parCard.total;
    for (const PlayerFigures* player : players) {
        marks.push_back(figures.monthly ? monthMarks(*player) : roundMarks(*player));
        for (const ScoringMark& mark : marks.back()) {
            low = std::min({low, mark.value, mark.trend});
            high = std::max({high, mark.value, mark.trend});
        }
    }

    beginChart(page, "scoring-chart", chartHeight, "Scoring over time",
               description(figures, names));
    std::vector<LegendEntry> legend;
    for (std::size_t i = 0; i < players.size(); ++i) {
        legend.push_back({LegendMark::line, colourText(playerColours[i]), names[i]});
    }
    legend.push_back({LegendMark::dashedLine, {}, "Par " + std::to_string(figures.parCard.total)});
    appendLegend(page, plotLeft, 18, legend);

    const YearTicks years = yearTicks(figures.firstDate.year, figures.lastDate.year, 10);
    const LinearScale x{
        static_cast<double>(yearStart(years.first)),
        static_cast<double>(yearStart(years.first + years.step * (years.count - 1))), plotLeft,
        plotRight};
    const Ticks strokes = roundTicks(low, high, 8);
    const LinearScale y{strokes.first, tickValue(strokes, strokes.count - 1), plotBottom, plotTop};

    appendPlotFrame(page, plotLeft, plotTop, plotRight - plotLeft, plotBottom - plotTop);
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(strokes.count));
    for (int i = 0; i < strokes.count; ++i) {
        labels.push_back(std::to_string(static_cast<int>(tickValue(strokes, i))));
    }
    appendYAxis(page, y, strokes, labels, plotLeft, plotRight);
    for (int i = 0; i < years.count; ++i) {
        std::int32_t year = years.first + years.step * i;
        double at = scaled(x, yearStart(year));
        appendLine(page, at, plotTop, at, plotBottom + 4, "grid");
        appendSvgText(page, at, plotBottom + 18, "tick", "middle", std::to_string(year));
    }
    appendYAxisTitle(page, 16, (plotTop + plotBottom) / 2, "Round total (strokes)");
    appendXAxisTitle(page, (plotLeft + plotRight) / 2, plotBottom + 40,
                     figures.monthly ? "Month" : "Day the round was added");

    double parY = scaled(y, figures.parCard.total);
    appendLine(page, plotLeft, parY, plotRight, parY, "par-line");
    appendSvgText(page, plotRight - 4, parY - 4, "par-label", "end",
                  "Par " + std::to_string(figures.parCard.total));

    for (std::size_t i = 0; i < players.size(); ++i) {
        page += "<g class=\"";
        page += figures.monthly ? "months" : "rounds";
        page += "\" fill=\"";
        page += colourText(playerColours[i]);
        page += "\">\n";
        for (const ScoringMark& mark : marks[i]) {
            page += "<circle class=\"";
            page += figures.monthly ? "month" : "round";
            page += "\" cx=\"";
            appendCoordinate(page, scaled(x, mark.day));
            page += "\" cy=\"";
            appendCoordinate(page, scaled(y, mark.value));
            page += "\" r=\"2.6\"><title>";
            page += mark.tooltip;
            page += "</title></circle>\n";
        }
        page += "</g>\n";
    }
    // The lines over every player's points, each on a white halo.
    for (std::size_t i = 0; i < players.size(); ++i) {
        if (marks[i].size() > 1) {
            appendPolyline(page, marks[i], x, y, "halo", {});
            appendPolyline(page, marks[i], x, y, "trend", colourText(playerColours[i]));
        }
    }
    endChart(page);
}

// The best or worst total of a player, from the newest entry of CARDBOOK's tie list.
std::string tieListValue(const RoundList& list) {
    if (list.entries.empty() || isPlaceholder(list.entries.back())) {
        return "-";
    }
    return std::to_string(list.entries.back().value);
}

void appendTable(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    std::map<std::int32_t, std::vector<TotalsCell>> years;
    for (std::size_t i = 0; i < players.size(); ++i) {
        for (const auto& [key, cell] : players[i]->months) {
            std::vector<TotalsCell>& row = years[key / 12];
            row.resize(players.size());
            row[i].sum += cell.sum;
            row[i].count += cell.count;
        }
    }

    beginFigureTable(page, "scoring-table", "Average total of each year (rounds in brackets)");
    std::vector<std::string> headings = {"Year"};
    for (std::size_t i = 0; i < players.size(); ++i) {
        headings.push_back(playerKey(i, gameText(players[i]->name)));
    }
    appendHeadingRow(page, headings);
    for (auto& [year, row] : years) {
        row.resize(players.size());
        std::vector<std::string> cells;
        for (const TotalsCell& cell : row) {
            cells.push_back(averageAndCountText(cell.sum, cell.count));
        }
        appendFigureRow(page, std::to_string(year), cells);
    }
    if (figures.undatedRounds > 0) {
        std::vector<std::string> cells;
        for (const PlayerFigures* player : players) {
            std::string cell = "-";
            if (player->undatedRounds > 0) {
                cell = "(";
                cell += groupedNumber(player->undatedRounds);
                cell += ')';
            }
            cells.push_back(cell);
        }
        appendFigureRow(page, "Not on the calendar", cells);
    }
    std::vector<std::string> all;
    std::vector<std::string> best;
    std::vector<std::string> worst;
    for (const PlayerFigures* player : players) {
        const StatsTotals& totals = player->totals;
        all.push_back(averageAndCountText(totals.scoreSums.total, totals.roundsCount));
        best.push_back(tieListValue(totals.bestTotal));
        worst.push_back(tieListValue(totals.worstTotal));
    }
    appendFigureRow(page, "All rounds", all);
    appendFigureRow(page, "Best round", best);
    appendFigureRow(page, "Worst round", worst);
    endFigureTable(page);
}

}  // namespace

void appendScoringSection(std::string& page, const ChartFigures& figures) {
    beginSection(page, "scoring", "Scoring over time");
    if (figures.anyDated) {
        beginFigure(page);
        appendChart(page, figures);
        endFigure(page, caption(figures));
    } else {
        page += "<p>No round has a date on the calendar, so none can be placed in time.</p>\n";
    }
    appendTable(page, figures);
    endSection(page);
}
