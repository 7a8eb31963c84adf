// Writing DATE.TMP.
#include "datemark/saved_date_file.h"

#include "platform/replacement_file.h"

namespace {

void putWord(std::array<std::uint8_t, savedDateFileSize>& bytes, std::size_t offset,
             std::uint16_t value) {
    bytes[offset] = static_cast<std::uint8_t>(value & 0xFF);
    bytes[offset + 1] = static_cast<std::uint8_t>(value >> 8);
}

}  // namespace

std::array<std::uint8_t, savedDateFileSize> encodeSavedDate(const SavedDate& saved) {
    std::array<std::uint8_t, savedDateFileSize> bytes{};
    putWord(bytes, 0, saved.year);
    putWord(bytes, 2, saved.month);
    putWord(bytes, 4, saved.day);
    putWord(bytes, 6, saved.hour);
    return bytes;
}

void writeSavedDateFile(const SavedDate& saved) {
    std::array<std::uint8_t, savedDateFileSize> bytes = encodeSavedDate(saved);
    // Complete and on the device before it takes the name: a DATE.TMP that is there holds
    // a whole date.
    replaceFileWhole(savedDateFileName, bytes, true);
}
