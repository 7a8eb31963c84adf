// Placeholder: replaced by the real implementation.
#include "cardbook/files/records_file.h"
std::uint8_t windBandOf(std::uint8_t) { return 1; }
void readHoleCard(ByteFile&, HoleCard&) {}
void readRecordsHeader(ByteFile&, std::string&, HoleCard&) {}
void readRound(ByteFile&, RoundRecord&) {}
void readRoundDetails(ByteFile&, RoundRecord&) {}
void writeRecordsHeader(ByteFile&, const std::string&, const HoleCard&) {}
void writeRound(ByteFile&, const RoundRecord&) {}
std::array<std::uint8_t, roundRecordSize> roundRecordBytes(const RoundRecord&) { return {}; }
