// Field access on byte files, one byte at a time through the byte file's buffer.
#include "golf/files/byte_fields.h"

#include <array>
#include <cerrno>
#include <span>

#include "common/byte_coding.h"
#include "platform/program_stop.h"

namespace {

constexpr int widestTextField = 26;

}  // namespace

std::uint8_t readByte(ByteFile& file) {
    return readFileByte(file);
}

std::uint16_t readWord(ByteFile& file) {
    std::array<std::uint8_t, 2> bytes{};
    readFileBytes(file, bytes);
    return getWord(bytes, 0);
}

std::string readFixedText(ByteFile& file, int width) {
    // Checked before the span is made: a negative width would convert to a huge size, and one
    // above 26 would reach past the array.
    if (width < 0 || width > widestTextField) {
        stopProgram(EINVAL, "reading", file.name,
                    "a text field of " + std::to_string(width) + " bytes is out of range");
    }
    std::array<std::uint8_t, widestTextField> bytes{};
    std::span<std::uint8_t> field(bytes.data(), static_cast<std::size_t>(width));
    // The full width is read even when the text ends sooner, so the next read starts at the
    // following field.
    readFileBytes(file, field);
    return getFixedText(field);
}
