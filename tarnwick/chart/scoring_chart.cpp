// The scoring chart and its table of years.
#include "tarnwick/chart/scoring_chart.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "common/number_text.h"
#include "tarnwick/chart/chart_axes.h"
#include "tarnwick/chart/chart_style.h"
#include "tarnwick/chart/chart_svg.h"
#include "tarnwick/chart/figure_table.h"
#include "tarnwick/chart/page_text.h"

namespace {

// The height with a legend that needs no extra room; appendChart adds what a longer one takes.
constexpr double chartHeight = 336;
// The 66 units between this and chartHeight hold the time axis and its labels.
constexpr double plotBottom = 270;
constexpr double dotRadius = 2.6;
// Twice the dot's radius, so that the ring stands clear of the round it marks.
constexpr double ringRadius = 5.2;

// One drawn mark: a round, or a month's average; and the moving average at it.
struct ScoringMark {
    // A day number, as axisX takes it: the round's own day, or the middle of the period.
    std::int32_t day = 0;
    double value = 0;
    // In strokes like value, not yet a coordinate; the scale is known only once all marks are
    // made.
    double trend = 0;
    PageText tooltip;
    bool famed = false;  // a Hall of Fame round, or a month with one
};

// Sorts a copy, so the figures stay as they were. The sort is stable so that rounds of the same
// day keep the order they had: the moving average at each of them depends on which came first.
std::vector<RoundPoint> pointsByDate(const PlayerFigures& player) {
    std::vector<RoundPoint> points = player.points;
    std::stable_sort(points.begin(), points.end(), [](const RoundPoint& a, const RoundPoint& b) {
        return dateOrder(a.date) < dateOrder(b.date);
    });
    return points;
}

// Keeps a running sum of the latest rounds instead of adding up the window for each one. With a
// window of 3 and totals of 80, 82, 78 and 85 the trend is 80, 81, 80 and 81.67: at the fourth
// round the 80 leaves the sum as the 85 comes in.
std::vector<ScoringMark> roundMarks(const PlayerFigures& player) {
    std::vector<RoundPoint> points = pointsByDate(player);
    std::vector<ScoringMark> marks;
    std::int64_t windowSum = 0;
    for (std::size_t i = 0; i < points.size(); ++i) {
        windowSum += points[i].total;
        if (i >= movingAverageRounds) {
            windowSum -= points[i - movingAverageRounds].total;
        }
        // Until the window is full the sum holds only i + 1 rounds, so that is the divisor; it is
        // at least 1.
        std::size_t window = std::min(i + 1, movingAverageRounds);
        std::string tooltip =
            ", " + dateInWords(points[i].date) + ": " + std::to_string(points[i].total);
        // A fame text that is not empty is what makes a round famed: it is added to the tooltip
        // here and sets the mark's flag below.
        if (!points[i].fame.empty()) {
            tooltip += ". Hall of Fame: " + points[i].fame;
        }
        marks.push_back({dayNumber(points[i].date), static_cast<double>(points[i].total),
                         static_cast<double>(windowSum) / static_cast<double>(window),
                         gameText(player.name) + escaped(tooltip), !points[i].fame.empty()});
    }
    return marks;
}

// The months a mark of the monthly chart stands for: one, or, where the players' months
// are more than a page can hold with their tooltips, a quarter or a year.
int monthsPerMark(const ChartFigures& figures) {
    // Counts the months with rounds over all charted players together, since they share one chart.
    // If mostMonthMarks were 100, then 100 months would be drawn singly, 101 to 300 as quarters
    // and more as years.
    std::size_t months = 0;
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        months += player->months.size();
    }
    return months <= mostMonthMarks ? 1 : months <= 3 * mostMonthMarks ? 3 : 12;
}

// Takes only what monthsPerMark returns, so whatever is not 1 or 3 is a year.
std::string periodName(int months) {
    return months == 1 ? "month" : months == 3 ? "quarter" : "year";
}

// "July 1993", "July to September 1993", "1993".
std::string periodInWords(std::int32_t firstMonth, int months) {
    // A month's key is twelve times the year plus the month counted from 0, so dividing by 12
    // gives the year: July 1993 is 1993 * 12 + 6 = 23922.
    if (months == 12) {
        return std::to_string(firstMonth / 12);
    }
    std::string first = monthInWords(firstMonth);
    if (months == 1) {
        return first;
    }
    // Cuts the year off the first month's words at the last space, "July 1993" to "July", as the
    // second month brings it. A quarter starts at a multiple of 3 and so never runs into the next
    // year.
    return first.substr(0, first.rfind(' ')) + " to " + monthInWords(firstMonth + months - 1);
}

// Gathers the player's months, in order of their keys, into periods and makes one mark for each
// period that has rounds. The outer loop has no step of its own: the inner one moves month on to
// the first month of a later period.
std::vector<ScoringMark> monthMarks(const PlayerFigures& player, int months) {
    std::vector<ScoringMark> marks;
    for (auto month = player.months.begin(); month != player.months.end();) {
        // Rounds the key down to the start of its period: with quarters, August 1993 is 23923, the
        // remainder is 1 and the period starts at 23922, July. Since 1, 3 and 12 all divide 12,
        // periods keep to the calendar year.
        const std::int32_t first = month->first - month->first % months;
        TotalsCell cell;
        std::uint32_t famed = 0;
        // The month that opened the period always passes this test the first time, so each turn of
        // the outer loop moves forward and std::prev below has a month to return to.
        for (; month != player.months.end() && month->first < first + months; ++month) {
            cell.sum += month->second.sum;
            cell.count += month->second.count;
            // Looked up with find because not every month has an entry in famedMonths; one without
            // adds nothing.
            auto famedMonth = player.famedMonths.find(month->first);
            famed += famedMonth != player.famedMonths.end() ? famedMonth->second : 0;
        }
        // The last month of the period that has rounds, which can be earlier than the period's
        // end: a quarter with rounds only in July and August gives August.
        const std::int32_t last = std::prev(month)->first;
        // The moving average of the twelve months up to the period's last.
        TotalsCell window;
        // lower_bound finds the first month with rounds in the window even when the window's own
        // first month has none. The loop stops before month, so the window takes in the whole
        // period just gathered and nothing after it.
        for (auto earlier = player.months.lower_bound(last - movingAverageMonths + 1);
             earlier != month; ++earlier) {
            window.sum += earlier->second.sum;
            window.count += earlier->second.count;
        }
        std::string tooltip = ", " + periodInWords(first, months) + ": " +
                              averageText(cell.sum, cell.count, 1) + " over " +
                              roundsText(static_cast<std::uint64_t>(cell.count));
        if (famed > 0) {
            tooltip += "; " + roundsText(famed) + " in the Hall of Fame";
        }
        // Sums are divided by counts, so each round weighs the same: 2 rounds totalling 160 and 8
        // totalling 600 average 76, not the 77.5 that lies between the averages of 80 and 75.
        marks.push_back({periodMarkDay(first, months),
                         static_cast<double>(cell.sum) / static_cast<double>(cell.count),
                         static_cast<double>(window.sum) / static_cast<double>(window.count),
                         gameText(player.name) + escaped(tooltip), famed > 0});
    }
    return marks;
}

// The moving average as a line.
void appendTrend(std::string& page, const std::vector<ScoringMark>& marks, const TimeAxis& x,
                 const LinearScale& y, std::string_view lineClass, std::string_view colour) {
    // Only the height is scaled here; the day goes on as it is, because appendTimeLine places it
    // with the axis.
    std::vector<TimePoint> line;
    line.reserve(marks.size());
    for (const ScoringMark& mark : marks) {
        line.push_back({mark.day, scaled(y, mark.trend)});
    }
    appendTimeLine(page, x, lineClass, colour, line);
}

// The text starts with a space because the names are put in front of it. They are already PageText
// and are joined after the rest is escaped, so that they are not escaped twice.
PageText description(const ChartFigures& figures, const std::vector<PageText>& names) {
    std::string text =
        " from " + dateInWords(figures.firstDate) + " to " + dateInWords(figures.lastDate);
    if (figures.monthly) {
        // Asks monthsPerMark again, as the marks and the caption do, so that the word here agrees
        // with what is drawn.
        text += ", as each player's average of each " + periodName(monthsPerMark(figures)) +
                ", with the average of the " + std::to_string(movingAverageMonths) +
                " months up to it as a line";
    } else {
        text += ", each round a point, with the average of each player's last " +
                std::to_string(movingAverageRounds) + " rounds as a line";
    }
    text += "; rounds that entered a Hall of Fame club are ringed, and the course par of " +
            std::to_string(figures.parCard.total) + " is a dashed line.";
    return escaped("Round totals of ") + joinedTexts(names) + escaped(text);
}

// The two branches have to say what monthMarks and roundMarks do; a change to how either averages
// or rings its marks needs its words changed here.
PageText caption(const ChartFigures& figures) {
    std::string text;
    if (figures.monthly) {
        const std::string period = periodName(monthsPerMark(figures));
        text += "There are " + groupedNumber(figures.chartedRounds) +
                " rounds, too many to draw one by one: each dot is a player's average for a " +
                period + ", and the line the average of the " +
                std::to_string(movingAverageMonths) + " months up to it. A ring marks a " + period +
                " with a round in the Hall of Fame.";
    } else {
        text +=
            "Each dot is one round, on the day it was added to the archive; the line is "
            "the average of the player's last " +
            std::to_string(movingAverageRounds) +
            " rounds (of fewer at the start). A ring marks a round that entered one of "
            "the Hall of Fame clubs of CARDBOOK's report; its tooltip names the club.";
    }
    text += " The dashed line is the course par, " + std::to_string(figures.parCard.total) +
            ". A long stretch without rounds is cut out of the time axis and shown as a "
            "shaded break.";
    // The verb and the pronoun follow the count: "1 round has ... and is not drawn here", "2
    // rounds have ... and are not drawn here".
    if (figures.undatedRounds > 0) {
        text += ' ';
        text += roundsText(figures.undatedRounds);
        text += figures.undatedRounds == 1 ? " has" : " have";
        text += " a date that is not on the calendar and";
        text += figures.undatedRounds == 1 ? " is" : " are";
        text += " not drawn here; every other chart counts ";
        text += figures.undatedRounds == 1 ? "it." : "them.";
    }
    return escaped(text);
}

// All marks are made before anything is drawn, because the stroke scale needs their lowest and
// highest values and the legend has to know whether any of them is famed. After that the order of
// the calls is the order of painting: what is written later lies on top.
void appendChart(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    std::vector<std::vector<ScoringMark>> marks;
    const std::vector<PageText> names = chartedNames(figures);
    const int months = monthsPerMark(figures);
    // The range starts at the par, so the par line falls within the scale even when every round is
    // above or below it.
    double low = figures.parCard.total;
    double high = figures.parCard.total;
    bool anyFamed = false;
    for (const PlayerFigures* player : players) {
        marks.push_back(figures.monthly ? monthMarks(*player, months) : roundMarks(*player));
        for (const ScoringMark& mark : marks.back()) {
            low = std::min({low, mark.value, mark.trend});
            high = std::max({high, mark.value, mark.trend});
            anyFamed = anyFamed || mark.famed;
        }
    }

    std::vector<LegendEntry> legend;
    for (std::size_t i = 0; i < players.size(); ++i) {
        legend.push_back({LegendMark::line, playerColourText(*players[i]), names[i]});
    }
    legend.push_back(
        {LegendMark::dashedLine, {}, escaped("Par " + std::to_string(figures.parCard.total))});
    // The ring is explained only when at least one is drawn.
    if (anyFamed) {
        legend.push_back({LegendMark::ring, {}, escaped("Hall of Fame")});
    }
    const double legendWidth = timePlotRight - timePlotLeft;
    // A legend that needs more room makes the chart taller by this much, and the group opened
    // below moves everything under the legend down by the same amount. The plot's constants
    // therefore hold for a legend of any length.
    const double extra = legendExtraHeight(legend, legendWidth);
    beginChart(page, "scoring-chart", chartHeight + extra, escaped("Scoring over time"),
               description(figures, names));
    appendLegend(page, timePlotLeft, 18, legend, legendWidth);
    beginShiftedGroup(page, extra);

    const TimeAxis x = scoringTimeAxis(figures);
    const Ticks strokes = roundTicks(low, high, 10, 1);
    // The scale runs from the first tick to the last, not from low to high, so the top and bottom
    // of the plot fall on ticks. The fewest strokes are at plotBottom, and better rounds lie
    // lower.
    const LinearScale y{strokes.first, tickValue(strokes, strokes.count - 1), plotBottom,
                        timePlotTop};

    appendPlotFrame(page, timePlotLeft, timePlotTop, timePlotRight - timePlotLeft,
                    plotBottom - timePlotTop);
    std::vector<std::string> labels;
    labels.reserve(static_cast<std::size_t>(strokes.count));
    for (int i = 0; i < strokes.count; ++i) {
        // Labels are whole strokes, rounded with lround so that a tick a hair below a whole number
        // does not lose one.
        labels.push_back(std::to_string(std::lround(tickValue(strokes, i))));
    }
    appendYAxis(page, y, strokes, labels, timePlotLeft, timePlotRight);
    appendTimeAxisWithTitles(page, x, plotBottom, figures.monthly,
                             escaped("Round total (strokes)"));

    for (std::size_t i = 0; i < players.size(); ++i) {
        // The player's colour is set once on the group, which keeps it out of the many circles.
        beginGroup(page, figures.monthly ? "months" : "rounds", playerColourText(*players[i]));
        for (const ScoringMark& mark : marks[i]) {
            appendCircle(page, axisX(x, mark.day), scaled(y, mark.value), dotRadius,
                         figures.monthly ? "month" : "round", {}, mark.tooltip);
        }
        endGroup(page);
    }
    // The lines over every player's points, each on a white halo.
    for (std::size_t i = 0; i < players.size(); ++i) {
        // The halo is drawn just before its own line. Where two players' lines cross, the later
        // player's halo covers the earlier line, so it is plain which one is on top.
        appendTrend(page, marks[i], x, y, "halo", {});
        appendTrend(page, marks[i], x, y, "trend", playerColourText(*players[i]));
    }
    // The Hall of Fame over the lines, and the par over everything, so that a dense chart
    // hides neither. A ring lets the pointer through to its round, whose tooltip names
    // the club.
    for (const std::vector<ScoringMark>& playerMarks : marks) {
        // The positions are worked out exactly as for the dots, so each ring is centred on its
        // own. It gets no tooltip, since the dot below carries it.
        for (const ScoringMark& mark : playerMarks) {
            if (mark.famed) {
                appendCircle(page, axisX(x, mark.day), scaled(y, mark.value), ringRadius, "fame",
                             {});
            }
        }
    }
    double parY = scaled(y, figures.parCard.total);
    appendLine(page, timePlotLeft, parY, timePlotRight, parY, "par-line");
    // Beside the plot, where no round lies under it.
    appendSvgText(page, timePlotRight + 4, parY + 4, "par-label", "start",
                  escaped("Par " + std::to_string(figures.parCard.total)));
    // Closes the shifted group opened after the legend; it has to end before the chart does.
    endGroup(page);
    endChart(page);
}

// The best or worst total of a player, from the newest entry of CARDBOOK's tie list.
std::string tieListValue(const RoundList& list) {
    // The list may be empty or end in a placeholder entry, whose value is no round's total; both
    // give "-". The test for empty comes first because back() needs an entry.
    if (list.entries.empty() || isPlaceholder(list.entries.back())) {
        return "-";
    }
    return std::to_string(list.entries.back().value);
}

void appendTable(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    // Keyed by year in an ordered map, so the rows come out from the oldest year to the newest,
    // and a year in which no charted player has rounds gets no row.
    std::map<std::int32_t, std::vector<TotalsCell>> years;
    for (std::size_t i = 0; i < players.size(); ++i) {
        for (const auto& [key, cell] : players[i]->months) {
            std::vector<TotalsCell>& row = years[key / 12];
            // A row gets a cell for each player as soon as any player has rounds in that year. The
            // cells nobody fills keep a count of 0, which averageAndCountText writes as "-".
            row.resize(players.size());
            // Sums and counts are added, not monthly averages, so the year's average is rounded
            // only once, from the exact totals.
            row[i].sum += cell.sum;
            row[i].count += cell.count;
        }
    }

    beginFigureTable(page, "scoring-table",
                     escaped("Average total of each year (rounds in brackets)"));
    std::vector<PageText> headings = {escaped("Year")};
    for (const PlayerFigures* player : players) {
        headings.push_back(playerKey(*player));
    }
    const ColumnLabels labels = appendHeadingRow(page, headings);
    for (auto& [year, row] : years) {
        row.resize(players.size());
        std::vector<std::string> cells;
        for (const TotalsCell& cell : row) {
            cells.push_back(averageAndCountText(cell.sum, cell.count));
        }
        appendFigureRow(page, escaped(std::to_string(year)), figureCells(cells), labels);
    }
    // These rounds belong to no year, so they get a row of their own with just their number in
    // brackets, such as "(3)", and "-" for a player who has none.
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
        appendFigureRow(page, escaped("Not on the calendar"), figureCells(cells), labels);
    }
    std::vector<std::string> all;
    std::vector<std::string> best;
    std::vector<std::string> worst;
    for (const PlayerFigures* player : players) {
        const StatsTotals& totals = player->totals;
        // Taken from the player's totals and not added up from the year rows above.
        all.push_back(averageAndCountText(totals.scoreSums.total, totals.roundsCount));
        best.push_back(tieListValue(totals.bestTotal));
        worst.push_back(tieListValue(totals.worstTotal));
    }
    appendFigureRow(page, escaped("All rounds"), figureCells(all), labels);
    appendFigureRow(page, escaped("Best round"), figureCells(best), labels);
    appendFigureRow(page, escaped("Worst round"), figureCells(worst), labels);
    endFigureTable(page);
}

}  // namespace

void appendScoringSection(std::string& page, const ChartFigures& figures) {
    beginSection(page, "scoring", escaped("Scoring over time"));
    // Without a single dated round there is nothing to place on a time axis, so a sentence stands
    // in for the chart. The table is written either way, as it also shows the totals over all
    // rounds.
    if (figures.anyDated) {
        beginFigure(page);
        appendChart(page, figures);
        endFigure(page, caption(figures));
    } else {
        appendBlock(page, "p", {},
                    escaped("No round has a date on the calendar, so none can be placed in time."));
    }
    appendTable(page, figures);
    endSection(page);
}

// The 15th stands for the whole month, so that a month's average is drawn near its middle and not
// at its first day.
std::int32_t monthMarkDay(std::int32_t monthKey) {
    RoundDate middle = monthOfKey(monthKey);
    middle.day = 15;
    return dayNumber(middle);
}

// Halfway between the middles of the first and last month. July to September runs from 15 July to
// 15 September, 62 days, so the mark falls 31 days on, on 15 August. For a single month both ends
// are the same day and the result is that day.
std::int32_t periodMarkDay(std::int32_t firstMonth, int months) {
    return (monthMarkDay(firstMonth) + monthMarkDay(firstMonth + months - 1)) / 2;
}

// One axis for all charted players, so that their marks can be compared by day. The days are
// gathered player by player, neither sorted nor freed of duplicates, and handed to timeAxis like
// that. In the monthly chart each month with rounds gives its own day, even where a mark stands
// for a quarter or a year.
TimeAxis scoringTimeAxis(const ChartFigures& figures) {
    std::vector<std::int32_t> days;
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        if (figures.monthly) {
            for (const auto& month : player->months) {
                days.push_back(monthMarkDay(month.first));
            }
        } else {
            for (const RoundPoint& point : player->points) {
                days.push_back(dayNumber(point.date));
            }
        }
    }
    return timeAxis(std::move(days), timePlotLeft, timePlotRight);
}
