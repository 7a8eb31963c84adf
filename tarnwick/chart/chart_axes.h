// The axes of the charts: a linear scale from figures to SVG coordinates, and ticks on
// round numbers (whole strokes, tenths of a stroke, whole years). Used by the scoring,
// holes and score-class charts.
#pragma once

#include <cstdint>
#include <vector>

// Maps the domain [low, high] onto the coordinates [from, to]; to may be less than from
// (the y axis of SVG runs downwards).
struct LinearScale {
    double low = 0;
    double high = 1;
    double from = 0;
    double to = 1;
};

double scaled(const LinearScale& scale, double value);

// Ticks on multiples of a round step (1, 2, 2.5 or 5 times a power of ten) that cover
// [low, high] with at most maxTicks steps; the first tick is at or below low, the last at
// or above high. A domain of one value is widened by one step each side.
struct Ticks {
    double first = 0;
    double step = 1;
    int count = 0;  // ticks first, first + step, ...
};
Ticks roundTicks(double low, double high, int maxSteps);
double tickValue(const Ticks& ticks, int index);

// Years for the time axis: whole years on a step of 1, 2, 5, 10, 20, 50 or 100 with at
// most maxSteps steps, from a multiple of the step at or before firstYear to one after
// lastYear.
struct YearTicks {
    std::int32_t first = 0;
    std::int32_t step = 1;
    int count = 0;
};
YearTicks yearTicks(std::int32_t firstYear, std::int32_t lastYear, int maxSteps);
