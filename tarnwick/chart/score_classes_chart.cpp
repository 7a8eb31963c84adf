// The score-class chart and its table.
#include "tarnwick/chart/score_classes_chart.h"

#include <vector>

#include "common/number_text.h"
#include "tarnwick/chart/chart_svg.h"
#include "tarnwick/chart/figure_table.h"
#include "tarnwick/chart/page_text.h"

namespace {

// The chart is drawn for a wide screen and, narrower bars closer together, for a phone.
struct ClassesLayout {
    ChartDrawing drawing;
    // The right edge of the bars in the drawing's own units. It stays a little inside the
    // drawing's width: 352 of 360 for the phone.
    double plotRight = 0;
    // Must stay below the room each hole gets, (plotRight - plotLeft) / holeCount, or neighbouring
    // bars overlap.
    double barWidth = 0;
};
// With 18 holes each gets (708 - 62) / 18, about 35.9 units, so a bar of 24 leaves about 12
// between bars.
constexpr ClassesLayout wideLayout{
    {ChartFit::wideScreen, "score-classes-chart", chartWidth}, 708, 24};
// Here a hole gets (352 - 62) / 18, about 16.1 units, for a bar of 11. The id differs from the
// wide drawing's because both stand in the same page.
constexpr ClassesLayout narrowLayout{
    {ChartFit::narrowScreen, "score-classes-chart-narrow", 360}, 352, 11};
// Shared by both layouts: the room to its left holds the per cent labels, which end at plotLeft -
// 6, and the axis title at 14.
constexpr double plotLeft = 62;
constexpr double legendHeight = 30;
constexpr double nameHeight = 18;
constexpr double barsHeight = 60;
constexpr double numbersHeight = 16;
constexpr double stripGap = 8;
// 18 + 60 + 16 + 8 = 102 units from the top of one strip to the top of the next.
constexpr double stripHeight = nameHeight + barsHeight + numbersHeight + stripGap;
constexpr double bottomHeight = 22;

// The name is the game's single-byte text and goes through gameText, while the rest is our own and
// goes through escaped; joined before escaping, one of the two would be read in the wrong
// encoding. Called only for a class with a count, so the player has rounds to divide by.
PageText classTooltip(const PlayerFigures& player, int hole, int scoreClass, std::int64_t count) {
    std::string text = ", hole ";
    text += std::to_string(hole);
    text += ": ";
    text += chartClassNames[scoreClass];
    text += ' ';
    text += groupedNumber(static_cast<std::uint64_t>(count));
    text += " of ";
    text += roundsText(player.totals.roundsCount);
    text += " (";
    // Multiplying by 100 first lets averageText round the exact quotient: 12 of 66 rounds is 1200
    // / 66, written "18.2".
    text += averageText(count * 100, player.totals.roundsCount, 1);
    text += " %)";
    return gameText(player.name) + escaped(text);
}

// Draws one player's strip downwards from top: the name line, the grid with its per cent labels,
// then a hole number and a stacked bar for each hole.
void appendStrip(std::string& page, const PlayerFigures& player, double top,
                 const ClassesLayout& layout) {
    const double plotRight = layout.plotRight;
    const double barWidth = layout.barWidth;
    beginGroup(page, "strip");
    appendRect(page, plotLeft, top + 3, 12, 12, playerColourText(player), "swatch");
    appendSvgText(page, plotLeft + 17, top + 13, "strip-label", "start",
                  textSpan("strip-name", gameText(player.name)) + escaped(" ") +
                      escaped(roundsText(player.totals.roundsCount)));

    const double barsTop = top + nameHeight;
    const double barsBottom = barsTop + barsHeight;
    for (int percent : {0, 50, 100}) {
        // SVG's y grows downwards, so shares are taken off the bottom edge: 50 % lies 30 units
        // above it.
        double at = barsBottom - barsHeight * percent / 100;
        beginGroup(page, "y-tick");
        appendLine(page, plotLeft, at, plotRight, at, "grid");
        appendSvgText(page, plotLeft - 6, at + 4, "tick", "end",
                      escaped(std::to_string(percent) + " %"));
        endGroup(page);
    }
    const double groupWidth = (plotRight - plotLeft) / holeCount;
    const auto rounds = static_cast<double>(player.totals.roundsCount);
    for (int h = 1; h <= holeCount; ++h) {
        // Holes count from 1, so hole h is centred h - 0.5 groups from the left edge: hole 1 half
        // a group in, at about 79.9 in the wide layout.
        const double centre = plotLeft + groupWidth * (h - 0.5);
        appendSvgText(page, centre, barsBottom + 12, "hole-number", "middle",
                      escaped(std::to_string(h)));
        // The test comes after the hole number is written, so a player without rounds still gets a
        // labelled, empty strip, and nothing below divides by zero.
        if (rounds == 0) {
            continue;
        }
        // Worst at the bottom, best at the top; each segment ends where the next starts.
        std::array<std::int64_t, chartClassCount> counts = chartClassCounts(player, h);
        // The rounds already stacked under the next segment. With 10 rounds, 2 in the worst class
        // and 3 in the one above, the first segment rises from 0 to 12 units and the second from
        // 12 to 30. Both edges come from this whole number, so no rounding gap opens between
        // segments.
        std::int64_t below = 0;
        for (int c = chartClassCount - 1; c >= 0; --c) {
            // A class without rounds gets no rectangle, which would have no height, and no
            // tooltip.
            if (counts[c] == 0) {
                continue;
            }
            double segmentBottom = barsBottom - barsHeight * static_cast<double>(below) / rounds;
            below += counts[c];
            double segmentTop = barsBottom - barsHeight * static_cast<double>(below) / rounds;
            appendRect(page, centre - barWidth / 2, segmentTop, barWidth,
                       segmentBottom - segmentTop, colourText(chartClassColours[c]), "segment",
                       classTooltip(player, h, c, counts[c]));
        }
    }
    endGroup(page);
}

void appendChart(std::string& page, const ChartFigures& figures, const ClassesLayout& layout) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    const double plotRight = layout.plotRight;
    const PageText description =
        escaped("For each of the 18 holes, how the rounds of ") +
        joinedTexts(chartedNames(figures)) +
        escaped(
            " ended on it: eagles or better, birdies, pars, bogeys, and double bogeys or "
            "worse, as shares of the player's rounds.");
    // The legend is built before the chart is begun because the rows it needs decide how far down
    // the strips start, and so the height beginChart is given.
    std::vector<LegendEntry> legend;
    legend.reserve(chartClassCount);
    for (int c = 0; c < chartClassCount; ++c) {
        legend.push_back(
            {LegendMark::swatch, colourText(chartClassColours[c]), escaped(chartClassNames[c])});
    }
    // legendExtraHeight depends on the plot's width, so the narrow drawing may need more room here
    // than the wide one. With two players and no extra, the height is 30 + 2 * 102 + 22 = 256.
    const double stripsTop = legendHeight + legendExtraHeight(legend, plotRight - plotLeft);
    const double height =
        stripsTop + stripHeight * static_cast<double>(players.size()) + bottomHeight;
    beginChart(page, layout.drawing.id, height, escaped("Score classes per hole"), description,
               layout.drawing.fit, layout.drawing.width);
    appendLegend(page, plotLeft, 18, legend, plotRight - plotLeft);
    // Each strip's height includes the gap after it; the last gap is taken off so that the frame
    // ends with the last strip.
    appendPlotFrame(page, plotLeft, stripsTop, plotRight - plotLeft,
                    stripHeight * static_cast<double>(players.size()) - stripGap);
    for (std::size_t i = 0; i < players.size(); ++i) {
        appendStrip(page, *players[i], stripsTop + stripHeight * static_cast<double>(i), layout);
    }
    appendYAxisTitle(page, 14, stripsTop + stripHeight * static_cast<double>(players.size()) / 2,
                     escaped("Share of the rounds"));
    appendXAxisTitle(page, (plotLeft + plotRight) / 2, height - 6, escaped("Hole"));
    endChart(page);
}

// Each player gets a heading row across the table, as wide as all the headings, then one row for
// each class with a cell for each hole.
void appendTable(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    beginFigureTable(page, "score-classes-table",
                     escaped("Per cent of each player's rounds in each class on each hole"));
    std::vector<PageText> headings = {escaped("Hole")};
    for (int h = 1; h <= holeCount; ++h) {
        headings.push_back(escaped(std::to_string(h)));
    }
    const ColumnLabels labels = appendHeadingRow(page, headings);
    for (const PlayerFigures* playerFigures : players) {
        const PlayerFigures& player = *playerFigures;
        appendGroupRow(page,
                       playerKey(player) + escaped(", " + roundsText(player.totals.roundsCount)),
                       headings.size());
        for (int c = 0; c < chartClassCount; ++c) {
            std::vector<std::string> cells;
            for (int h = 1; h <= holeCount; ++h) {
                // A zero count is written as a bare "0"; averageText would give "0.0", or "-" for
                // a player without rounds.
                std::int64_t count = chartClassCounts(player, h)[c];
                cells.push_back(
                    count == 0 ? "0" : averageText(count * 100, player.totals.roundsCount, 1));
            }
            appendFigureRow(page, escaped(chartClassNames[c]), figureCells(cells), labels);
        }
    }
    endFigureTable(page);
}

}  // namespace

// The far-under-par rounds are moved from the game's "others" to the first class: with others at 5
// and 1 of them far under par, 1 goes to the first class and 4 stay in the last. What is added in
// one place is taken off in the other, so the sum of the classes is unchanged. The order has to
// match chartClassNames and chartClassColours, which are read with the same position. Hole numbers
// index the counters directly, starting at 1.
std::array<std::int64_t, chartClassCount> chartClassCounts(const PlayerFigures& player, int hole) {
    const StatsTotals& totals = player.totals;
    const std::int64_t farUnder = player.farUnderPar[hole];
    return {totals.doubleEagles[hole] + totals.eagles[hole] + farUnder, totals.birdies[hole],
            totals.pars[hole], totals.bogeys[hole],
            totals.doubleBogeys[hole] + totals.tripleBogeys[hole] + totals.others[hole] - farUnder};
}

void appendScoreClassesSection(std::string& page, const ChartFigures& figures) {
    beginSection(page, "score-classes", escaped("Score classes per hole"));
    // Both drawings stand in one figure, so they share the caption, and the table follows once for
    // both.
    beginFigure(page);
    appendChart(page, figures, wideLayout);
    appendChart(page, figures, narrowLayout);
    endFigure(page, escaped("Each bar is all of a player's rounds on the hole, split by how the "
                            "hole ended: the taller the brown part, the more often the hole went "
                            "over par."));
    appendTable(page, figures);
    endSection(page);
}
