// Placeholder: replaced by the real implementation.
#include "platform/clock.h"
CalendarDate readSystemDate() { return {}; }
TimeOfDay readTimeOfDay() { return {}; }
int setSystemDate(const CalendarDate&) { return 1; }
std::uint64_t clockSeed() { return 0; }
