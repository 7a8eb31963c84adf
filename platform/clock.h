// The system clock: the local date and time of day, and setting the date while the time
// of day goes on unchanged. CARDBOOK and datemark read it; setting it needs the right to
// set the clock (root or CAP_SYS_TIME), and a refused set is reported to the caller.
#pragma once

#include <cstdint>

struct CalendarDate {
    std::uint16_t year = 0;
    std::uint16_t month = 0;  // 1 to 12
    std::uint16_t day = 0;    // 1 to 31
};

struct TimeOfDay {
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::uint16_t second = 0;
    std::uint16_t hundredths = 0;
};

CalendarDate readSystemDate();
TimeOfDay readTimeOfDay();

// Sets the local date, keeping the time of day; a date that is already current is not
// set again. Returns 0 on success, else the errno value of the refusal.
int setSystemDate(const CalendarDate& date);

// A value that changes from run to run, for seeding the random source.
std::uint64_t clockSeed();
