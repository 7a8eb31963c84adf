// Placeholder: replaced by the real implementation.
#include "cardbook/reports/hall_of_fame_report.h"
void writeHallOfFame() {}
