// Placeholder: replaced by the real implementation.
#include "cardbook/reports/rounds_played_report.h"
void writeRoundsPlayedLine(const RoundRecord&) {}
