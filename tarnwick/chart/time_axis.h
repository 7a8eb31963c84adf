// The time axis of the scoring chart and of the index chart, on which a long stretch
// without a round does not take over: the days of the marks drawn are laid out in runs,
// and between two runs the stretch without a mark is cut out and drawn as a narrow break.
// A stretch is cut when it lasts more than 12 months, or when it would otherwise take more
// than a fifth of the plot's width; the runs share the rest of the width in proportion to
// the days they span, each wide enough to show its marks. No line is drawn across a
// break, and under the axis each break is named in words, with the years on both sides and
// its length ("1993 · 33 years · 2027"). Laid out in pure code; drawn with the chart's
// own builders.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tarnwick/chart/page_text.h"

// The plot of the charts on a time axis, in chart units.
inline constexpr double timePlotLeft = 56;
// The right margin holds the label of a reference line (the scoring chart's par).
inline constexpr double timePlotRight = 672;
inline constexpr double timePlotTop = 34;
// The widest a break is drawn, and the most of the plot a stretch may take uncut.
inline constexpr double axisBreakWidth = 16;
inline constexpr double widestGapShare = 0.2;

// Days from firstDay to lastDay drawn from left to right (chart units).
struct TimeRun {
    std::int32_t firstDay = 0;
    std::int32_t lastDay = 0;
    double left = 0;
    double right = 0;
};

struct TimeAxis {
    std::vector<TimeRun> runs;  // in order of time, breaks between them
    double left = 0;
    double right = 0;
};

// The axis of the marks' days (day numbers, chart_dates.h, in any order, repeated or not)
// over [left, right].
TimeAxis timeAxis(std::vector<std::int32_t> days, double left, double right);
// The run of a day: the one that holds it, else the nearest.
std::size_t runOf(const TimeAxis& axis, std::int32_t day);
// Where a day is drawn.
double axisX(const TimeAxis& axis, std::int32_t day);

// A label under the axis: at a year's first day, with a gridline, or naming the year of a
// run without one.
struct TimeTick {
    double x = 0;
    std::int32_t year = 0;
    bool gridline = false;
};
// The labels of the axis, none lying over another.
std::vector<TimeTick> timeTicks(const TimeAxis& axis);

// A line through points on the axis (y in chart units), drawn as one polyline for each
// run: none across a break.
struct TimePoint {
    std::int32_t day = 0;
    double y = 0;
};
void appendTimeLine(std::string& page, const TimeAxis& axis, std::string_view lineClass,
                    std::string_view stroke, const std::vector<TimePoint>& points);

// A break's text: the years on both sides (the months when both are in one year) and the
// stretch's length, "1993 · 33 years · 2027", "March · 5 months · August 1993"; or
// the length alone.
std::string breakText(std::int32_t before, std::int32_t after);
std::string breakLength(std::int32_t before, std::int32_t after);
// Where the breaks' texts stand under the axis, and how far under the plot the axis's
// title is.
inline constexpr double breakTextDepth = 33;
inline constexpr double timeTitleDepth = 50;

// Draws the year labels and gridlines under and across the plot from plotTop to
// plotBottom, each line with its label in a group of class x-tick, and each break as a
// shaded band with a mark on the axis, named under the labels (breakText, the length alone
// where that does not fit beside the others) and in its tooltip (in months when monthly).
void appendTimeAxis(std::string& page, const TimeAxis& axis, double plotTop, double plotBottom,
                    bool monthly);
// The time axis of a plot from timePlotTop to plotBottom (appendTimeAxis), with the title of
// the y axis beside the plot and that of the time under it.
void appendTimeAxisWithTitles(std::string& page, const TimeAxis& axis, double plotBottom,
                              bool monthly, const PageText& yTitle);
