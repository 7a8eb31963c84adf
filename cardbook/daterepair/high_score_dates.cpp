// Placeholder: replaced by the real implementation.
#include "cardbook/daterepair/high_score_dates.h"
void repairHighScoreDates() {}
