// The colours of the chart page: one per player (chart_figures.h says which player has
// which), one per score class, and the scale of the weather map from better than the
// player's average to worse. The player colours are told apart by people with the common
// red or green colour blindness too, and none of the other colours is close to one of
// them. Used by the
// charts and by the browser test, which looks for the player colours in each chart.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "tarnwick/chart/chart_figures.h"

struct RgbColour {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
};

// Blue, rust, teal, pink, lime, crimson, violet and sky blue: every two of them at least 20
// apart in CIE Delta E 2000 (23.8 at the closest, blue and violet, 26 among the first six),
// and still about 18 apart as readers without red or without green cones see them.
inline constexpr RgbColour playerColours[playerColourCount] = {
    {0x5F, 0x74, 0xFF}, {0xBD, 0x45, 0x0B}, {0x00, 0x86, 0x72}, {0xFF, 0x51, 0x95},
    {0x9F, 0xB8, 0x20}, {0x8F, 0x0C, 0x37}, {0x60, 0x24, 0xB9}, {0x53, 0xBD, 0xD5}};
// The colour of a charted player, and as a text.
const RgbColour& playerColour(const PlayerFigures& player);
std::string playerColourText(const PlayerFigures& player);

// The five score classes of the score-class chart, from best to worst.
inline constexpr int chartClassCount = 5;
inline constexpr std::string_view chartClassNames[chartClassCount] = {
    "Eagles or better", "Birdies", "Pars", "Bogeys", "Double bogeys or worse"};
inline constexpr RgbColour chartClassColours[chartClassCount] = {{0x01, 0x66, 0x5E},
                                                                 {0x5A, 0xB4, 0xAC},
                                                                 {0xD9, 0xD9, 0xD9},
                                                                 {0xD8, 0xB3, 0x65},
                                                                 {0x8C, 0x51, 0x0A}};

// "#0072b2".
std::string colourText(const RgbColour& colour);

// The weather map's fill for an average that lies deviation strokes from the player's
// own average: teal below (better), white-grey at 0, brown above (worse), at full
// strength from limit strokes on.
RgbColour heatColour(double deviation, double limit);
// The fill of a weather cell of fewer rounds than its average can be trusted with: a
// hatching of this colour over white.
inline constexpr std::int64_t fewestShadedRounds = 3;
inline constexpr RgbColour fewRoundsHatching = {0xC8, 0xC8, 0xC8};
// Whether dark text reads on that fill (else white).
bool darkTextOn(const RgbColour& fill);
