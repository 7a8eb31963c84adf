// Names of our own on Linux: the process id, and random bits from getrandom.
#include "platform/temporary_names.h"

#include <signal.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstdint>

#include "platform/dir_search.h"

namespace {

// "." + the last component of name + tag: what every name of ours for name begins with.
std::string prefixFor(std::string_view name, std::string_view tag) {
    std::string prefix(1, '.');
    prefix.append(name.substr(directoryPart(name).size()));
    prefix.append(tag);
    return prefix;
}

std::uint64_t randomBits() {
    std::uint64_t bits = 0;
    if (getrandom(&bits, sizeof bits, GRND_NONBLOCK) == static_cast<ssize_t>(sizeof bits)) {
        return bits;
    }
    // Without the random source the name is still ours alone: a taken one is tried again.
    static std::uint64_t counter = 0;
    auto now = std::chrono::steady_clock::now().time_since_epoch().count();
    return static_cast<std::uint64_t>(now) * 0x9E3779B97F4A7C15u + ++counter;
}

// The process id that follows the prefix, ended by the '-' of the random part or by the
// end of the name (as earlier versions named them): the run that made the name.
bool ownerOf(std::string_view rest, pid_t& owner) {
    const char* last = rest.data() + rest.size();
    auto [end, error] = std::from_chars(rest.data(), last, owner);
    return error == std::errc() && (end == last || *end == '-') && owner > 0;
}

}  // namespace

std::string temporaryNameFor(std::string_view name, std::string_view tag) {
    char digits[17];
    std::uint64_t bits = randomBits();
    for (int i = 15; i >= 0; --i) {
        digits[i] = "0123456789abcdef"[bits & 0xF];
        bits >>= 4;
    }
    digits[16] = '\0';
    return std::string(directoryPart(name)) + prefixFor(name, tag) + std::to_string(getpid()) +
           "-" + digits;
}

std::vector<std::string> temporaryNamesOfEndedRuns(std::string_view name, std::string_view tag) {
    std::string prefix = prefixFor(name, tag);
    std::vector<std::string> ended;
    for (const std::string& entry : findEntries(directoryPart(name), prefix + "*")) {
        pid_t owner = 0;
        if (!ownerOf(std::string_view(entry).substr(prefix.size()), owner) || owner == getpid()) {
            continue;
        }
        // Only a run that is gone (ESRCH: a live run of another user gives EPERM), and only
        // a regular file of this user: in a shared folder another user's entry of the same
        // name (a file, a link, a FIFO) is theirs, whatever it is called.
        std::string path = std::string(directoryPart(name)) + entry;
        struct stat status {};
        if (kill(owner, 0) != 0 && errno == ESRCH && lstat(path.c_str(), &status) == 0 &&
            S_ISREG(status.st_mode) && status.st_uid == geteuid()) {
            ended.push_back(std::move(path));
        }
    }
    return ended;
}
