// The axes of the charts: a linear scale from figures to SVG coordinates, and ticks on
// round numbers (whole strokes, tenths of a stroke). Used by the scoring, index, holes and
// score-class charts; the time axis has a file of its own (time_axis.h).
#pragma once

// Maps the domain [low, high] onto the coordinates [from, to]; to may be less than from
// (the y axis of SVG runs downwards).
struct LinearScale {
    double low = 0;
    double high = 1;
    double from = 0;
    double to = 1;
};

double scaled(const LinearScale& scale, double value);

// Ticks on multiples of a round step (1, 2 or 5 times a power of ten, at least
// smallestStep: whole strokes on an axis of round totals) that cover [low, high] with at
// most maxSteps steps; the first tick is at or below low, the last at or above high. A
// domain of one value is widened by one step each side.
struct Ticks {
    double first = 0;
    double step = 1;
    int count = 0;  // ticks first, first + step, ...
};
Ticks roundTicks(double low, double high, int maxSteps, double smallestStep = 0);
double tickValue(const Ticks& ticks, int index);

// The decimals that the ticks of a step need: 0.05 two, 0.5 one, 1 none (at most three).
int tickDecimals(double step);
