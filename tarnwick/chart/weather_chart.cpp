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
constexpr double mapWidth = rowLabelWidth + cellWidth * 4 + totalsGap;
constexpr double mapHeight = nameHeight + headingHeight + cellHeight * 4 + totalsGap;
constexpr double mapGap = 28;
constexpr double firstMapLeft = 20;
constexpr double mapsTop = 6;
constexpr double mapRowGap = 18;
constexpr double legendHeight = 44;
constexpr double smallestLimit = 2;
constexpr double largestLimit = 6;
constexpr int allConditions = conditionCount;
constexpr int allBands = 0;

constexpr std::string_view conditionNames[conditionCount + 1] = {"Dry", "Normal", "Wet", "All"};
constexpr std::string_view bandNames[windBandCount + 1] = {"All winds", "0-10 kts", "11-20 kts",
                                                           "21+ kts"};
// The rows of a map: the three bands, then all winds.
constexpr int bandRows[windBandCount + 1] = {1, 2, 3, allBands};

double average(const TotalsCell& cell) {
    return static_cast<double>(cell.sum) / static_cast<double>(cell.count);
}

double playerAverage(const PlayerFigures& player) {
    return average({player.totals.scoreSums.total, player.totals.roundsCount});
}

// Strokes from the player's average at which a cell takes the full colour: the largest
// distance on the page, in whole strokes, so that the maps of all players compare; at
// most largestLimit, so that one odd cell does not pale all the others.
double colourLimit(const std::vector<const PlayerFigures*>& players) {
    double limit = smallestLimit;
    for (const PlayerFigures* player : players) {
        if (player->totals.roundsCount == 0) {
            continue;
        }
        for (int condition = 0; condition <= allConditions; ++condition) {
            for (int band = 0; band <= windBandCount; ++band) {
                TotalsCell cell = weatherCell(player->totals, condition, band);
                if (cell.count > 0) {
                    limit = std::max(limit,
                                     std::ceil(std::abs(average(cell) - playerAverage(*player))));
                }
            }
        }
    }
    return std::min(limit, largestLimit);
}

double columnLeft(double mapLeft, int condition) {
    return mapLeft + rowLabelWidth + cellWidth * condition +
           (condition == allConditions ? totalsGap : 0);
}

std::string cellTooltip(const PlayerFigures& player, int condition, int band,
                        const TotalsCell& cell) {
    std::string text = gameText(player.name);
    text += ", ";
    text += condition == allConditions ? "all conditions" : std::string(conditionNames[condition]);
    text += ", ";
    text += bandNames[band];
    text += ": ";
    if (cell.count == 0) {
        text += "no rounds";
    } else {
        text += averageText(cell.sum, cell.count, 1);
        text += " over ";
        text += roundsText(static_cast<std::uint64_t>(cell.count));
    }
    return text;
}

void appendMap(std::string& page, const PlayerFigures& player, std::size_t index, double left,
               double top, double limit) {
    appendRect(page, left, top + 4, 12, 12, colourText(playerColours[index]), "swatch");
    std::string name = "<tspan class=\"strip-name\">";
    name += gameText(player.name);
    name += "</tspan> average ";
    name += averageText(player.totals.scoreSums.total, player.totals.roundsCount, 1);
    appendSvgText(page, left + 17, top + 14, "strip-label", "start", name);
    const double gridTop = top + nameHeight + headingHeight;
    // The axes: course conditions across, wind speeds down.
    appendSvgText(page, columnLeft(left, 0) + cellWidth * 1.5, gridTop - 19, "axis-title", "middle",
                  "Course condition");
    appendSvgText(page, left + rowLabelWidth - 6, gridTop - 5, "axis-title", "end", "Wind");
    for (int condition = 0; condition <= allConditions; ++condition) {
        appendSvgText(page, columnLeft(left, condition) + cellWidth / 2, gridTop - 5, "map-heading",
                      "middle", conditionNames[condition]);
    }
    const double mean = player.totals.roundsCount == 0 ? 0 : playerAverage(player);
    for (int row = 0; row <= windBandCount; ++row) {
        const int band = bandRows[row];
        const double rowTop = gridTop + cellHeight * row + (band == allBands ? totalsGap : 0);
        appendSvgText(page, left + rowLabelWidth - 6, rowTop + cellHeight / 2 + 4, "map-heading",
                      "end", bandNames[band]);
        for (int condition = 0; condition <= allConditions; ++condition) {
            const TotalsCell cell = weatherCell(player.totals, condition, band);
            const double cellLeft = columnLeft(left, condition);
            const double centre = cellLeft + cellWidth / 2;
            RgbColour fill = cell.count == 0 ? RgbColour{0xEE, 0xEE, 0xEE}
                                             : heatColour(average(cell) - mean, limit);
            appendRect(page, cellLeft + 1, rowTop + 1, cellWidth - 2, cellHeight - 2,
                       colourText(fill), "cell", cellTooltip(player, condition, band, cell));
            std::string_view ink = darkTextOn(fill) ? "cell-value" : "cell-value light";
            std::string_view countInk = darkTextOn(fill) ? "cell-count" : "cell-count light";
            if (cell.count == 0) {
                appendSvgText(page, centre, rowTop + 15, ink, "middle", "-");
                appendSvgText(page, centre, rowTop + 28, countInk, "middle", "no rounds");
            } else {
                appendSvgText(page, centre, rowTop + 16, ink, "middle",
                              averageText(cell.sum, cell.count, 1));
                appendSvgText(page, centre, rowTop + 28, countInk, "middle",
                              roundsText(static_cast<std::uint64_t>(cell.count)));
            }
        }
    }
}

void appendScaleLegend(std::string& page, double top, double limit) {
    const double left = firstMapLeft + rowLabelWidth;
    const double width = 440;
    page += "<defs><linearGradient id=\"heat-scale\">";
    for (int stop = 0; stop <= 4; ++stop) {
        double deviation = limit * (stop - 2) / 2;
        page += "<stop offset=\"";
        page += std::to_string(stop * 25);
        page += "%\" stop-color=\"";
        page += colourText(heatColour(deviation, limit));
        page += "\"/>";
    }
    page += "</linearGradient></defs>\n";
    appendRect(page, left, top + 8, width, 12, "url(#heat-scale)", "scale-bar");
    const std::string strokes = fixedText(limit, 0, false);
    appendSvgText(page, left, top + 34, "tick", "start", strokes + " or more strokes better");
    appendSvgText(page, left + width / 2, top + 34, "tick", "middle", "the player&#39;s average");
    appendSvgText(page, left + width, top + 34, "tick", "end", strokes + " or more strokes worse");
}

void appendChart(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    const std::size_t mapRows = (players.size() + 1) / 2;  // two maps to a row
    const double mapsHeight = static_cast<double>(mapRows) * (mapHeight + mapRowGap);
    const std::vector<std::string> names = chartedNames(figures);
    std::string description = "The average round total of ";
    description += joinedWords(names);
    description +=
        " in each wind band (0 to 10, 11 to 20 and 21 or more knots) and course "
        "condition (dry, normal, wet), with the number of rounds in each; the "
        "colour shows how far a cell lies from the player&#39;s own average.";
    beginChart(page, "weather-chart", mapsTop + mapsHeight + legendHeight,
               "Weather: average total by wind and course condition", description);
    const double limit = colourLimit(players);
    appendPlotFrame(page, firstMapLeft, mapsTop, mapWidth * 2 + mapGap, mapsHeight - mapRowGap);
    for (std::size_t i = 0; i < players.size(); ++i) {
        const std::size_t column = i % 2;
        const std::size_t row = i / 2;
        double left = firstMapLeft + (mapWidth + mapGap) * static_cast<double>(column);
        double top = mapsTop + (mapHeight + mapRowGap) * static_cast<double>(row);
        appendMap(page, *players[i], i, left, top, limit);
    }
    appendScaleLegend(page, mapsTop + mapsHeight - 6, limit);
    endChart(page);
}

void appendTable(std::string& page, const ChartFigures& figures) {
    std::vector<const PlayerFigures*> players = chartedPlayers(figures);
    beginFigureTable(page, "weather-table",
                     "Average total by wind and course condition (rounds in brackets)");
    const std::vector<std::string> headings = {"Wind", "Dry", "Normal", "Wet", "All"};
    appendHeadingRow(page, headings);
    for (std::size_t i = 0; i < players.size(); ++i) {
        appendGroupRow(page, playerKey(i, gameText(players[i]->name)), headings.size());
        for (int row = 0; row <= windBandCount; ++row) {
            const int band = bandRows[row];
            std::vector<std::string> cells;
            for (int condition = 0; condition <= allConditions; ++condition) {
                const TotalsCell cell = weatherCell(players[i]->totals, condition, band);
                cells.push_back(averageAndCountText(cell.sum, cell.count));
            }
            appendFigureRow(page, std::string(bandNames[band]), cells);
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
    TotalsCell cell;
    for (int c = 0; c < conditionCount; ++c) {
        for (int b = 1; b <= windBandCount; ++b) {
            if ((condition == allConditions || condition == c) && (band == allBands || band == b)) {
                cell.sum += totals.windConditionTotals[c][b].sum;
                cell.count += totals.windConditionTotals[c][b].count;
            }
        }
    }
    return cell;
}

void appendWeatherSection(std::string& page, const ChartFigures& figures) {
    beginSection(page, "weather", "Weather");
    beginFigure(page);
    appendChart(page, figures);
    endFigure(page,
              "Teal cells are rounds better than the player&#39;s own average, brown ones "
              "worse; the figure is the average total, under it the number of rounds.");
    appendTable(page, figures);
    endSection(page);
}
