// The system clock on Linux: the local date and time from the real-time clock, and a date
// set by moving the real-time clock to the same local time of day on the new date.
#include "platform/clock.h"

#include <unistd.h>

#include <cerrno>
#include <ctime>

#include "platform/program_stop.h"

namespace {

timespec readRealTime() {
    timespec now{};
    if (clock_gettime(CLOCK_REALTIME, &now) != 0) {
        stopOnSystemError(errno, "reading", "the system clock");
    }
    return now;
}

std::tm localTime(const timespec& moment) {
    std::tm local{};
    if (localtime_r(&moment.tv_sec, &local) == nullptr) {
        stopOnSystemError(errno == 0 ? EOVERFLOW : errno, "reading", "the system clock");
    }
    return local;
}

}  // namespace

CalendarDate readSystemDate() {
    std::tm local = localTime(readRealTime());
    return CalendarDate{static_cast<std::uint16_t>(local.tm_year + 1900),
                        static_cast<std::uint16_t>(local.tm_mon + 1),
                        static_cast<std::uint16_t>(local.tm_mday)};
}

TimeOfDay readTimeOfDay() {
    timespec now = readRealTime();
    std::tm local = localTime(now);
    return TimeOfDay{static_cast<std::uint16_t>(local.tm_hour),
                     static_cast<std::uint16_t>(local.tm_min),
                     static_cast<std::uint16_t>(local.tm_sec),
                     static_cast<std::uint16_t>(now.tv_nsec / 10'000'000)};
}

int setSystemDate(const CalendarDate& date) {
    timespec now = readRealTime();
    std::tm local = localTime(now);
    if (local.tm_year + 1900 == date.year && local.tm_mon + 1 == date.month &&
        local.tm_mday == date.day) {
        return 0;
    }
    // The same hour, minute and second on the new date; mktime works out whether
    // daylight saving time is in force on that day.
    local.tm_year = date.year - 1900;
    local.tm_mon = date.month - 1;
    local.tm_mday = date.day;
    local.tm_isdst = -1;
    errno = 0;
    std::time_t seconds = std::mktime(&local);
    if (seconds == static_cast<std::time_t>(-1) && errno != 0) {
        return errno;
    }
    timespec moved{seconds, now.tv_nsec};
    if (clock_settime(CLOCK_REALTIME, &moved) != 0) {
        return errno;
    }
    return 0;
}

std::uint64_t clockSeed() {
    timespec now = readRealTime();
    std::uint64_t seed = static_cast<std::uint64_t>(now.tv_sec) * 1'000'000'007u;
    seed ^= static_cast<std::uint64_t>(now.tv_nsec) << 16;
    seed ^= static_cast<std::uint64_t>(getpid());
    return seed;
}
