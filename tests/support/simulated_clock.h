// The file of the simulated clock of the test builds of the programs (build/test-bin), in
// one place for those builds (sim_clock_file.cpp) and the tests that set or read it. The
// environment variable TARNWICK_SIM_CLOCK names the file; it holds "YYYY MM DD HH MM SS"
// and a line end, the numbers maybe followed by the word "refuse", which makes every set
// of the date fail with EPERM as it does for a user without the right to set the clock.
// Header-only, so that the test builds link nothing of the tests.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

inline constexpr const char* simulatedClockVariable = "TARNWICK_SIM_CLOCK";

struct SimulatedClock {
    unsigned year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    bool refuseSet = false;
};

// "1991 03 14 21 37 00\n", or "... refuse\n".
inline std::string simulatedClockText(const SimulatedClock& clock) {
    char text[96];
    std::snprintf(text, sizeof text, "%04u %02u %02u %02u %02u %02u%s\n", clock.year, clock.month,
                  clock.day, clock.hour, clock.minute, clock.second,
                  clock.refuseSet ? " refuse" : "");
    return text;
}

// The clock the text holds; false when it does not begin with the six numbers.
inline bool readSimulatedClockText(const std::string& text, SimulatedClock& clock) {
    char word[16] = {};
    int fields = std::sscanf(text.c_str(), "%u %u %u %u %u %u %15s", &clock.year, &clock.month,
                             &clock.day, &clock.hour, &clock.minute, &clock.second, word);
    clock.refuseSet = fields == 7 && std::string_view(word) == "refuse";
    return fields >= 6;
}

// The environment entry that gives a test build the clock file at path.
inline std::string simulatedClockEnvironment(const std::string& path) {
    return std::string(simulatedClockVariable) + "=" + path;
}

// For the tests: the clock file at path written and read back.
inline void writeSimulatedClock(const std::filesystem::path& path, const SimulatedClock& clock) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << simulatedClockText(clock);
}
inline SimulatedClock readSimulatedClock(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    SimulatedClock clock;
    readSimulatedClockText(std::string(std::istreambuf_iterator<char>(file), {}), clock);
    return clock;
}
