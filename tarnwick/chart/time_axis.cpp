// Laying out and drawing the time axis.
#include "tarnwick/chart/time_axis.h"

#include <algorithm>
#include <cmath>

#include "tarnwick/chart/chart_svg.h"
#include "tarnwick/rounds/round_dates.h"

namespace {

// The marks of a run keep this far from its ends, and a run is at least this wide.
constexpr double runPadding = 8;
// layOut goes below this width when there are too many runs for each to have it.
constexpr double narrowestRun = 28;
// A run narrower than this has one label, its year, in its middle.
constexpr double narrowRun = 70;
// The centres of two labels of four digits are at least this far apart.
constexpr double labelSpacing = 38;
// A stretch cut for its width, not its length, makes another run: at most this many.
constexpr int mostWidthCuts = 64;

// The runs of the sorted days, a new run after each cut gap, laid out over [left, right].
TimeAxis layOut(const std::vector<std::int32_t>& days, const std::vector<bool>& cutAfter,
                double left, double right) {
    // Needs sorted days, at least one of them, and one entry of cutAfter for each pair of
    // neighbours: cutAfter[i] parts days[i] from days[i + 1].
    TimeAxis axis;
    axis.left = left;
    axis.right = right;
    for (std::size_t i = 0; i < days.size(); ++i) {
        if (i == 0 || cutAfter[i - 1]) {
            axis.runs.push_back({days[i], days[i], 0, 0});
        }
        axis.runs.back().lastDay = days[i];
    }
    const std::size_t count = axis.runs.size();
    // The breaks together take at most half of the width, so that the runs keep the other half.
    // Over 616 units 20 runs have breaks of the full 16, while 21 runs have 308 / 20 = 15.4. A
    // single run has no break, and the test keeps it from dividing by zero.
    const double breakWidth =
        count > 1 ? std::min(axisBreakWidth, (right - left) / 2 / static_cast<double>(count - 1))
                  : 0;
    const double available = right - left - breakWidth * static_cast<double>(count - 1);
    // Capped at an equal share, so that the narrowest widths of all runs together never exceed
    // what is available: 20 runs over 616 units leave 312 for the runs, so the narrowest is 15.6
    // instead of 28.
    const double narrowest = std::min(narrowestRun, available / static_cast<double>(count));

    // Widths in proportion to the days spanned, each at least the narrowest: a run whose
    // share is narrower gets the narrowest, and the others share what is left.
    std::vector<bool> narrow(count, false);
    std::vector<double> widths(count, narrowest);
    // Giving a run the narrowest width takes room from the others, which can push another one
    // below it, so the shares are worked out again until a pass changes nothing. Each further pass
    // has one more narrow run, so the loop ends. With 600 units for runs of 10 and 990 days, the
    // first pass gives 6 and 594; the short run is set to 28, and the second pass gives the long
    // one 600 - 28 = 572.
    for (bool changed = true; changed;) {
        changed = false;
        double freeWidth = available;
        double freeDays = 0;
        std::size_t freeRuns = 0;
        for (std::size_t j = 0; j < count; ++j) {
            if (narrow[j]) {
                freeWidth -= narrowest;
            } else {
                freeDays += axis.runs[j].lastDay - axis.runs[j].firstDay;
                ++freeRuns;
            }
        }
        for (std::size_t j = 0; j < count; ++j) {
            if (narrow[j]) {
                continue;
            }
            const double spanned = axis.runs[j].lastDay - axis.runs[j].firstDay;
            // When the runs still sharing are all of a single day there are no days to share by,
            // so they get equal parts. Beside a longer run, a run of one day has a share of 0 and
            // ends up with the narrowest width.
            widths[j] = freeDays > 0 ? freeWidth * spanned / freeDays
                                     : freeWidth / static_cast<double>(freeRuns);
            if (widths[j] < narrowest) {
                narrow[j] = true;
                widths[j] = narrowest;
                changed = true;
            }
        }
    }
    double at = left;
    for (std::size_t j = 0; j < count; ++j) {
        axis.runs[j].left = at;
        axis.runs[j].right = at + widths[j];
        at += widths[j] + breakWidth;
    }
    return axis;
}

// The drawn width of a day within its run.
double dayWidth(const TimeRun& run) {
    // A run of 28 units over 6 days has 28 - 16 = 12 left between its paddings, so 2 a day. The
    // width is held at 0 where the paddings take the whole run, since a negative one would draw
    // later days to the left of earlier ones.
    const double days = run.lastDay - run.firstDay;
    return days > 0 ? std::max(0.0, run.right - run.left - 2 * runPadding) / days : 0;
}

// The gap between two marks of one run that is drawn widest: its index in the days, and
// its width; none when there is no gap within a run.
std::pair<std::size_t, double> widestGap(const TimeAxis& axis,
                                         const std::vector<std::int32_t>& days,
                                         const std::vector<bool>& cutAfter) {
    // The index is past the last gap until a gap wider than 0 is found, so a caller has to look at
    // the width before using it. Of equally wide gaps the first is kept.
    std::pair<std::size_t, double> widest{days.size(), 0};
    std::size_t run = 0;
    for (std::size_t i = 0; i + 1 < days.size(); ++i) {
        // A cut gap is where the next run starts, so counting the cuts gives the run of each day.
        // This holds only while the axis was laid out from this same cutAfter.
        if (cutAfter[i]) {
            ++run;
            continue;
        }
        double width = (days[i + 1] - days[i]) * dayWidth(axis.runs[run]);
        if (width > widest.second) {
            widest = {i, width};
        }
    }
    return widest;
}

// On a monthly chart the days are those of the months' marks, not of rounds, so only the months
// are named.
PageText breakTooltip(std::int32_t before, std::int32_t after, bool monthly) {
    const RoundDate last = dateOfDay(before);
    const RoundDate next = dateOfDay(after);
    if (monthly) {
        return escaped("No round between " + monthInWords(monthKey(last)) + " and " +
                       monthInWords(monthKey(next)));
    }
    return escaped("No round between " + dateInWords(last) + " and " + dateInWords(next));
}

// Labels exactly labelSpacing apart both fit: beside one at 100, another may stand at 138 but not
// at 137.
bool fitsAmong(const std::vector<TimeTick>& placed, double x) {
    return std::none_of(placed.begin(), placed.end(),
                        [x](const TimeTick& tick) { return std::abs(tick.x - x) < labelSpacing; });
}

}  // namespace

TimeAxis timeAxis(std::vector<std::int32_t> days, double left, double right) {
    std::sort(days.begin(), days.end());
    // Removes only neighbours that are equal, hence the sort first. Afterwards each gap is at
    // least one day.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    // One day, whichever it is, gives the axis a run, which layOut, runOf and axisX all count on.
    if (days.empty()) {
        days.push_back(0);
    }
    std::vector<bool> cutAfter(days.size() - 1, false);
    for (std::size_t i = 0; i + 1 < days.size(); ++i) {
        // A gap that ends exactly on the day yearLater gives is not cut for its length, though it
        // may still be cut for its width below.
        cutAfter[i] = days[i + 1] > yearLater(days[i]);
    }
    TimeAxis axis = layOut(days, cutAfter, left, right);
    const double widestAllowed = (right - left) * widestGapShare;
    // Only the widest gap is cut in each pass, because a cut changes the scale of the runs: a gap
    // that was narrow enough can become too wide, and the other way round. Over 616 units a gap
    // may take 123.2.
    for (int cuts = 0; cuts < mostWidthCuts; ++cuts) {
        auto [gap, width] = widestGap(axis, days, cutAfter);
        if (width <= widestAllowed) {
            break;
        }
        // The index is a real gap here, as its width is above the allowed one and so above 0.
        cutAfter[gap] = true;
        axis = layOut(days, cutAfter, left, right);
    }
    return axis;
}

std::size_t runOf(const TimeAxis& axis, std::int32_t day) {
    // Finds the first run that starts after the day; the one before it either holds the day or
    // ends before it. A day earlier than the first run goes to the first.
    auto after = std::upper_bound(
        axis.runs.begin(), axis.runs.end(), day,
        [](std::int32_t value, const TimeRun& run) { return value < run.firstDay; });
    if (after == axis.runs.begin()) {
        return 0;
    }
    auto run = static_cast<std::size_t>(after - axis.runs.begin()) - 1;
    // Between two runs: the nearer.
    if (run + 1 < axis.runs.size() && day > axis.runs[run].lastDay &&
        axis.runs[run + 1].firstDay - day < day - axis.runs[run].lastDay) {
        // A day halfway between stays with the earlier run: between a run that ends on day 100 and
        // one that starts on day 200, day 150 goes to the first and day 151 to the second.
        ++run;
    }
    return run;
}

double axisX(const TimeAxis& axis, std::int32_t day) {
    const TimeRun& run = axis.runs[runOf(axis, day)];
    // A run of one day has no scale, so its mark stands in the middle instead of at the left
    // padding.
    if (run.lastDay == run.firstDay) {
        return (run.left + run.right) / 2;
    }
    // A day that lies in a break is drawn at the nearest end of its run, not inside the break.
    const std::int32_t within = std::clamp(day, run.firstDay, run.lastDay);
    // For a run 216 wide from 56 that spans 100 days, a day takes 200 / 100 = 2 units, and the day
    // 30 days in stands at 56 + 8 + 60 = 124.
    return run.left + runPadding + (within - run.firstDay) * dayWidth(run);
}

std::vector<TimeTick> timeTicks(const TimeAxis& axis) {
    constexpr std::int32_t steps[] = {1, 2, 5, 10, 20, 50, 100};
    // The labels that name a run come first, then the first days of years.
    std::vector<TimeTick> runLabels;
    std::vector<TimeTick> yearTicks;
    for (const TimeRun& run : axis.runs) {
        const std::int32_t firstYear = dateOfDay(run.firstDay).year;
        const std::int32_t lastYear = dateOfDay(run.lastDay).year;
        std::vector<TimeTick> ticks;
        if (run.right - run.left >= narrowRun) {
            // The step is the first that brings the number of labels down to the room. A run 616
            // wide has room for 16: over 40 years, steps of 1 and 2 give 40 and 20, too many, and
            // 5 gives 8. If none is enough, the last step stays.
            const auto room = static_cast<std::int32_t>((run.right - run.left) / labelSpacing);
            std::int32_t step = steps[0];
            for (std::int32_t candidate : steps) {
                step = candidate;
                if ((lastYear - firstYear) / candidate <= room) {
                    break;
                }
            }
            for (std::int32_t year = firstYear; year <= lastYear; ++year) {
                const std::int32_t start = yearStart(year);
                // Years are labelled at multiples of the step, such as 1990 and 1995 for 5. A year
                // that began before the run has to be left out, because axisX would move its first
                // day to the run's left end.
                if (year % step == 0 && start >= run.firstDay && start <= run.lastDay) {
                    ticks.push_back({axisX(axis, start), year, true});
                }
            }
        }
        // Narrow runs come here, and wider ones that hold no first day of a labelled year; the
        // label is the year of the middle day.
        if (ticks.empty()) {
            const std::int32_t middle = run.firstDay + (run.lastDay - run.firstDay) / 2;
            // Otherwise the part before the first gridline is named too, if that label has room to
            // the left of it.
            runLabels.push_back({axisX(axis, middle), dateOfDay(middle).year, false});
        } else if (ticks.front().x - axisX(axis, run.firstDay) >= labelSpacing) {
            runLabels.push_back({axisX(axis, run.firstDay), firstYear, false});
        }
        yearTicks.insert(yearTicks.end(), ticks.begin(), ticks.end());
    }
    std::vector<TimeTick> placed;
    // The order of the groups decides which label gives way: a year too close to a run's label is
    // dropped, together with its gridline.
    for (const std::vector<TimeTick>* group : {&runLabels, &yearTicks}) {
        for (const TimeTick& tick : *group) {
            if (fitsAmong(placed, tick.x)) {
                placed.push_back(tick);
            }
        }
    }
    std::sort(placed.begin(), placed.end(),
              [](const TimeTick& a, const TimeTick& b) { return a.x < b.x; });
    return placed;
}

std::string breakLength(std::int32_t before, std::int32_t after) {
    const RoundDate last = dateOfDay(before);
    const RoundDate next = dateOfDay(after);
    // Counts whole months, so one that is not complete is taken off: from 20 March to 5 August is
    // 5 - 1 = 4 months.
    const std::int32_t months =
        (next.year - last.year) * 12 + next.month - last.month - (next.day < last.day ? 1 : 0);
    // Years are rounded down, so 30 months read as 2 years. Starting at 24 months, and the months
    // below at 2, means neither word is needed in the singular.
    if (months >= 24) {
        return std::to_string(months / 12) + " years";
    }
    if (months >= 2) {
        return std::to_string(months) + " months";
    }
    const std::int32_t days = after - before;
    return std::to_string(days) + (days == 1 ? " day" : " days");
}

std::string breakText(std::int32_t before, std::int32_t after) {
    const RoundDate last = dateOfDay(before);
    const RoundDate next = dateOfDay(after);
    const std::string dot = " \u00B7 ";
    if (last.year != next.year) {
        return std::to_string(last.year) + dot + breakLength(before, after) + dot +
               std::to_string(next.year);
    }
    const std::string month = monthInWords(monthKey(last));
    // Cuts the year off the first month, as both are in the same year and the second month still
    // shows it. This relies on the year following the last space.
    return month.substr(0, month.rfind(' ')) + dot + breakLength(before, after) + dot +
           monthInWords(monthKey(next));
}

void appendTimeAxis(std::string& page, const TimeAxis& axis, double plotTop, double plotBottom,
                    bool monthly) {
    constexpr double breakFontSize = 11;
    constexpr double breakTextGap = 12;
    double freeFrom = axis.left;  // where the next break's text may start
    for (std::size_t j = 0; j + 1 < axis.runs.size(); ++j) {
        const double left = axis.runs[j].right;
        const double right = axis.runs[j + 1].left;
        const double middle = (left + right) / 2;
        const std::int32_t before = axis.runs[j].lastDay;
        const std::int32_t after = axis.runs[j + 1].firstDay;
        appendRect(page, left, plotTop, right - left, plotBottom - plotTop, {}, "axis-break",
                   breakTooltip(before, after, monthly));
        // Two parallel slanting strokes across the axis line, 5 units above and below it.
        appendLine(page, middle - 5, plotBottom + 5, middle - 1, plotBottom - 5, "break-mark");
        appendLine(page, middle + 1, plotBottom + 5, middle + 5, plotBottom - 5, "break-mark");
        // The whole text where it fits, centred on the break as far as the axis allows;
        // else the length alone; else the tooltip only.
        for (const std::string& text : {breakText(before, after), breakLength(before, after)}) {
            const PageText words = escaped(text);
            const double width = estimatedTextWidth(words, breakFontSize);
            // The inner max keeps the upper bound from falling below the lower one, which
            // std::clamp requires. With the middle at 650, the right end at 672 and a text 100
            // wide, the start moves from 600 to 572; if an earlier text leaves room only from 590,
            // the text would end at 690, and the shorter one is tried.
            const double start =
                std::clamp(middle - width / 2, freeFrom, std::max(freeFrom, axis.right - width));
            if (start + width > axis.right + 0.5) {
                continue;
            }
            appendSvgText(page, start + width / 2, plotBottom + breakTextDepth, "break-label",
                          "middle", words);
            // Moved on only when a text was drawn, so a break without one leaves its room to the
            // next.
            freeFrom = start + width + breakTextGap;
            break;
        }
    }
    for (const TimeTick& tick : timeTicks(axis)) {
        beginGroup(page, "x-tick");
        if (tick.gridline) {
            appendLine(page, tick.x, plotTop, tick.x, plotBottom + 4, "grid");
        }
        appendSvgText(page, tick.x, plotBottom + 18, "tick", "middle",
                      escaped(std::to_string(tick.year)));
        endGroup(page);
    }
}

void appendTimeLine(std::string& page, const TimeAxis& axis, std::string_view lineClass,
                    std::string_view stroke, const std::vector<TimePoint>& points) {
    std::vector<SvgPoint> line;
    std::size_t run = 0;
    for (std::size_t i = 0; i <= points.size(); ++i) {
        // The extra step after the last point takes a run number that differs from the current
        // one, so that the last line is drawn as well. The points have to be in order of time,
        // since each change of run ends a line.
        const std::size_t pointRun = i < points.size() ? runOf(axis, points[i].day) : run + 1;
        if (pointRun != run || i == points.size()) {
            // A single point in a run makes no line.
            if (line.size() > 1) {
                appendPolyline(page, lineClass, stroke, line);
            }
            line.clear();
        }
        if (i < points.size()) {
            run = pointRun;
            line.push_back({axisX(axis, points[i].day), points[i].y});
        }
    }
}

void appendTimeAxisWithTitles(std::string& page, const TimeAxis& axis, double plotBottom,
                              bool monthly, const PageText& yTitle) {
    appendTimeAxis(page, axis, timePlotTop, plotBottom, monthly);
    appendYAxisTitle(page, 16, (timePlotTop + plotBottom) / 2, yTitle);
    // Centred on the plot's constants, not on the axis's own ends, so the axis has to be laid out
    // from timePlotLeft to timePlotRight.
    appendXAxisTitle(page, (timePlotLeft + timePlotRight) / 2, plotBottom + timeTitleDepth,
                     escaped(monthly ? "Month" : "Day the round was added"));
}
