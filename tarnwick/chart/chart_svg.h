// The SVG builders of the charts: every element of a chart is written here, the inline
// <svg> with its <title> and <desc>, groups, texts (with their spans), rectangles, lines,
// circles, polylines, a gradient and a hatching, the plot frame, a y axis with gridlines,
// axis titles and a legend. Text comes in only as PageText (page_text.h), so it is
// escaped; classes, ids and colours are the page's own names. Coordinates are in the
// chart's own units, chartWidth wide unless the chart is drawn narrower (ChartFit); the
// page's style sheet shows a chart at that width or wider, a map at its width or narrower.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "tarnwick/chart/chart_axes.h"
#include "tarnwick/chart/page_text.h"

inline constexpr double chartWidth = 720;

// How the page shows a chart. A chart of time keeps its width and scrolls sideways in its
// box where the window is narrower; the holes and the score classes are drawn twice, once
// for a wide screen and once for a narrow one (a phone), and each is shown only where it
// fits; a map is shown at its own width, or narrower when the window is.
enum class ChartFit { scrolls, wideScreen, narrowScreen, map };
// One drawing of a chart: how the page shows it, its id, and its width in units.
struct ChartDrawing {
    ChartFit fit = ChartFit::scrolls;
    std::string_view id;
    double width = 0;
};
// <svg id=... class="chart ..." role="img" ...><title>...</title><desc>...</desc>, width
// units wide.
void beginChart(std::string& page, std::string_view id, double height, const PageText& title,
                const PageText& description, ChartFit fit = ChartFit::scrolls,
                double width = chartWidth);
void endChart(std::string& page);

// <g class=...>, with a fill that its shapes take unless they have their own.
void beginGroup(std::string& page, std::string_view groupClass, std::string_view fill = {});
// A group whose shapes are drawn down units lower: a chart under a legend of more rows.
void beginShiftedGroup(std::string& page, double down);
void endGroup(std::string& page);

// A text; anchor "start", "middle" or "end".
void appendSvgText(std::string& page, double x, double y, std::string_view textClass,
                   std::string_view anchor, const PageText& text);
// A span of a text in a class of its own (its name in bold, say), for appendSvgText.
PageText textSpan(std::string_view spanClass, const PageText& text);
// A rectangle of a fill colour; a tooltip, when given, is its <title>.
void appendRect(std::string& page, double x, double y, double width, double height,
                std::string_view fill, std::string_view rectClass, const PageText& tooltip = {});
void appendLine(std::string& page, double x1, double y1, double x2, double y2,
                std::string_view lineClass, std::string_view stroke = {});
// A circle; without a fill it takes its group's.
void appendCircle(std::string& page, double cx, double cy, double r, std::string_view circleClass,
                  std::string_view fill, const PageText& tooltip = {});
struct SvgPoint {
    double x = 0;
    double y = 0;
};
void appendPolyline(std::string& page, std::string_view lineClass, std::string_view stroke,
                    const std::vector<SvgPoint>& points);

// A left-to-right gradient of colours at offsets 0 to 1, for fill="url(#id)".
struct GradientStop {
    double offset = 0;
    std::string colour;
};
void appendLinearGradient(std::string& page, std::string_view id,
                          const std::vector<GradientStop>& stops);
// A fill of thin diagonal lines over a background, for fill="url(#id)".
void appendHatching(std::string& page, std::string_view id, std::string_view background,
                    std::string_view lines);

// The area the figures are drawn in: a rectangle of class plot-frame, which the browser
// test looks into for the colours of the players.
void appendPlotFrame(std::string& page, double x, double y, double width, double height);

// Gridlines across [left, right] at the ticks, with their labels right-aligned before
// left: each line with its label in a group of class y-tick.
void appendYAxis(std::string& page, const LinearScale& y, const Ticks& ticks,
                 const std::vector<std::string>& labels, double left, double right);
// A y axis of strokes against par: the labels signed ("+0.5", "-1") with the decimals the
// step needs, and "par" at 0.
void appendParAxis(std::string& page, const LinearScale& y, const Ticks& ticks, double left,
                   double right);
// The title of a y axis, turned to read upwards, centred on centreY at x; and of an x
// axis, centred under the plot.
void appendYAxisTitle(std::string& page, double x, double centreY, const PageText& title);
void appendXAxisTitle(std::string& page, double centreX, double y, const PageText& title);

// One entry of a legend: what it marks and its label.
enum class LegendMark { swatch, dot, line, dashedLine, hatched, ring };
struct LegendEntry {
    LegendMark mark = LegendMark::swatch;
    std::string colour;  // of the swatch, dot or line; the id of the hatching
    PageText label;
};
// The entries in rows from x, the first at the baseline y, each row as wide as width
// allows (each entry takes the room its label needs, estimated from its characters) and
// legendRowHeight below the one before.
inline constexpr double legendRowHeight = 17;
void appendLegend(std::string& page, double x, double y, const std::vector<LegendEntry>& entries,
                  double width);
// How much taller than one row appendLegend draws the entries.
double legendExtraHeight(const std::vector<LegendEntry>& entries, double width);

// The width of a text of our own at a font size, estimated from its characters.
double estimatedTextWidth(const PageText& text, double fontSize);
