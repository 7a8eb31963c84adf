// The clock of the test builds of CARDBOOK and datemark (build/test-bin): the date and
// time live in the text file of simulated_clock.h, so that the end-to-end tests can run
// the date paths without touching the machine's clock. A set rewrites the file with the
// new date and the same time of day. Without the variable the program stops: it never
// falls back to the real clock.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/clock.h"
#include "platform/program_stop.h"
#include "tests/support/simulated_clock.h"

namespace {

struct SimulatedMoment {
    CalendarDate date;
    TimeOfDay time;
    bool refuseSet = false;
};

std::string clockFileName() {
    const char* name = std::getenv(simulatedClockVariable);
    if (name == nullptr || *name == '\0') {
        stopProgram(EINVAL, "reading", "the simulated clock",
                    "TARNWICK_SIM_CLOCK names no clock file (this build never uses the real "
                    "clock)");
    }
    return name;
}

SimulatedMoment readClockFile() {
    std::string name = clockFileName();
    std::FILE* file = std::fopen(name.c_str(), "r");
    if (file == nullptr) {
        stopOnSystemError(errno, "opening", name);
    }
    char text[128] = {};
    std::size_t length = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    SimulatedClock clock;
    if (!readSimulatedClockText(std::string(text, length), clock)) {
        stopProgram(EINVAL, "reading", name, "expected \"YYYY MM DD HH MM SS [refuse]\"");
    }
    SimulatedMoment moment;
    moment.date = {static_cast<std::uint16_t>(clock.year), static_cast<std::uint16_t>(clock.month),
                   static_cast<std::uint16_t>(clock.day)};
    moment.time = {static_cast<std::uint16_t>(clock.hour), static_cast<std::uint16_t>(clock.minute),
                   static_cast<std::uint16_t>(clock.second), 0};
    moment.refuseSet = clock.refuseSet;
    return moment;
}

void writeClockFile(const SimulatedMoment& moment) {
    std::string name = clockFileName();
    int error =
        replaceSimulatedClockFile(name, {moment.date.year, moment.date.month, moment.date.day,
                                         moment.time.hour, moment.time.minute, moment.time.second});
    if (error != 0) {
        stopOnSystemError(error, "writing", name);
    }
}

}  // namespace

CalendarDate readSystemDate() {
    return readClockFile().date;
}
TimeOfDay readTimeOfDay() {
    return readClockFile().time;
}

int setSystemDate(const CalendarDate& date) {
    SimulatedMoment moment = readClockFile();
    if (moment.refuseSet) {
        return EPERM;
    }
    if (moment.date.year == date.year && moment.date.month == date.month &&
        moment.date.day == date.day) {
        return 0;
    }
    moment.date = date;
    writeClockFile(moment);
    return 0;
}

// Only the seed comes from the real clock; reading it changes nothing.
std::uint64_t clockSeed() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return (static_cast<std::uint64_t>(now.tv_nsec) << 20) ^
           static_cast<std::uint64_t>(now.tv_sec) ^ static_cast<std::uint64_t>(getpid());
}
