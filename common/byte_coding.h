// The fixed-width fields of the suite's file formats in byte buffers: unsigned 16-bit
// numbers stored low byte first, and texts in fields of a fixed width filled up with zero
// bytes (a text as long as its field has no zero byte). Pure, header-only: the records
// file, the results and high-score files, DATE.TMP and the archive tool all encode and
// decode their bytes through these, so that no format writes bytes by hand.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The low 16 bits of value at offset, low byte first.
inline void putWord(std::span<std::uint8_t> bytes, std::size_t offset, std::uint32_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>((value >> 8) & 0xFF);
}

// The 16-bit value at offset: the first byte is the low one.
inline std::uint16_t getWord(std::span<const std::uint8_t> bytes, std::size_t offset) {
    return static_cast<std::uint16_t>(bytes[offset] | bytes[offset + 1] << 8);
}

// The text's bytes, then zero bytes to the end of the field; a longer text is cut.
inline void putFixedText(std::span<std::uint8_t> field, std::string_view text) {
    std::size_t length = std::min(text.size(), field.size());
    std::copy_n(text.begin(), length, field.begin());
    std::fill(field.begin() + static_cast<std::ptrdiff_t>(length), field.end(), 0);
}

// The bytes of the field before its first zero byte, or all of them when it has none; the
// assign form reuses the text's buffer, for a reader of a million records.
inline void assignFixedText(std::string& text, std::span<const std::uint8_t> field) {
    std::size_t length = 0;
    while (length < field.size() && field[length] != 0) {
        ++length;
    }
    text.assign(reinterpret_cast<const char*>(field.data()), length);
}

inline std::string getFixedText(std::span<const std::uint8_t> field) {
    std::string text;
    assignFixedText(text, field);
    return text;
}
