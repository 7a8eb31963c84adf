// Colour texts and the weather map's scale.
#include "tarnwick/chart/chart_style.h"

#include <algorithm>
#include <cmath>

namespace {

// This and worse are the first and last of chartClassColours, so both charts share their end
// colours.
constexpr RgbColour better = {0x01, 0x66, 0x5E};
constexpr RgbColour even = {0xF5, 0xF5, 0xF2};
constexpr RgbColour worse = {0x8C, 0x51, 0x0A};

std::uint8_t mixed(std::uint8_t from, std::uint8_t to, double share) {
    // A share from 0 to 1 keeps the result between from and to, so it fits a byte: from 245 to 1
    // at 0.5 gives 123.
    return static_cast<std::uint8_t>(std::lround(from + (to - from) * share));
}

}  // namespace

std::string colourText(const RgbColour& colour) {
    constexpr char digits[] = "0123456789abcdef";
    std::string text = "#";
    for (std::uint8_t part : {colour.red, colour.green, colour.blue}) {
        text += digits[part >> 4];
        text += digits[part & 0xF];
    }
    return text;
}

const RgbColour& playerColour(const PlayerFigures& player) {
    return playerColours[player.colour % playerColourCount];
}

std::string playerColourText(const PlayerFigures& player) {
    return colourText(playerColour(player));
}

RgbColour heatColour(double deviation, double limit) {
    // A limit of 0 or less gives share 0, the middle colour, instead of a division by zero.
    double share = limit > 0 ? std::clamp(std::abs(deviation) / limit, 0.0, 1.0) : 0.0;
    const RgbColour& end = deviation < 0 ? better : worse;
    return {mixed(even.red, end.red, share), mixed(even.green, end.green, share),
            mixed(even.blue, end.blue, share)};
}

bool darkTextOn(const RgbColour& fill) {
    // Relative luminance, roughly: dark text on light fills.
    double luminance = 0.2126 * fill.red + 0.7152 * fill.green + 0.0722 * fill.blue;
    // On this scale of 0 to 255 the better end comes to about 80 and takes white text, the middle
    // to about 245 and takes dark.
    return luminance > 140;
}
