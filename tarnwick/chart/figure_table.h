// The HTML builders of the page around the charts: a block of text, a section with its
// heading, the figure with its caption and the box it scrolls in, the players' colour
// keys, and the small table under each chart that gives the same figures for someone who
// would rather read them, and for screen readers. Text comes in only as PageText
// (page_text.h), so it is escaped.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "tarnwick/chart/chart_figures.h"
#include "tarnwick/chart/page_text.h"

// <name class="blockClass">content</name> on a line of its own (h1, p, footer ...).
void appendBlock(std::string& page, std::string_view name, std::string_view blockClass,
                 const PageText& content);

void beginSection(std::string& page, std::string_view id, const PageText& heading);
void endSection(std::string& page);
// The chart's SVG goes between the two, in a box that scrolls sideways where the window
// is narrower than the chart; the caption says how to read it.
void beginFigure(std::string& page);
// The same for charts that sit side by side where there is room and stack where there is
// not (the weather's maps); the box has the id given.
void beginMapsFigure(std::string& page, std::string_view id);
void endFigure(std::string& page, const PageText& caption);

// A player's name after a small key of the player's colour.
PageText playerKey(const PlayerFigures& player, const PageText& name);
PageText playerKey(const PlayerFigures& player);  // with the player's name
// The names of the charted players as page text, in their order.
std::vector<PageText> chartedNames(const ChartFigures& figures);
// A list of items, <ul class="listClass"><li>...</li>...</ul>.
PageText itemList(std::string_view listClass, const std::vector<PageText>& items);

// A cell of a table; a marked cell is shown bold, a cell of running text wraps.
enum class CellStyle { figure, marked, text };
struct FigureCell {
    PageText text;
    CellStyle style = CellStyle::figure;
};
std::vector<FigureCell> figureCells(const std::vector<std::string>& texts);

// The tables are left out in print, but for one that is printed.
void beginFigureTable(std::string& page, std::string_view id, const PageText& caption,
                      bool printed = false);
// A row of column headings; the first heads the column of row headings. Returns the
// labels of the other columns, which each cell of a row carries: on a narrow screen the
// rows are laid out as cards, each figure under its column's label.
using ColumnLabels = std::vector<PageText>;
ColumnLabels appendHeadingRow(std::string& page, const std::vector<PageText>& headings);
// A row of figures under its heading, in the columns of those labels.
void appendFigureRow(std::string& page, const PageText& heading,
                     const std::vector<FigureCell>& cells, const ColumnLabels& labels);
// A heading across the table over the rows that follow: a player's name over the rows of
// the player.
void appendGroupRow(std::string& page, const PageText& heading, std::size_t columns);
void endFigureTable(std::string& page);
