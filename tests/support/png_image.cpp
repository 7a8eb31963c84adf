/*
 * Turns a PNG held in memory into rows of three-byte pixels and tests rectangles of them against a
 * colour. decodePng walks the chunks to learn the size and gather the compressed data, inflates it
 * in one go, then undoes the row filters from top to bottom, because a row may be predicted from
 * the one above. countColour and allOfColour clip the rectangle before they call nearColour, which
 * indexes the pixels without a check of its own. The image is to be used only after decodePng
 * returned true, as a failed call may already have set its size.
 */
#include "tests/support/png_image.h"

#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace {

constexpr std::uint8_t signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

// The bytes are widened before the shift, since a byte of 128 or more shifted by 24 would not fit
// an int. The bytes 0, 0, 3, 32 give 3 * 256 + 32 = 800.
std::uint32_t bigEndian(const std::uint8_t* bytes) {
    return static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
           static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
}

// Picks the neighbour nearest to a + b - c, with ties going to a, then b. For a = 10, b = 20, c =
// 12 the estimate is 18, the distances are 8, 2 and 6, and b is chosen.
int paeth(int a, int b, int c) {
    int p = a + b - c;
    int pa = std::abs(p - a);
    int pb = std::abs(p - b);
    int pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The caller sizes raw to the exact length expected. Data that ends early leaves room in the
// output, and data that is too long does not reach the end of the stream, so both are refused.
bool inflateAll(const std::vector<std::uint8_t>& compressed, std::vector<std::uint8_t>& raw) {
    z_stream stream{};
    if (inflateInit(&stream) != Z_OK) {
        return false;
    }
    stream.next_in = const_cast<Bytef*>(compressed.data());
    stream.avail_in = static_cast<uInt>(compressed.size());
    stream.next_out = raw.data();
    stream.avail_out = static_cast<uInt>(raw.size());
    int result = inflate(&stream, Z_FINISH);
    bool whole = result == Z_STREAM_END && stream.avail_out == 0;
    inflateEnd(&stream);
    return whole;
}

bool nearColour(const RgbImage& image, int x, int y, std::uint8_t red, std::uint8_t green,
                std::uint8_t blue, int tolerance) {
    const std::uint8_t* pixel =
        image.pixels.data() + (static_cast<std::size_t>(y) * image.width + x) * 3;
    return std::abs(pixel[0] - red) <= tolerance && std::abs(pixel[1] - green) <= tolerance &&
           std::abs(pixel[2] - blue) <= tolerance;
}

}  // namespace

bool decodePng(const std::vector<std::uint8_t>& png, RgbImage& image, std::string& failure) {
    if (png.size() < 8 || std::memcmp(png.data(), signature, 8) != 0) {
        failure = "not a PNG";
        return false;
    }
    std::vector<std::uint8_t> compressed;
    int channels = 0;
    // A chunk is a 4-byte length, a 4-byte type, the data and a 4-byte checksum, hence 12 bytes
    // besides the data. The checksum is stepped over, not compared.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        std::uint32_t length = bigEndian(&png[at]);
        if (at + 12 + length > png.size()) {
            failure = "a chunk runs past the end";
            return false;
        }
        const std::uint8_t* type = &png[at + 4];
        const std::uint8_t* data = &png[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            image.width = static_cast<int>(bigEndian(data));
            image.height = static_cast<int>(bigEndian(data + 4));
            int depth = data[8];
            int colourType = data[9];
            int interlace = data[12];
            channels = colourType == 2 ? 3 : colourType == 6 ? 4 : 0;
            if (depth != 8 || channels == 0 || interlace != 0) {
                failure = "not 8-bit RGB or RGBA without interlace";
                return false;
            }
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            // The IDAT chunks are pieces of one zlib stream, cut at arbitrary places, so they are
            // joined before inflating.
            compressed.insert(compressed.end(), data, data + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    if (channels == 0 || image.width <= 0 || image.height <= 0) {
        failure = "no image header";
        return false;
    }
    const std::size_t stride = static_cast<std::size_t>(image.width) * channels;
    // Each row is stored with a filter byte in front: an RGBA image 800 pixels wide has a stride
    // of 3200 and takes 3201 bytes a row.
    std::vector<std::uint8_t> raw((stride + 1) * image.height);
    if (!inflateAll(compressed, raw)) {
        failure = "the image data does not inflate to the image's size";
        return false;
    }
    // The row above the first one counts as all zeros.
    std::vector<std::uint8_t> previous(stride, 0);
    std::vector<std::uint8_t> line(stride);
    image.pixels.assign(static_cast<std::size_t>(image.width) * image.height * 3, 0);
    for (int y = 0; y < image.height; ++y) {
        const std::uint8_t* row = raw.data() + (stride + 1) * y;
        const int filter = row[0];
        for (std::size_t x = 0; x < stride; ++x) {
            // The neighbours are bytes of the same channel: a one pixel to the left, b above, c
            // above and to the left. Left of the first pixel they count as 0.
            int a = x >= static_cast<std::size_t>(channels) ? line[x - channels] : 0;
            int b = previous[x];
            int c = x >= static_cast<std::size_t>(channels) ? previous[x - channels] : 0;
            int predicted = filter == 1   ? a
                            : filter == 2 ? b
                            : filter == 3 ? (a + b) / 2
                            : filter == 4 ? paeth(a, b, c)
                                          : 0;
            if (filter > 4) {
                failure = "an unknown row filter";
                return false;
            }
            // The sum wraps at 256, as the filters require: 250 + 10 gives 4.
            line[x] = static_cast<std::uint8_t>(row[1 + x] + predicted);
        }
        for (int x = 0; x < image.width; ++x) {
            // Chromium's screenshots are opaque; an alpha channel is dropped.
            std::memcpy(&image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 3],
                        &line[static_cast<std::size_t>(x) * channels], 3);
        }
        // The row just decoded becomes the row above. What line then holds is stale, but a is read
        // only from bytes already written in the new row.
        previous.swap(line);
    }
    return true;
}

int countColour(const RgbImage& image, int left, int top, int width, int height, std::uint8_t red,
                std::uint8_t green, std::uint8_t blue, int tolerance) {
    int count = 0;
    // Clipping keeps the loop inside the image: left = -5 with width = 20 covers the columns 0 to
    // 14.
    for (int y = std::max(top, 0); y < std::min(top + height, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, image.width); ++x) {
            count += nearColour(image, x, y, red, green, blue, tolerance) ? 1 : 0;
        }
    }
    return count;
}

// Stops at the first pixel that differs. A rectangle that lies wholly outside the image has no
// pixel to differ, so the answer is true.
bool allOfColour(const RgbImage& image, int left, int top, int width, int height, std::uint8_t red,
                 std::uint8_t green, std::uint8_t blue, int tolerance) {
    for (int y = std::max(top, 0); y < std::min(top + height, image.height); ++y) {
        for (int x = std::max(left, 0); x < std::min(left + width, image.width); ++x) {
            if (!nearColour(image, x, y, red, green, blue, tolerance)) {
                return false;
            }
        }
    }
    return true;
}
