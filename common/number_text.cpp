// Numbers as text, built from integer arithmetic only.
#include "common/number_text.h"

#include <cstring>

namespace {

// The digits of a magnitude, written backwards from the end of a buffer; returns the
// number of characters used. 20 characters hold every 64-bit magnitude.
int digitsBackwards(std::uint64_t magnitude, char* end) {
    int used = 0;
    do {
        *--end = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
        ++used;
    } while (magnitude != 0);
    return used;
}

std::uint64_t magnitudeOf(std::int64_t value) {
    // Negating in unsigned arithmetic keeps the smallest 64-bit value right.
    return value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
}

// text is the end of a buffer that has room before it for the blanks of every field
// narrower than fieldRoom; the field goes to the line in one append.
constexpr int fieldRoom = 24;
constexpr int maxDecimals = 9;

// The reports use up to 2 decimals; more than 9 would not fit the arithmetic.
int decimalsKept(int decimals) {
    return decimals < 0 ? 0 : decimals > maxDecimals ? maxDecimals : decimals;
}

// |sum / count| times 10^decimals, rounded half away from zero on the exact quotient.
std::uint64_t scaledMagnitude(std::int64_t sum, std::int64_t count, int decimals) {
    std::uint64_t scale = 1;
    for (int d = 0; d < decimals; ++d) {
        scale *= 10;
    }
    const std::uint64_t dividend = magnitudeOf(sum);
    const std::uint64_t divisor = magnitudeOf(count);
    const std::uint64_t fraction = dividend % divisor * scale;
    std::uint64_t scaled = dividend / divisor * scale + fraction / divisor;
    const std::uint64_t remainder = fraction % divisor;
    if (remainder >= divisor - remainder) {
        ++scaled;  // half or more of the last place: away from zero
    }
    return scaled;
}

bool quotientIsNegative(std::int64_t sum, std::int64_t count) {
    return (sum < 0) != (count < 0);
}

void appendPadded(std::string& line, char* text, int length, int width) {
    if (width > length && width <= fieldRoom) {
        text -= width - length;
        std::memset(text, ' ', static_cast<std::size_t>(width - length));
        length = width;
    } else if (width > length) {
        line.append(static_cast<std::size_t>(width - length), ' ');
    }
    line.append(text, static_cast<std::size_t>(length));
}

}  // namespace

std::string intToText(std::int64_t value) {
    std::string text;
    appendWholeNumber(text, value);
    return text;
}

void appendWholeNumber(std::string& line, std::int64_t value) {
    appendIntegerField(line, value, 0);
}

std::string groupedNumber(std::uint64_t value) {
    std::string digits = std::to_string(value);
    std::string text;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) {
            text += ',';
        }
        text += digits[i];
    }
    return text;
}

std::string countedNoun(std::uint64_t count, std::string_view noun, DigitGroups groups) {
    std::string text =
        groups == DigitGroups::thousands ? groupedNumber(count) : std::to_string(count);
    text += ' ';
    text += noun;
    if (count != 1) {
        text += 's';
    }
    return text;
}

void appendIntegerField(std::string& line, std::int64_t value, int width) {
    if (width > fieldRoom) {
        char buffer[integerFieldRoom + 1];
        char* end = putIntegerField(buffer, value, 0);
        auto length = static_cast<int>(end - buffer);
        if (width > length) {
            line.append(static_cast<std::size_t>(width - length), ' ');
        }
        line.append(buffer, static_cast<std::size_t>(length));
        return;
    }
    char buffer[fieldRoom + integerFieldRoom];
    char* end = putIntegerField(buffer, value, width);
    line.append(buffer, static_cast<std::size_t>(end - buffer));
}

char* putWideIntegerField(char* out, std::int64_t value, int width) {
    char digits[integerFieldRoom];
    char* end = digits + sizeof digits;
    int length = digitsBackwards(magnitudeOf(value), end);
    if (value < 0) {
        end[-length - 1] = '-';
        ++length;
    }
    int blanks = width > length ? width - length : 0;
    std::memset(out, ' ', static_cast<std::size_t>(blanks));
    std::memcpy(out + blanks, end - length, static_cast<std::size_t>(length));
    return out + blanks + length;
}

void appendRealField(std::string& line, std::int64_t sum, std::int64_t count, int width,
                     int decimals) {
    if (count == 0) {
        line.append(static_cast<std::size_t>(width > 0 ? width : 0), '-');
        return;
    }
    decimals = decimalsKept(decimals);
    const std::uint64_t scaled = scaledMagnitude(sum, count, decimals);

    char buffer[fieldRoom + 48] = {};
    char* end = buffer + sizeof buffer;
    int length = digitsBackwards(scaled, end);
    while (length < decimals + 1) {
        end[-++length] = '0';
    }
    if (decimals > 0) {
        // Move the integer digits one place left to open the decimal point.
        char* point = end - decimals - 1;
        for (char* c = end - length - 1; c < point; ++c) {
            c[0] = c[1];
        }
        *point = '.';
        ++length;
    }
    if (quotientIsNegative(sum, count) && scaled != 0) {
        end[-++length] = '-';
    }
    appendPadded(line, end - length, length, width);
}

std::string realField(std::int64_t sum, std::int64_t count, int width, int decimals) {
    std::string text;
    appendRealField(text, sum, count, width, decimals);
    return text;
}

std::int64_t roundedQuotient(std::int64_t sum, std::int64_t count, int decimals) {
    const auto scaled =
        static_cast<std::int64_t>(scaledMagnitude(sum, count, decimalsKept(decimals)));
    return quotientIsNegative(sum, count) ? -scaled : scaled;
}
