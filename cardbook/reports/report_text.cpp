// Placeholder: replaced by the real implementation.
#include "cardbook/reports/report_text.h"
std::string intToText(std::int32_t value) { return std::to_string(value); }
void writeCentred(ReportFile&, std::string_view, std::uint8_t) {}
std::string_view windDirectionName(std::uint16_t) { return "?"; }
std::string roundDescription(const RoundTag&) { return {}; }
void writeRoundDescription(ReportFile&, const RoundTag&) {}
void writeTieList(ReportFile&, const RoundListNode*, std::string_view) {}
void writeClubList(ReportFile&, const RoundListNode*, std::string_view) {}
std::string playersLine(const PlayerFilter&) { return {}; }
