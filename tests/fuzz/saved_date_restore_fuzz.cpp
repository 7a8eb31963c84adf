// Fuzz target: the reader of DATE.TMP. The input is the whole file; the simulated clock
// reads 12 o'clock, so saved hours from 13 on take the path that moves the date on by a
// day across month and year ends.
//
// Properties beyond "no crash, no sanitizer report": a restore sets one date and only a
// calendar date (month 1 to 12, a day within the month), and DATE.TMP is deleted exactly
// when the date was set.
#include <cstddef>
#include <cstdint>
#include <span>

#include "cardbook/daterepair/saved_date_restore.h"
#include "common/course_files.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/test_platform.h"

namespace {

bool isCalendarDate(const CalendarDate& date) {
    if (date.month < 1 || date.month > 12 || date.day < 1) {
        return false;
    }
    int length = daysInMonth[static_cast<std::size_t>(date.month - 1)];
    if (date.month == 2 && date.year % 4 == 0) {
        length = 29;
    }
    return date.day <= length;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    startRun();
    writeInputFile(savedDateFileName, input);
    simulatedClock.time = {12, 0, 0, 0};

    bool restored = false;
    try {
        restored = restoreSavedDate();
    } catch (const ProgramStopped&) {
        // A DATE.TMP shorter than 8 bytes stops the restore.
    }
    fuzzInvariant(restored == (simulatedClock.datesSet.size() == 1),
                  "the result does not tell whether the date was set");
    if (restored) {
        fuzzInvariant(isCalendarDate(simulatedClock.datesSet.front()),
                      "the restore set a date outside the calendar");
    }
    fuzzInvariant(restored != fileExists(savedDateFileName),
                  "DATE.TMP was kept after a restore, or deleted without one");
    releaseRunState();
    return 0;
}
