// The HTML around the charts: a section with its heading, the figure with its caption,
// and the small table under each chart that gives the same figures for someone who would
// rather read them, and for screen readers. Every text passed in is page text, already
// escaped (page_text.h).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tarnwick/chart/chart_figures.h"

void beginSection(std::string& page, std::string_view id, std::string_view heading);
void endSection(std::string& page);
// The chart's SVG goes between the two; the caption says how to read it.
void beginFigure(std::string& page);
void endFigure(std::string& page, std::string_view caption);

// A player's name after a small key of the player's colour (player 0 to 3).
std::string playerKey(std::size_t player, std::string_view name);
// The names of the charted players as page text, in their order.
std::vector<std::string> chartedNames(const ChartFigures& figures);

void beginFigureTable(std::string& page, std::string_view id, std::string_view caption);
// A row of column headings; the first heads the column of row headings.
void appendHeadingRow(std::string& page, const std::vector<std::string>& headings);
// A row of figures under its heading. A cell whose text starts with "*" is marked (shown
// bold), the star left out.
void appendFigureRow(std::string& page, std::string_view heading,
                     const std::vector<std::string>& cells);
// A heading across the table over the rows that follow: a player's name over the rows of
// the player.
void appendGroupRow(std::string& page, std::string_view heading, std::size_t columns);
void endFigureTable(std::string& page);
