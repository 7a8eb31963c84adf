// The players' colours: every two of the palette far enough apart to be told apart, by the
// CIE Delta E 2000 colour difference of their sRGB values.
#include "tarnwick/chart/chart_style.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace {

// Converts sRGB colours to L*a*b* and measures how far apart two of them look, then holds the
// players' palette to a minimum distance. The first test checks the measure against known
// differences, so that the limit in the second rests on a formula that has been tried. The helpers
// keep no state, so the tests may run in any order. Hues travel between them in degrees, from 0 up
// to 360, and become radians only inside the sine and cosine calls.
struct Lab {
    double lightness = 0;
    double a = 0;
    double b = 0;
};

// sRGB (D65) to CIE L*a*b*.
Lab labOf(const RgbColour& colour) {
    auto linear = [](std::uint8_t part) {
        const double c = part / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    const double r = linear(colour.red);
    const double g = linear(colour.green);
    const double b = linear(colour.blue);
    // Dividing by the white point brings white to 1 on this axis, as the three factors add up to
    // 0.95047; greys therefore end with a and b at about 0.
    const double x = (0.4124564 * r + 0.3575761 * g + 0.1804375 * b) / 0.95047;
    const double y = 0.2126729 * r + 0.7151522 * g + 0.0721750 * b;
    const double z = (0.0193339 * r + 0.1191920 * g + 0.9503041 * b) / 1.08883;
    auto f = [](double t) {
        // The two branches meet at the threshold: for 216/24389 the cube root is 6/29, and the
        // straight line gives (8 + 16) / 116, the same.
        return t > 216.0 / 24389 ? std::cbrt(t) : (24389.0 / 27 * t + 16) / 116;
    };
    return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double radians(double degrees) {
    return degrees * std::numbers::pi / 180;
}

double degreesOf(double y, double x) {
    if (x == 0 && y == 0) {
        return 0;
    }
    const double angle = std::atan2(y, x) * 180 / std::numbers::pi;
    return angle < 0 ? angle + 360 : angle;
}

// CIEDE2000, with the weights kL = kC = kH = 1.
double deltaE2000(const Lab& first, const Lab& second) {
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double meanC7 = std::pow((c1 + c2) / 2, 7);
    const double g = 0.5 * (1 - std::sqrt(meanC7 / (meanC7 + std::pow(25.0, 7))));
    const double a1 = (1 + g) * first.a;
    const double a2 = (1 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
    const double h1 = degreesOf(first.b, a1);
    const double h2 = degreesOf(second.b, a2);
    const double dL = second.lightness - first.lightness;
    const double dC = cp2 - cp1;
    double dh = 0;
    if (cp1 * cp2 != 0) {
        dh = h2 - h1;
        // Takes the shorter way round the circle: from 350 to 10 degrees the plain difference is
        // -340, which becomes 20.
        dh += dh > 180 ? -360 : dh < -180 ? 360 : 0;
    }
    const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(radians(dh / 2));
    const double meanL = (first.lightness + second.lightness) / 2;
    const double meanCp = (cp1 + cp2) / 2;
    // A grey has hue 0 from degreesOf, so when either colour is grey the sum is already the other
    // one's hue and must not be halved.
    double meanH = h1 + h2;
    if (cp1 * cp2 != 0) {
        // The mean has to lie on the shorter arc too: 10 and 300 give (310 + 360) / 2 = 335, not
        // 155.
        meanH = std::abs(h1 - h2) <= 180 ? (h1 + h2) / 2
                : h1 + h2 < 360          ? (h1 + h2 + 360) / 2
                                         : (h1 + h2 - 360) / 2;
    }
    const double t = 1 - 0.17 * std::cos(radians(meanH - 30)) +
                     0.24 * std::cos(radians(2 * meanH)) + 0.32 * std::cos(radians(3 * meanH + 6)) -
                     0.20 * std::cos(radians(4 * meanH - 63));
    const double dTheta = 30 * std::exp(-std::pow((meanH - 275) / 25, 2));
    const double meanCp7 = std::pow(meanCp, 7);
    const double rC = 2 * std::sqrt(meanCp7 / (meanCp7 + std::pow(25.0, 7)));
    const double sL = 1 + 0.015 * std::pow(meanL - 50, 2) / std::sqrt(20 + std::pow(meanL - 50, 2));
    const double sC = 1 + 0.045 * meanCp;
    const double sH = 1 + 0.015 * meanCp * t;
    // Couples the chroma and hue differences, almost only for hues near 275, where dTheta peaks at
    // 30; the term it feeds can be negative and lower the result.
    const double rT = -std::sin(radians(2 * dTheta)) * rC;
    return std::sqrt(std::pow(dL / sL, 2) + std::pow(dC / sC, 2) + std::pow(dH / sH, 2) +
                     rT * (dC / sC) * (dH / sH));
}

TEST(ChartStyle, TheColourDifferenceIsThatOfThePublishedPairs) {
    // Pairs of the published test data of the formula, with their differences.
    struct Pair {
        Lab first, second;
        double difference;
    };
    // The second pair has hues 0 and about 332, so it runs through the wrap-around of difference
    // and mean; the fifth has a pure grey and takes the zero-chroma path.
    for (const Pair& pair :
         {Pair{{50, 2.6772, -79.7751}, {50, 0, -82.7485}, 2.0425},
          Pair{{50, 2.5, 0}, {73, 25, -18}, 27.1492},
          Pair{{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
          Pair{{22.7233, 20.0904, -46.694}, {23.0331, 14.973, -42.5619}, 2.0373},
          Pair{{50, -1, 2}, {50, 0, 0}, 2.3669},
          Pair{{2.0776, 0.0795, -1.135}, {0.9033, -0.0636, -0.5514}, 0.9082}}) {
        EXPECT_NEAR(deltaE2000(pair.first, pair.second), pair.difference, 1e-4);
    }
    // sRGB white and black.
    EXPECT_NEAR(labOf({255, 255, 255}).lightness, 100, 1e-3);
    EXPECT_NEAR(deltaE2000(labOf({255, 255, 255}), labOf({0, 0, 0})), 100, 1e-3);
}

TEST(ChartStyle, EveryTwoPlayerColoursDifferByAtLeast20) {
    for (std::size_t i = 0; i < playerColourCount; ++i) {
        for (std::size_t k = i + 1; k < playerColourCount; ++k) {
            EXPECT_GE(deltaE2000(labOf(playerColours[i]), labOf(playerColours[k])), 20)
                << colourText(playerColours[i]) << " and " << colourText(playerColours[k]);
        }
    }
}

}  // namespace
