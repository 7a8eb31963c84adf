// Placeholder: replaced by the real implementation.
#include "platform/key_decoder.h"
DecodedKey decodeKey(std::span<const std::uint8_t> bytes) { return {true, 1, false, bytes[0]}; }
DecodedKey decodeKeyAtTimeout(std::span<const std::uint8_t> bytes) { return {true, bytes.size(), false, bytes[0]}; }
