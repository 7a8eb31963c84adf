// The faults of the test builds of the programs (build/test-bin): their own fsync, link,
// linkat and open, which fail as TARNWICK_FAULTS asks (program_faults.h describes it) and
// otherwise make the system call itself.
#include <fcntl.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

// One call's fault: fail the callNumber-th call (every call when 0) with errnoValue.
struct CallFault {
    int errnoValue = 0;
    int callNumber = 0;
    int calls = 0;
};

struct Faults {
    CallFault fsync;
    CallFault link;
    CallFault tmpfile;
};

Faults readFaults() {
    Faults faults;
    const char* text = std::getenv("TARNWICK_FAULTS");
    std::istringstream words(text == nullptr ? "" : text);
    std::string word;
    while (words >> word) {
        std::size_t equals = word.find('=');
        if (equals == std::string::npos) {
            continue;
        }
        std::string call = word.substr(0, equals);
        CallFault fault;
        fault.errnoValue = std::atoi(word.c_str() + equals + 1);
        if (std::size_t hash = call.find('#'); hash != std::string::npos) {
            fault.callNumber = std::atoi(call.c_str() + hash + 1);
            call.resize(hash);
        }
        if (call == "fsync") {
            faults.fsync = fault;
        } else if (call == "link") {
            faults.link = fault;
        } else if (call == "tmpfile") {
            faults.tmpfile = fault;
        }
    }
    return faults;
}

Faults& faults() {
    static Faults read = readFaults();
    return read;
}

// Whether this call fails; errno is then set.
bool fails(CallFault& fault) {
    if (fault.errnoValue == 0) {
        return false;
    }
    ++fault.calls;
    if (fault.callNumber != 0 && fault.calls != fault.callNumber) {
        return false;
    }
    errno = fault.errnoValue;
    return true;
}

}  // namespace

extern "C" int fsync(int descriptor) {
    if (fails(faults().fsync)) {
        return -1;
    }
    return static_cast<int>(syscall(SYS_fsync, descriptor));
}

extern "C" int linkat(int fromDirectory, const char* from, int toDirectory, const char* to,
                      int flags) {
    if (fails(faults().link)) {
        return -1;
    }
    return static_cast<int>(syscall(SYS_linkat, fromDirectory, from, toDirectory, to, flags));
}

extern "C" int link(const char* from, const char* to) {
    return linkat(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int open(const char* path, int flags, ...) {
    // The mode is there only when the flags ask for a new file. (The analyzer does not see
    // the va_start of a function that the C library declares.)
    mode_t mode = 0;
    va_list arguments;
    va_start(arguments, flags);
    if ((flags & O_CREAT) != 0 || (flags & O_TMPFILE) == O_TMPFILE) {
        mode = static_cast<mode_t>(
            va_arg(arguments, int));  // NOLINT(clang-analyzer-valist.Uninitialized)
    }
    va_end(arguments);
    if ((flags & O_TMPFILE) == O_TMPFILE && fails(faults().tmpfile)) {
        return -1;
    }
    return static_cast<int>(syscall(SYS_openat, AT_FDCWD, path, flags, mode));
}
