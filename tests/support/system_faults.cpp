// The faults of the test builds of the programs (build/test-bin): their own fsync, link,
// linkat, open, write, kill and lstat, which fail or answer as TARNWICK_FAULTS asks
// (program_faults.h describes it) and otherwise make the system call itself.
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <cstdarg>
#include <cstdlib>
#include <sstream>
#include <string>

#include "tests/support/open_call.h"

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
    CallFault write;  // of regular files only; from the N-th call on
    CallFault kill;
    int killAtStep = 0;   // the program ends itself with SIGKILL before this step
    int steps = 0;        // the steps made: renames, unlinks, pwrites and fsyncs
    std::string foreign;  // lstat gives a name holding this text another user as owner
};

// The owner that a foreign entry has: a user that is not the one running the test.
constexpr uid_t anotherUser = 4242;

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
        if (call == "foreign") {
            faults.foreign = word.substr(equals + 1);
            continue;
        }
        if (call == "killat") {
            faults.killAtStep = std::atoi(word.c_str() + equals + 1);
            continue;
        }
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
        } else if (call == "write") {
            faults.write = fault;
        } else if (call == "kill") {
            faults.kill = fault;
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

// A step that changes what is on the device; the run is killed outright before the one
// asked, as a power cut or kill -9 ends it.
void step() {
    Faults& all = faults();
    if (all.killAtStep != 0 && ++all.steps == all.killAtStep) {
        syscall(SYS_kill, getpid(), SIGKILL);
    }
}

}  // namespace

extern "C" int fsync(int descriptor) {
    step();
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
    va_list arguments;
    va_start(arguments, flags);
    const mode_t mode = openMode(flags, arguments);
    va_end(arguments);
    if ((flags & O_TMPFILE) == O_TMPFILE && fails(faults().tmpfile)) {
        return -1;
    }
    return systemOpen(path, flags, mode);
}

// A write into a regular file fails from the N-th such write on (every one with no N), as
// a device that has filled up refuses them; writes into the terminal and pipes go through.
extern "C" ssize_t write(int descriptor, const void* bytes, size_t count) {
    CallFault& fault = faults().write;
    struct stat status {};
    if (fault.errnoValue != 0 && fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
        ++fault.calls;
        if (fault.callNumber == 0 || fault.calls >= fault.callNumber) {
            errno = fault.errnoValue;
            return -1;
        }
    }
    return syscall(SYS_write, descriptor, bytes, count);
}

// A probe of a process (signal 0) fails as for a run of another user (EPERM) that goes on.
extern "C" int kill(pid_t process, int signalNumber) {
    if (signalNumber == 0 && fails(faults().kill)) {
        return -1;
    }
    return static_cast<int>(syscall(SYS_kill, process, signalNumber));
}

// An entry whose name holds the foreign text belongs to another user.
extern "C" int lstat(const char* path, struct stat* status) {
    int result =
        static_cast<int>(syscall(SYS_newfstatat, AT_FDCWD, path, status, AT_SYMLINK_NOFOLLOW));
    const std::string& foreign = faults().foreign;
    if (result == 0 && !foreign.empty() && std::string(path).find(foreign) != std::string::npos) {
        status->st_uid = anotherUser;
    }
    return result;
}

extern "C" int renameat2(int fromDirectory, const char* from, int toDirectory, const char* to,
                         unsigned int flags) {
    step();
    return static_cast<int>(syscall(SYS_renameat2, fromDirectory, from, toDirectory, to, flags));
}

extern "C" int rename(const char* from, const char* to) {
    return renameat2(AT_FDCWD, from, AT_FDCWD, to, 0);
}

extern "C" int unlink(const char* path) {
    step();
    return static_cast<int>(syscall(SYS_unlinkat, AT_FDCWD, path, 0));
}

extern "C" ssize_t pwrite(int descriptor, const void* bytes, size_t count, off_t offset) {
    step();
    return syscall(SYS_pwrite64, descriptor, bytes, count, offset);
}
