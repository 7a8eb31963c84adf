// Placeholder: replaced by the real implementation.
#include "cardbook/reports/totals_report.h"
void rankHandicaps(StatsTotals&, const HoleCard&) {}
void writeTotalsReport() {}
