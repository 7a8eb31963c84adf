// Placeholder: replaced by the real implementation.
#include "platform/byte_file.h"
bool openByteFile(ByteFile&, const std::string&) { return false; }
void openByteFileOrStop(ByteFile&, const std::string&) {}
void createByteFile(ByteFile&, const std::string&) {}
std::uint8_t readFileByte(ByteFile&) { return 0; }
void readFileBytes(ByteFile&, std::span<std::uint8_t>) {}
void writeFileByte(ByteFile&, std::uint8_t) {}
void writeFileBytes(ByteFile&, std::span<const std::uint8_t>) {}
void seekByteFile(ByteFile&, std::uint64_t) {}
void syncByteFile(ByteFile&) {}
void truncateByteFile(ByteFile&, std::uint64_t) {}
void closeByteFile(ByteFile&) {}
void deleteFile(const std::string&) {}
int tryWriteFileBytes(ByteFile&, std::span<const std::uint8_t>) { return 0; }
int trySyncByteFile(ByteFile&) { return 0; }
