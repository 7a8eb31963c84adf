// Placeholder: replaced by the real implementation.
#include "cardbook/files/byte_fields.h"
std::uint8_t readByte(ByteFile& file) { return readFileByte(file); }
std::uint16_t readWord(ByteFile&) { return 0; }
void writeField(ByteFile&, std::uint32_t, int) {}
std::string readFixedText(ByteFile&, int) { return {}; }
