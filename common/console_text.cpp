// Console-safe text: control bytes shown as '?'.
#include "common/console_text.h"

#include <cstdint>

namespace {

// Copies the text and replaces control bytes one for one in the copy, so its length and every
// other byte stay unchanged.
constexpr std::uint8_t firstPrintable = 32;
constexpr std::uint8_t deleteCode = 127;
// Bytes are judged singly, so a UTF-8 continuation byte in this range becomes '?' too.
constexpr std::uint8_t firstEightBitControl = 128;
constexpr std::uint8_t lastEightBitControl = 159;

bool isControl(std::uint8_t code) {
    return code < firstPrintable || code == deleteCode ||
           (code >= firstEightBitControl && code <= lastEightBitControl);
}

}  // namespace

std::string consoleSafeText(std::string_view text) {
    std::string shown(text);
    for (char& c : shown) {
        if (isControl(static_cast<std::uint8_t>(c))) {
            c = '?';
        }
    }
    return shown;
}
