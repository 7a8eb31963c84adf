// The weather maps and their table.
#include "tarnwick/chart/weather_chart.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "tarnwick/chart/chart_style.h"
#include "tarnwick/chart/chart_svg.h"
#include "tarnwick/chart/figure_table.h"
#include "tarnwick/chart/page_text.h"

namespace {

constexpr double cellWidth = 64;
constexpr double cellHeight = 35;
constexpr double rowLabelWidth = 70;
constexpr double nameHeight = 22;
constexpr double headingHeight = 30;  // the axis titles and the column headings
constexpr double totalsGap = 5;       // sets the totals apart from the cells
// Four columns, the three conditions and their total: 70 + 256 + 5 = 331. The 4 here and in
// mapHeight is written out, so both have to follow a change of conditionCount or windBandCount.
constexpr double mapWidth = rowLabelWidth + cellWidth * 4 + totalsGap;
constexpr double mapHeight = nameHeight + headingHeight + cellHeight * 4 + totalsGap;
// Each map is a drawing of its own, so that the maps stand two to a row on a wide screen
// and one under the other on a phone; so is the scale under them.
constexpr double mapMargin = 6;
constexpr double mapDrawingWidth = mapWidth + 2 * mapMargin;
constexpr double mapDrawingHeight = mapHeight + 2 * mapMargin;
constexpr double scaleLeft = 10;
constexpr double scaleWidth = mapDrawingWidth - 2 * scaleLeft;
constexpr double scaleHeight = 82;
// The id of the hatching: appendChart defines it, and cells and legend refer to it by this name.
constexpr std::string_view fewRoundsFill = "few-rounds";
// The limit never falls below this, so differences of a stroke or less do not take the full colour
// when all averages lie close together.
constexpr double smallestLimit = 2;
constexpr double largestLimit = 6;
// The two totals are numbered differently: conditions count from 0 with their total after the
// last, while bands count from 1 with their total at 0. So condition 2 with band 0 is wet rounds
// in all winds.
constexpr int allConditions = conditionCount;
constexpr int allBands = 0;

// Indexed by condition, with allConditions as the last entry; bandNames is indexed by band, so its
// total comes first.
constexpr std::string_view conditionNames[conditionCount + 1] = {"Dry", "Normal", "Wet", "All"};
constexpr std::string_view bandNames[windBandCount + 1] = {"All winds", "0-10 kts", "11-20 kts",
                                                           "21+ kts"};
// The rows of a map: the three bands, then all winds.
constexpr int bandRows[windBandCount + 1] = {1, 2, 3, allBands};

// The count must not be 0, as 0 / 0 gives no number; callers test it first.
double average(const TotalsCell& cell) {
    return static_cast<double>(cell.sum) / static_cast<double>(cell.count);
}

// Uses the same sum and count as the cell of all winds and all conditions, so that cell always
// lies at a distance of 0 from the average.
double playerAverage(const PlayerFigures& player) {
    return average({player.totals.scoreSums.total, player.totals.roundsCount});
}

// Strokes from the player's average at which a cell takes the full colour: the largest
// distance on the page, in whole strokes, so that the maps of all players compare; at
// most largestLimit, so that one odd cell does not pale all the others. Cells of too few
// rounds to be shaded do not count.
double colourLimit(const std::vector<const PlayerFigures*>& players) {
    double limit = smallestLimit;
    for (const PlayerFigures* player : players) {
        // A player without rounds has no average to measure from.
        if (player->totals.roundsCount == 0) {
            continue;
        }
        for (int condition = 0; condition <= allConditions; ++condition) {
            for (int band = 0; band <= windBandCount; ++band) {
                TotalsCell cell = weatherCell(player->totals, condition, band);
                if (cell.count >= fewestShadedRounds) {
                    // A largest distance of 3.2 strokes gives a limit of 4, and one of 7.5 gives
                    // 8, which the return cuts to 6. The distance counts in both directions, so
                    // better and worse share one limit.
                    limit = std::max(limit,
                                     std::ceil(std::abs(average(cell) - playerAverage(*player))));
                }
            }
        }
    }
    return std::min(limit, largestLimit);
}

// The total's column is moved right by the gap: for a map at 6 the wet column starts at 6 + 70 +
// 128 = 204, and the total at 6 + 70 + 192 + 5 = 273.
double columnLeft(double mapLeft, int condition) {
    return mapLeft + rowLabelWidth + cellWidth * condition +
           (condition == allConditions ? totalsGap : 0);
}

PageText cellTooltip(const PlayerFigures& player, int condition, int band, const TotalsCell& cell) {
    // Starts with a comma because the player's name is put in front at the end.
    std::string text = ", ";
    text += condition == allConditions ? "all conditions" : std::string(conditionNames[condition]);
    text += ", ";
    text += bandNames[band];
    text += ": ";
    // An empty cell has no average, so the text stops at the words for it.
    if (cell.count == 0) {
        text += "no rounds";
    } else {
        text += averageText(cell.sum, cell.count, 1);
        text += " over ";
        text += roundsText(static_cast<std::uint64_t>(cell.count));
        if (cell.count < fewestShadedRounds) {
            text += ", too few to shade";
        }
    }
    // The name goes through gameText and the rest through escaped, so the two are joined only once
    // each has been made into page text.
    return gameText(player.name) + escaped(text);
}

void appendMap(std::string& page, const PlayerFigures& player, double left, double top,
               double limit) {
    appendRect(page, left, top + 4, 12, 12, playerColourText(player), "swatch");
    appendSvgText(page, left + 17, top + 14, "strip-label", "start",
                  textSpan("strip-name", gameText(player.name)) +
                      escaped(" average " + averageText(player.totals.scoreSums.total,
                                                        player.totals.roundsCount, 1)));
    // The top of the first row of cells; headings are placed upwards from here, and rows
    // downwards.
    const double gridTop = top + nameHeight + headingHeight;
    // The axes: course conditions across, wind speeds down.
    appendSvgText(page, columnLeft(left, 0) + cellWidth * 1.5, gridTop - 19, "axis-title", "middle",
                  escaped("Course condition"));
    appendSvgText(page, left + rowLabelWidth - 6, gridTop - 5, "axis-title", "end",
                  escaped("Wind"));
    for (int condition = 0; condition <= allConditions; ++condition) {
        appendSvgText(page, columnLeft(left, condition) + cellWidth / 2, gridTop - 5, "map-heading",
                      "middle", escaped(conditionNames[condition]));
    }
    // Without rounds there is no average to divide out, and the empty cells below do not use the
    // mean.
    const double mean = player.totals.roundsCount == 0 ? 0 : playerAverage(player);
    for (int row = 0; row <= windBandCount; ++row) {
        const int band = bandRows[row];
        // The gap goes by the band, not the row number, since the total is band 0 but stands in
        // the last row. From a grid top of 58 that row starts at 58 + 105 + 5 = 168.
        const double rowTop = gridTop + cellHeight * row + (band == allBands ? totalsGap : 0);
        appendSvgText(page, left + rowLabelWidth - 6, rowTop + cellHeight / 2 + 4, "map-heading",
                      "end", escaped(bandNames[band]));
        for (int condition = 0; condition <= allConditions; ++condition) {
            const TotalsCell cell = weatherCell(player.totals, condition, band);
            const double cellLeft = columnLeft(left, condition);
            const double centre = cellLeft + cellWidth / 2;
            // A cell of too few rounds is hatched whatever its average: its colour would
            // claim more than one or two rounds can show.
            const bool few = cell.count > 0 && cell.count < fewestShadedRounds;
            // The order matters: an empty cell has to be caught before its average is taken. With
            // an average of 76.5, a mean of 74 and a limit of 4, the colour is that of 2.5 strokes
            // worse out of 4. The white of a hatched cell is not drawn as its fill, but it decides
            // the ink of its text below.
            const RgbColour fill = cell.count == 0 ? RgbColour{0xEE, 0xEE, 0xEE}
                                   : few           ? RgbColour{0xFF, 0xFF, 0xFF}
                                                   : heatColour(average(cell) - mean, limit);
            // One unit is left free on each side, so neighbouring cells stand 2 apart.
            appendRect(page, cellLeft + 1, rowTop + 1, cellWidth - 2, cellHeight - 2,
                       few ? "url(#" + std::string(fewRoundsFill) + ")" : colourText(fill),
                       few ? "cell few" : "cell", cellTooltip(player, condition, band, cell));
            // The ink follows the fill, so that the figures stay readable on the strongest
            // colours.
            std::string_view ink = darkTextOn(fill) ? "cell-value" : "cell-value light";
            std::string_view countInk = darkTextOn(fill) ? "cell-count" : "cell-count light";
            if (cell.count == 0) {
                appendSvgText(page, centre, rowTop + 15, ink, "middle", escaped("-"));
                appendSvgText(page, centre, rowTop + 28, countInk, "middle", escaped("no rounds"));
            } else {
                appendSvgText(page, centre, rowTop + 16, ink, "middle",
                              escaped(averageText(cell.sum, cell.count, 1)));
                appendSvgText(page, centre, rowTop + 28, countInk, "middle",
                              escaped(roundsText(static_cast<std::uint64_t>(cell.count))));
            }
        }
    }
}

void appendScaleLegend(std::string& page, double limit) {
    beginChart(page, "weather-chart-scale", scaleHeight, escaped("The colours of the weather maps"),
               escaped("From teal, better than the player's average, through white to brown, "
                       "worse; a hatched cell holds too few rounds to be shaded."),
               ChartFit::map, mapDrawingWidth);
    // Taken from heatColour with the limit the maps use, so that the bar shows the colours of the
    // cells.
    std::vector<GradientStop> stops;
    for (int stop = 0; stop <= 4; ++stop) {
        // With a limit of 4 the five stops are -4, -2, 0, 2 and 4 strokes. The multiplication by
        // the limit comes first and makes this a division of doubles; (stop - 2) / 2 alone, in
        // integers, would turn stops 1 and 3 into 0.
        double deviation = limit * (stop - 2) / 2;
        stops.push_back({stop / 4.0, colourText(heatColour(deviation, limit))});
    }
    appendLinearGradient(page, "heat-scale", stops);
    appendRect(page, scaleLeft, 6, scaleWidth, 12, "url(#heat-scale)", "scale-bar");
    const std::string strokes = fixedText(limit, 0, false);
    appendSvgText(page, scaleLeft, 32, "tick", "start", escaped(strokes + " or more better"));
    // Stands a line lower than the labels of the two ends, so that the three do not run into each
    // other.
    appendSvgText(page, scaleLeft + scaleWidth / 2, 46, "tick", "middle",
                  escaped("the player's average"));
    appendSvgText(page, scaleLeft + scaleWidth, 32, "tick", "end",
                  escaped(strokes + " or more worse"));
    appendLegend(
        page, scaleLeft, 72,
        {{LegendMark::hatched, std::string(fewRoundsFill),
          escaped("fewer than " + std::to_string(fewestShadedRounds) + " rounds: not shaded")}},
        scaleWidth);
    endChart(page);
}

void appendChart(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    // Worked out over all players before the first map is drawn, as each map and the scale have to
    // be given the same limit.
    const double limit = colourLimit(players);
    // The figure stays open when this function returns: appendWeatherSection closes it with the
    // note under the maps.
    beginMapsFigure(page, "weather-chart");
    for (std::size_t i = 0; i < players.size(); ++i) {
        const PlayerFigures& player = *players[i];
        const PageText description =
            escaped("The average round total of ") + gameText(player.name) +
            escaped(
                " in each wind band (0 to 10, 11 to 20 and 21 or more knots) and course "
                "condition (dry, normal, wet), with the number of rounds in each; the colour "
                "shows how far a cell lies from the player's own average, and a cell of fewer "
                "than " +
                std::to_string(fewestShadedRounds) + " rounds is hatched, not coloured.");
        // Numbered from 1, so each map has an id of its own on the page.
        beginChart(page, "weather-chart-" + std::to_string(i + 1), mapDrawingHeight,
                   escaped("Weather: the average total of ") + gameText(player.name) +
                       escaped(" by wind and course condition"),
                   description, ChartFit::map, mapDrawingWidth);
        if (i == 0) {
            // One hatching for every map of the page.
            appendHatching(page, fewRoundsFill, "#ffffff", colourText(fewRoundsHatching));
        }
        appendMap(page, player, mapMargin, mapMargin, limit);
        endChart(page);
    }
    appendScaleLegend(page, limit);
}

void appendTable(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    beginFigureTable(page, "weather-table",
                     escaped("Average total by wind and course condition (rounds in brackets)"));
    const std::vector<PageText> headings = {escaped("Wind"), escaped("Dry"), escaped("Normal"),
                                            escaped("Wet"), escaped("All")};
    // The labels of the heading row are handed to each row of figures, so the headings have to be
    // written first.
    const ColumnLabels labels = appendHeadingRow(page, headings);
    for (std::size_t i = 0; i < players.size(); ++i) {
        // The group row spans all the columns, the one of the wind names included.
        appendGroupRow(page, playerKey(*players[i]), headings.size());
        for (int row = 0; row <= windBandCount; ++row) {
            // Takes the rows in the order of the maps and the cells from the same weatherCell, so
            // that table and maps agree.
            const int band = bandRows[row];
            std::vector<std::string> cells;
            for (int condition = 0; condition <= allConditions; ++condition) {
                const TotalsCell cell = weatherCell(players[i]->totals, condition, band);
                // Cells of few rounds are not marked here; the count beside the average shows
                // them. Empty cells are passed on like the others.
                cells.push_back(averageAndCountText(cell.sum, cell.count));
            }
            appendFigureRow(page, escaped(bandNames[band]), figureCells(cells), labels);
        }
    }
    endFigureTable(page);
}

}  // namespace

TotalsCell weatherCell(const StatsTotals& totals, int condition, int band) {
    if (condition == allConditions && band == allBands) {
        // As the totals report has it: every round, also one whose condition is outside
        // the table.
        return {totals.scoreSums.total, totals.roundsCount};
    }
    // Sums and counts are added up separately, so a total's average weighs each round alike: 2
    // rounds totalling 150 and 1 round of 81 give 231 / 3 = 77, not the 78 halfway between 75 and
    // 81.
    TotalsCell cell;
    for (int c = 0; c < conditionCount; ++c) {
        // Bands start at 1, because 0 means all of them and is not a band of its own.
        for (int b = 1; b <= windBandCount; ++b) {
            // A total matches every index of its kind: condition 2 with allBands adds the three
            // bands of wet rounds, and allConditions with band 1 adds that band over the three
            // conditions. Rounds outside the table are missing from these sums, so the overall
            // cell can hold more rounds than its row or column adds up to.
            if ((condition == allConditions || condition == c) && (band == allBands || band == b)) {
                cell.sum += totals.windConditionTotals[c][b].sum;
                cell.count += totals.windConditionTotals[c][b].count;
            }
        }
    }
    return cell;
}

void appendWeatherSection(std::string& page, const ChartFigures& figures) {
    beginSection(page, "weather", escaped("Weather"));
    // Has to come before endFigure, which closes the figure opened in it; the table then follows
    // outside the figure but within the section.
    appendChart(page, figures);
    endFigure(page, escaped("Teal cells are rounds better than the player's own average, brown "
                            "ones worse; the figure is the average total, under it the number "
                            "of rounds. A hatched cell holds fewer than " +
                            std::to_string(fewestShadedRounds) +
                            " rounds, too few for its average to say much."));
    appendTable(page, figures);
    endSection(page);
}
