// Scales and round ticks.
#include "tarnwick/chart/chart_axes.h"

#include <cmath>

// Places figures on an axis and chooses its ticks. roundTicks settles the first tick, step and
// count; tickValue then turns an index into a figure, which scaled can map to a coordinate.
double scaled(const LinearScale& scale, double value) {
    // A domain of one value would divide by zero below.
    if (scale.high == scale.low) {
        return scale.from;
    }
    return scale.from + (value - scale.low) / (scale.high - scale.low) * (scale.to - scale.from);
}

Ticks roundTicks(double low, double high, int maxSteps, double smallestStep) {
    constexpr double multiples[] = {1, 2, 5};
    double span = high - low;
    // Steps rise from here, so the first that fits is the finest: 68 to 105 with maxSteps 5 starts
    // at 0.1, passes over 5 (eight steps) and returns first 60, step 10, count 6.
    double magnitude = std::pow(10.0, std::floor(std::log10(span > 0 ? span : 1))) / 100;
    Ticks ticks;
    for (int power = 0; power < 12; ++power, magnitude *= 10) {
        for (double multiple : multiples) {
            double step = multiple * magnitude;
            if (step < smallestStep * (1 - 1e-9)) {
                continue;
            }
            // Rounded to the step's own precision, so that 0.1 * 3 lands on 0.3.
            double first = std::floor(low / step + 1e-9) * step;
            // The slack keeps a bound already on a multiple from gaining a step through binary
            // error.
            double last = std::ceil(high / step - 1e-9) * step;
            if (last == first) {
                first -= step;
                last += step;
            }
            auto steps = static_cast<int>(std::lround((last - first) / step));
            if (steps <= maxSteps) {
                return {first, step, steps + 1};
            }
        }
    }
    // No step fitted, as when maxSteps is 0: two ticks, span apart.
    return {low, span > 0 ? span : 1, 2};
}

double tickValue(const Ticks& ticks, int index) {
    double value = ticks.first + ticks.step * index;
    // Whole multiples of the step print without a tail of binary fractions.
    return std::round(value / ticks.step) * ticks.step;
}

int tickDecimals(double step) {
    int decimals = 0;
    // The tolerance absorbs binary error left by the multiplications.
    for (double scaled = step; decimals < 3 && std::abs(scaled - std::round(scaled)) > 1e-9;
         scaled *= 10) {
        ++decimals;
    }
    return decimals;
}
