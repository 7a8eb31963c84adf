// The holes chart and its table.
#include "tarnwick/chart/holes_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tarnwick/chart/chart_axes.h"
#include "tarnwick/chart/chart_style.h"
#include "tarnwick/chart/chart_svg.h"
#include "tarnwick/chart/figure_table.h"
#include "tarnwick/chart/page_text.h"

namespace {

// The chart is drawn for a wide screen, the 18 holes in one row, and for a phone, the
// front nine over the back nine.
struct HolesLayout {
    // The id, fit and width for beginChart. The ids differ because both drawings stand on the same
    // page.
    ChartDrawing drawing;
    double plotLeft = 0;
    double plotRight = 0;
    // The height of one row's plot, not of the whole drawing, which also depends on the number of
    // rows and the legend.
    double plotHeight = 0;
    // Must divide the 18 holes evenly, since the number of rows comes from an integer division: 9
    // gives two rows, but 12 would give one and leave six holes undrawn.
    int holesPerRow = holeCount;
};
// One row: 34 + (202 + 40) + 24 makes the drawing 300 high before any extra for the legend, and
// each hole gets 652 / 18, about 36.2, of the width.
constexpr HolesLayout wideLayout{
    {ChartFit::wideScreen, "holes-chart", chartWidth}, 56, 708, 202, holeCount};
// Two rows: 34 + 2 * (150 + 40) + 24 makes 438 before any extra for the legend, and each hole gets
// 292 / 9, about 32.4.
constexpr HolesLayout narrowLayout{
    {ChartFit::narrowScreen, "holes-chart-narrow", 360}, 60, 352, 150, 9};
// Leaves room over the first plot for the legend, which is placed at 18.
constexpr double plotTop = 34;
// Under each row of holes: their numbers and pars; under the last, the axis title.
constexpr double holeLabelsHeight = 40;
constexpr double bottomHeight = 24;
// Kept free on both sides of a hole's bars, so that the bars of neighbouring holes don't touch.
constexpr double groupPadding = 5;
constexpr double widestBar = 12;
constexpr int hardestCount = 3;
constexpr int frontNineHoles = 9;

// A hole's strokes over par summed over the player's rounds: the numerator of its
// average over par.
std::int64_t overParSum(const PlayerFigures& player, const HoleCard& pars, int hole) {
    // The casts come before the product so that it is worked in 64 bits. With 45 strokes in 10
    // rounds on a par 4 the sum is 45 - 40 = 5, and a hole played under par gives a negative sum.
    return static_cast<std::int64_t>(player.totals.scoreSums.holes[hole]) -
           static_cast<std::int64_t>(pars.holes[hole]) * player.totals.roundsCount;
}

// A player without rounds gets 0, which draws a bar of no height and leaves the range of the axis
// as it is.
double overPar(const PlayerFigures& player, const HoleCard& pars, int hole) {
    if (player.totals.roundsCount == 0) {
        return 0;
    }
    return static_cast<double>(overParSum(player, pars, hole)) /
           static_cast<double>(player.totals.roundsCount);
}

// Both averages are formatted from whole sums, not from the rounded figures. 45 strokes in 10
// rounds on a par 4 read "4.50 on average, +0.50 over par"; without rounds both read "-".
PageText holeTooltip(const PlayerFigures& player, const HoleCard& pars, int hole) {
    const StatsTotals& totals = player.totals;
    std::string text = ", hole ";
    text += std::to_string(hole);
    text += " (par ";
    text += std::to_string(pars.holes[hole]);
    text += "): ";
    text += averageText(totals.scoreSums.holes[hole], totals.roundsCount, 2);
    text += " on average, ";
    text += signedAverageText(overParSum(player, pars, hole), totals.roundsCount, 2);
    text += " over par, handicap ";
    text += std::to_string(totals.handicapRank[hole]);
    return gameText(player.name) + escaped(text);
}

// Draws the whole chart for one layout. The range of the averages and the legend are worked out
// first, because the scale and the height of the drawing depend on them. All rows share one range,
// so bars of the front and back nine can be compared.
void appendChart(std::string& page, const ChartFigures& figures, const HolesLayout& layout) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    const HoleCard& pars = figures.parCard;
    // Both ends start at 0 so that the line of par is inside the range even when every average
    // lies on one side of it.
    double low = 0;
    double high = 0;
    const std::vector<PageText> names = chartedNames(figures);
    for (const PlayerFigures* player : players) {
        for (int h = 1; h <= holeCount; ++h) {
            low = std::min(low, overPar(*player, pars, h));
            high = std::max(high, overPar(*player, pars, h));
        }
    }

    const PageText description =
        escaped("The average strokes over par on each of the 18 holes for ") + joinedTexts(names) +
        escaped(
            ", one bar per player and hole; a bar above the line of par is a hole played "
            "over par on average.");
    std::vector<LegendEntry> legend;
    for (std::size_t i = 0; i < players.size(); ++i) {
        legend.push_back({LegendMark::swatch, playerColourText(*players[i]), names[i]});
    }
    const double plotLeft = layout.plotLeft;
    const double plotRight = layout.plotRight;
    const int rows = holeCount / layout.holesPerRow;
    const double rowPitch = layout.plotHeight + holeLabelsHeight;
    // What the legend needs beyond the room already left for it. It is added to the height here
    // and shifts the group opened below, so the coordinates inside that group can ignore it.
    const double extra = legendExtraHeight(legend, plotRight - plotLeft);
    beginChart(page, layout.drawing.id, plotTop + rowPitch * rows + bottomHeight + extra,
               escaped("Holes: average strokes over par"), description, layout.drawing.fit,
               layout.drawing.width);
    appendLegend(page, plotLeft, 18, legend, plotRight - plotLeft);
    beginShiftedGroup(page, extra);

    // The averages are shown in hundredths.
    const Ticks ticks = roundTicks(low, high, 8, 0.01);
    const double groupWidth = (plotRight - plotLeft) / layout.holesPerRow;
    // The bars share the hole's width less the padding, up to the widest bar. In the wide layout
    // 36.2 - 10 leaves 26.2: two players would get 13.1 and are held to 12, three get about 8.7.
    // The test for no players avoids a division by zero.
    const double barWidth = players.empty()
                                ? widestBar
                                : std::min(widestBar, (groupWidth - 2 * groupPadding) /
                                                          static_cast<double>(players.size()));
    for (int row = 0; row < rows; ++row) {
        // In the narrow layout the second row starts at 34 + 190 = 224 and its plot ends at 374.
        const double top = plotTop + rowPitch * row;
        const double bottom = top + layout.plotHeight;
        // The lowest tick goes with the bottom and the highest with the top, because y grows
        // downwards in SVG.
        const LinearScale y{ticks.first, tickValue(ticks, ticks.count - 1), bottom, top};
        beginGroup(page, "plot");
        appendPlotFrame(page, plotLeft, top, plotRight - plotLeft, bottom - top);
        appendParAxis(page, y, ticks, plotLeft, plotRight);
        appendYAxisTitle(page, 12, (top + bottom) / 2, escaped("Strokes over par"));
        const double zero = scaled(y, 0);
        for (int column = 0; column < layout.holesPerRow; ++column) {
            // Holes count from 1, as do the arrays indexed by h: the first column of the narrow
            // layout's second row is 1 * 9 + 0 + 1 = 10.
            const int h = row * layout.holesPerRow + column + 1;
            const double centre = plotLeft + groupWidth * (column + 0.5);
            appendSvgText(page, centre, bottom + 16, "hole-number", "middle",
                          escaped(std::to_string(h)));
            appendSvgText(page, centre, bottom + 30, "hole-par", "middle",
                          escaped("par " + std::to_string(pars.holes[h])));
            // Half the width of all the bars to the left of the centre, which keeps the group over
            // its hole number for any number of players.
            double left = centre - barWidth * static_cast<double>(players.size()) / 2;
            for (std::size_t i = 0; i < players.size(); ++i) {
                double at = scaled(y, overPar(*players[i], pars, h));
                // A rectangle needs its upper edge and a height that is not negative, so the
                // smaller y is the edge and the distance to zero the height. That serves bars
                // above and below par alike.
                appendRect(page, left + barWidth * static_cast<double>(i), std::min(at, zero),
                           barWidth, std::abs(at - zero), playerColourText(*players[i]), "bar",
                           holeTooltip(*players[i], pars, h));
            }
        }
        // Drawn after the bars so that they don't cover it.
        appendLine(page, plotLeft, zero, plotRight, zero, "zero-line");
        endGroup(page);
    }
    // Set once, under the last row: 14 into the 24 kept free at the bottom.
    appendXAxisTitle(page, (plotLeft + plotRight) / 2, plotTop + rowPitch * rows + 14,
                     escaped("Hole, and its par"));
    // Closes the shifted group; each row has already closed its own plot group.
    endGroup(page);
    endChart(page);
}

// Builds one list item per charted player, headed by the colour key, so the notes can be matched
// to the bars.
PageText caption(const ChartFigures& figures) {
    std::vector<PageText> notes;
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        std::vector<std::string> holes;
        for (int hole : hardestHoles(*player)) {
            holes.push_back(std::to_string(hole) + " (" +
                            signedAverageText(overParSum(*player, figures.parCard, hole),
                                              player->totals.roundsCount, 2) +
                            ")");
        }
        // Indexed by the par itself, so entry 3 holds the sum and count for par 3s.
        const AverageCell* classes = player->totals.parClassTotals;
        notes.push_back(playerKey(*player) +
                        escaped(": " + joinedWords(holes) + ". Average on par 3s " +
                                averageText(classes[3].sum, classes[3].count, 2) + ", on par 4s " +
                                averageText(classes[4].sum, classes[4].count, 2) + ", on par 5s " +
                                averageText(classes[5].sum, classes[5].count, 2) + "."));
    }
    return escaped(
               "Each bar is a player's average on the hole minus its par: above the line the "
               "hole costs strokes, below it the player gains them. Each player's hardest "
               "holes, as the handicap column of the totals report ranks them:") +
           itemList("notes", notes);
}

// The headings, the pars and each player's cells are built separately and matched by position
// alone: 18 holes, Out, In and Total make 21 cells for 21 labels. A column added to one must be
// added to the others at the same place.
void appendTable(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    const HoleCard& pars = figures.parCard;
    beginFigureTable(page, "holes-table",
                     escaped("Average strokes on each hole and nine; each player's three hardest "
                             "holes in bold"));
    // Laid out as a scorecard: the front nine, Out, the back nine, In, and the total.
    std::vector<PageText> headings = {escaped("Hole")};
    std::vector<std::string> parCells;
    for (int h = 1; h <= holeCount; ++h) {
        headings.push_back(escaped(std::to_string(h)));
        parCells.push_back(std::to_string(pars.holes[h]));
        // Out follows hole 9 here and in the players' rows below; the two tests must stay alike.
        if (h == frontNineHoles) {
            headings.push_back(escaped("Out"));
            parCells.push_back(std::to_string(pars.outSum));
        }
    }
    headings.push_back(escaped("In"));
    headings.push_back(escaped("Total"));
    parCells.push_back(std::to_string(pars.inSum));
    parCells.push_back(std::to_string(pars.total));
    const ColumnLabels labels = appendHeadingRow(page, headings);
    appendFigureRow(page, escaped("Par"), figureCells(parCells), labels);

    for (std::size_t i = 0; i < players.size(); ++i) {
        const StatsTotals& totals = players[i]->totals;
        std::vector<int> hardest = hardestHoles(*players[i]);
        std::vector<FigureCell> cells;
        for (int h = 1; h <= holeCount; ++h) {
            const bool isHardest = std::find(hardest.begin(), hardest.end(), h) != hardest.end();
            // Holes are given to two decimals, the nines and the total to one.
            cells.push_back({escaped(averageText(totals.scoreSums.holes[h], totals.roundsCount, 2)),
                             isHardest ? CellStyle::marked : CellStyle::figure});
            if (h == frontNineHoles) {
                cells.push_back(
                    {escaped(averageText(totals.scoreSums.outSum, totals.roundsCount, 1))});
            }
        }
        cells.push_back({escaped(averageText(totals.scoreSums.inSum, totals.roundsCount, 1))});
        cells.push_back({escaped(averageText(totals.scoreSums.total, totals.roundsCount, 1))});
        appendFigureRow(page, playerKey(*players[i]), cells, labels);
    }
    endFigureTable(page);
}

}  // namespace

// The outer loop goes by rank, so the hardest hole comes first whatever its number: ranks 1, 2 and
// 3 on holes 14, 5 and 9 give 14, 5, 9. A player without rounds gets an empty list, and the ranks
// are not read.
std::vector<int> hardestHoles(const PlayerFigures& player) {
    std::vector<int> holes;
    if (player.totals.roundsCount == 0) {
        return holes;
    }
    for (int rank = 1; rank <= hardestCount; ++rank) {
        for (int h = 1; h <= holeCount; ++h) {
            if (player.totals.handicapRank[h] == rank) {
                holes.push_back(h);
            }
        }
    }
    return holes;
}

// Both drawings go into one figure and share its caption and table; the fit in each layout tells
// them apart.
void appendHolesSection(std::string& page, const ChartFigures& figures) {
    beginSection(page, "holes", escaped("Holes"));
    beginFigure(page);
    appendChart(page, figures, wideLayout);
    appendChart(page, figures, narrowLayout);
    endFigure(page, caption(figures));
    appendTable(page, figures);
    endSection(page);
}
