// The drawing pieces that the four charts share: the inline <svg> of a chart with its
// <title> and <desc>, text, rectangles, lines, the plot frame, a y axis with gridlines,
// axis titles and a legend. Every text passed in is page text, already escaped
// (page_text.h). Coordinates are in the chart's own units, chartWidth wide; the page's
// style sheet scales the chart to the width of the page.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tarnwick/chart/chart_axes.h"

inline constexpr double chartWidth = 720;

// <svg id=... class="chart" role="img" ...><title>...</title><desc>...</desc>
void beginChart(std::string& page, std::string_view id, double height, std::string_view title,
                std::string_view description);
void endChart(std::string& page);

// A text; anchor "start", "middle" or "end".
void appendSvgText(std::string& page, double x, double y, std::string_view textClass,
                   std::string_view anchor, std::string_view text);
// A rectangle of a fill colour; a tooltip, when given, is its <title>.
void appendRect(std::string& page, double x, double y, double width, double height,
                std::string_view fill, std::string_view rectClass, std::string_view tooltip = {});
void appendLine(std::string& page, double x1, double y1, double x2, double y2,
                std::string_view lineClass);
// The area the figures are drawn in: a rectangle of class plot-frame, which the browser
// test looks into for the colours of the players.
void appendPlotFrame(std::string& page, double x, double y, double width, double height);

// Gridlines across [left, right] at the ticks, with their labels right-aligned before
// left.
void appendYAxis(std::string& page, const LinearScale& y, const Ticks& ticks,
                 const std::vector<std::string>& labels, double left, double right);
// The title of a y axis, turned to read upwards, centred on centreY at x; and of an x
// axis, centred under the plot.
void appendYAxisTitle(std::string& page, double x, double centreY, std::string_view title);
void appendXAxisTitle(std::string& page, double centreX, double y, std::string_view title);

// One entry of a legend: what it marks and its label.
enum class LegendMark { swatch, dot, line, dashedLine };
struct LegendEntry {
    LegendMark mark = LegendMark::swatch;
    std::string colour;
    std::string label;  // page text
};
// The entries in a row from x at the baseline y; each takes the room its label needs,
// estimated from the number of its characters.
void appendLegend(std::string& page, double x, double y, const std::vector<LegendEntry>& entries);
