// Field access on byte files: unsigned bytes, 16-bit numbers stored low byte first, and
// fixed-width texts filled up with zero bytes. The results, records and high-score files
// are all read and written through these.
#pragma once

#include <cstdint>
#include <string>

#include "platform/byte_file.h"

std::uint8_t readByte(ByteFile& file);
// The value of two bytes, the first being the low byte.
std::uint16_t readWord(ByteFile& file);
// Reads width bytes (0 to 26); the text is the bytes before the first zero byte.
std::string readFixedText(ByteFile& file, int width);
