// The test implementation of the platform's console, clock and program stop, linked into
// the in-process tests in place of the POSIX one: keys come from a script, console text
// is captured, the clock is simulated, and a program stop throws ProgramStopped.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/clock.h"

struct TestConsole {
    std::string output;  // everything written; line ends are "\n"
    // Key codes still to be read (0 then a scan code for an extended key); the program
    // stops as at the end of the terminal's input when they run out.
    std::deque<std::uint8_t> keys;
};
extern TestConsole testConsole;

// Queues the codes of typed characters.
void typeKeys(const std::string& text);
// Queues an extended key: 0, then its scan code.
void typeExtendedKey(std::uint8_t scanCode);

struct SimulatedClock {
    CalendarDate date{1991, 3, 14};
    TimeOfDay time{21, 37, 0, 0};
    int refuseSetWith = 0;               // non-zero: setSystemDate fails with this errno
    std::function<void()> whileSetting;  // runs in setSystemDate, as another program may
    std::vector<CalendarDate> datesSet;  // every date setSystemDate set, in order
};
extern SimulatedClock simulatedClock;

// What stopProgram throws in the tests: the exit code and the line the program printed.
struct ProgramStopped {
    int code = 0;
    std::string message;
};

// Runs action and returns the stop it ended in; a test failure when it did not stop.
ProgramStopped stopOf(const std::function<void()>& action);

// Empties the console script and output and resets the clock.
void resetTestPlatform();
