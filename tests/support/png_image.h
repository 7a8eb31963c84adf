// A PNG reader for the browser tests: the screenshots that headless Chromium takes,
// decoded to 8-bit RGB pixels so that a test can look for the colours a page should show.
// It reads what Chromium writes (8 bits per channel, RGB or RGBA, not interlaced) and
// refuses anything else.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct RgbImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // red, green, blue of each pixel, row by row
};

// Decodes the PNG; false, with the reason in failure, when it cannot.
bool decodePng(const std::vector<std::uint8_t>& png, RgbImage& image, std::string& failure);

// How many pixels of the rectangle (clipped to the image) lie within tolerance of the
// colour on each channel.
int countColour(const RgbImage& image, int left, int top, int width, int height, std::uint8_t red,
                std::uint8_t green, std::uint8_t blue, int tolerance);
// Whether every pixel of the rectangle is within tolerance of the colour.
bool allOfColour(const RgbImage& image, int left, int top, int width, int height, std::uint8_t red,
                 std::uint8_t green, std::uint8_t blue, int tolerance);
