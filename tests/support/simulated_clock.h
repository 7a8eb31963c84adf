// The file of the simulated clock of the test builds of the programs (build/test-bin), in
// one place for those builds (sim_clock_file.cpp) and the tests that set or read it. The
// environment variable TARNWICK_SIM_CLOCK names the file; it holds "YYYY MM DD HH MM SS"
// and a line end, the numbers maybe followed by the word "refuse", which makes every set
// of the date fail with EPERM as it does for a user without the right to set the clock.
// Header-only, so that the test builds link nothing of the tests.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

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

// Writes the clock file at path whole: under a name of this process's beside it, created
// afresh (never through an entry someone else made), then renamed over it, so that a
// program reading the clock never sees half of it and a link in its place is replaced,
// not followed. Returns 0, or the errno of the failure, the file at path as it was.
inline int replaceSimulatedClockFile(const std::string& path, const SimulatedClock& clock) {
    const std::string text = simulatedClockText(clock);
    const std::string beside = path + ".new-" + std::to_string(::getpid());
    int descriptor =
        ::open(beside.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0) {
        return errno;
    }
    ssize_t written = ::write(descriptor, text.data(), text.size());
    int error = 0;
    if (written != static_cast<ssize_t>(text.size())) {
        error = written < 0 ? errno : ENOSPC;
    }
    if (::close(descriptor) != 0 && error == 0) {
        error = errno;
    }
    if (error == 0 && ::rename(beside.c_str(), path.c_str()) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::unlink(beside.c_str());
    }
    return error;
}

// For the tests: the clock file at path written and read back.
inline void writeSimulatedClock(const std::filesystem::path& path, const SimulatedClock& clock) {
    if (int error = replaceSimulatedClockFile(path.string(), clock); error != 0) {
        throw std::system_error(error, std::generic_category(), "writing " + path.string());
    }
}
inline SimulatedClock readSimulatedClock(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    SimulatedClock clock;
    readSimulatedClockText(std::string(std::istreambuf_iterator<char>(file), {}), clock);
    return clock;
}
