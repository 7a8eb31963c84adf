// Simulated clock for the in-process tests.
#include "platform/clock.h"
#include "tests/support/test_platform.h"

SimulatedClock simulatedClock;

CalendarDate readSystemDate() {
    return simulatedClock.date;
}
TimeOfDay readTimeOfDay() {
    return simulatedClock.time;
}

int setSystemDate(const CalendarDate& date) {
    // Runs before the refusal check, so the hook can still decide whether this set is refused.
    if (simulatedClock.whileSetting) {
        simulatedClock.whileSetting();
    }
    if (simulatedClock.refuseSetWith != 0) {
        return simulatedClock.refuseSetWith;
    }
    simulatedClock.date = date;
    // Refused sets are not recorded; setting the same date again is.
    simulatedClock.datesSet.push_back(date);
    return 0;
}

std::uint64_t clockSeed() {
    // A constant, so seeds repeat from run to run.
    return 12345;
}

void resetTestPlatform() {
    testConsole = TestConsole{};
    simulatedClock = SimulatedClock{};
}
