// The clock of the test builds of CARDBOOK and datemark (build/test-bin): the date and
// time live in a text file named by the environment variable TARNWICK_SIM_CLOCK, so that
// the end-to-end tests can run the date paths without touching the machine's clock.
//
// The file holds "YYYY MM DD HH MM SS", optionally followed by the word "refuse", which
// makes every set of the date fail with EPERM as it does for a user without the right to
// set the clock. A set rewrites the file with the new date and the same time of day.
// Without the variable the program stops: it never falls back to the real clock.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>

#include "platform/clock.h"
#include "platform/program_stop.h"

namespace {

struct SimulatedMoment {
    CalendarDate date;
    TimeOfDay time;
    bool refuseSet = false;
};

std::string clockFileName() {
    const char* name = std::getenv("TARNWICK_SIM_CLOCK");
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
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    char word[16] = {};
    int fields = std::fscanf(file, "%u %u %u %u %u %u %15s", &year, &month, &day, &hour, &minute,
                             &second, word);
    std::fclose(file);
    if (fields < 6) {
        stopProgram(EINVAL, "reading", name, "expected \"YYYY MM DD HH MM SS [refuse]\"");
    }
    SimulatedMoment moment;
    moment.date = {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                   static_cast<std::uint16_t>(day)};
    moment.time = {static_cast<std::uint16_t>(hour), static_cast<std::uint16_t>(minute),
                   static_cast<std::uint16_t>(second), 0};
    moment.refuseSet = fields == 7 && std::string(word) == "refuse";
    return moment;
}

void writeClockFile(const SimulatedMoment& moment) {
    std::string name = clockFileName();
    std::FILE* file = std::fopen(name.c_str(), "w");
    if (file == nullptr) {
        stopOnSystemError(errno, "creating", name);
    }
    int written = std::fprintf(file, "%04u %02u %02u %02u %02u %02u\n", unsigned{moment.date.year},
                               unsigned{moment.date.month}, unsigned{moment.date.day},
                               unsigned{moment.time.hour}, unsigned{moment.time.minute},
                               unsigned{moment.time.second});
    if (written < 0 || std::fclose(file) != 0) {
        stopOnSystemError(errno, "writing", name);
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
