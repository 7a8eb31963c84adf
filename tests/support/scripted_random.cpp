/*
 * Answers getrandom from a list that a test supplies. The constructor loads the single script of
 * the process, getrandom takes its values in order and counts into the object's draws, and the
 * destructor clears it.
 */
#include "tests/support/scripted_random.h"

#include <sys/random.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <utility>

namespace {

struct Script {
    ScriptedRandom* random = nullptr;
    std::vector<std::uint64_t> values;
    std::size_t next = 0;
};
Script script;

}  // namespace

ScriptedRandom::ScriptedRandom(std::vector<std::uint64_t> values) {
    // A second object made now would replace the first one's script.
    script = Script{this, std::move(values), 0};
}

ScriptedRandom::~ScriptedRandom() {
    script = Script{};
}

std::string nameOfOursFor(std::string_view name, std::string_view tag, std::uint64_t value) {
    char digits[17];
    // Value 255 with name HILL, tag .new- and process 42 gives .HILL.new-42-00000000000000ff.
    std::snprintf(digits, sizeof digits, "%016llx", static_cast<unsigned long long>(value));
    std::string ours = ".";
    ours.append(name).append(tag).append(std::to_string(getpid())).append("-").append(digits);
    return ours;
}

// Takes the place of the C library's getrandom in every test program that uses
// ScriptedRandom.
extern "C" ssize_t getrandom(void* buffer, size_t length, unsigned int flags) {
    // Requests of other lengths use up no value, yet count as draws below.
    if (script.random != nullptr && length == sizeof(std::uint64_t) &&
        script.next < script.values.size()) {
        ++script.random->draws;
        std::memcpy(buffer, &script.values[script.next++], length);
        return static_cast<ssize_t>(length);
    }
    if (script.random != nullptr) {
        ++script.random->draws;
    }
    return syscall(SYS_getrandom, buffer, length, flags);
}
