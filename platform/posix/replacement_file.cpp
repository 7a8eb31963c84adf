// Replacing a file whole on Linux: an O_TMPFILE of the target's directory, linked in under
// a name of ours through /proc/self/fd and renamed over the target; a stand-in of ours
// where there is no O_TMPFILE or no hard link.
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <vector>

#include "platform/byte_file.h"
#include "platform/dir_search.h"
#include "platform/posix/ending_signals.h"
#include "platform/posix/whole_write.h"
#include "platform/program_stop.h"
#include "platform/temporary_names.h"

namespace {

// The tag of the names of ours that new files have: ".MEADOW.R.new-<pid>-<random>".
constexpr std::string_view newFileTag = ".new-";
// A name of ours taken this many times in a row is not chance: something makes them.
constexpr int mostNameTries = 100;

// The stand-ins of the program's new files not yet committed or abandoned, for the stop.
std::vector<std::string> standInNames;

// The same names in fixed memory, for a signal that ends the program: its handler may
// only read what no allocation moves. A slot is filled before it is marked used and
// marked unused before it is filled again; a stand-in beyond the slots is left to the
// next run, which removes those of ended runs.
struct StandInSlot {
    volatile sig_atomic_t used = 0;
    char path[PATH_MAX] = {};
};
StandInSlot standInSlots[16];

void noteStandInForSignals(const std::string& name) {
    for (StandInSlot& slot : standInSlots) {
        if (slot.used == 0 && name.size() < sizeof slot.path) {
            name.copy(slot.path, name.size());
            slot.path[name.size()] = '\0';
            slot.used = 1;
            return;
        }
    }
}

void forgetStandInForSignals(const std::string& name) {
    for (StandInSlot& slot : standInSlots) {
        if (slot.used != 0 && name == slot.path) {
            slot.used = 0;
            return;
        }
    }
}

// Async-signal-safe. A signal that ends the program, raised again by its handler with
// the default action, ends it as it would have; the names of ours go first.
void onEndingSignal(int signalNumber) {
    removeStandInsAtSignal();
    raise(signalNumber);
}

// Makes the signals that end the program remove the stand-ins first, where the program
// left them to their default action; a program with handlers of its own (the console's)
// removes them there. Once, at the first stand-in.
void removeStandInsOnEndingSignals() {
    static bool installed = false;
    if (installed) {
        return;
    }
    installed = true;
    for (int signalNumber : endingSignals) {
        struct sigaction current {};
        if (sigaction(signalNumber, nullptr, &current) != 0 || current.sa_handler != SIG_DFL ||
            (current.sa_flags & SA_SIGINFO) != 0) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        action.sa_flags = SA_RESETHAND | SA_NODEFER;
        sigemptyset(&action.sa_mask);
        sigaction(signalNumber, &action, nullptr);
    }
}

// Holds the ending signals off while a name of ours is made and noted, so that a signal
// never falls between the two: one that comes meanwhile is handled once the name is
// noted. (The program's other threads hold every signal off for good.)
struct EndingSignalsHeld {
    sigset_t previous{};
    EndingSignalsHeld() {
        removeStandInsOnEndingSignals();
        sigset_t held;
        sigemptyset(&held);
        for (int signalNumber : endingSignals) {
            sigaddset(&held, signalNumber);
        }
        pthread_sigmask(SIG_BLOCK, &held, &previous);
    }
    ~EndingSignalsHeld() { pthread_sigmask(SIG_SETMASK, &previous, nullptr); }
    EndingSignalsHeld(const EndingSignalsHeld&) = delete;
    EndingSignalsHeld& operator=(const EndingSignalsHeld&) = delete;
};

void holdStandIn(ReplacementFile& file, const std::string& name) {
    file.temporaryName = name;
    standInNames.push_back(name);
    noteStandInForSignals(name);
}

void letGoOfStandIn(ReplacementFile& file) {
    forgetStandInForSignals(file.temporaryName);
    std::erase(standInNames, file.temporaryName);
    file.temporaryName.clear();
}

int openRetrying(const char* path, int flags, mode_t mode) {
    int descriptor;
    do {
        descriptor = ::open(path, flags | O_CLOEXEC, mode);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// The mode a new file is created with: readable by all, as reports are, but for one that
// replaces or copies a file, which is kept to its owner until it takes that file's mode.
mode_t creationMode(const ReplacementFile& file) {
    return file.takesOwnerAndMode ? 0600 : 0644;
}

bool noTemporaryFiles(int error) {
    // A kernel or file system without O_TMPFILE refuses it in one of these ways.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

bool noHardLinks(int error) {
    // FAT-like file systems refuse a hard link with EPERM; others say so plainly.
    return error == EPERM || error == EOPNOTSUPP || error == ENOSYS;
}

// Opens a new file under a fresh name of ours beside file.target, with O_EXCL, so that
// an entry another program made there is never written through. Returns the descriptor,
// or -1 with errno set.
int openStandIn(ReplacementFile& file) {
    for (int tries = 0; tries < mostNameTries; ++tries) {
        std::string name = temporaryNameFor(file.target, newFileTag);
        EndingSignalsHeld held;
        int descriptor =
            openRetrying(name.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW, creationMode(file));
        if (descriptor >= 0) {
            holdStandIn(file, name);
            return descriptor;
        }
        if (errno != EEXIST) {
            return -1;
        }
    }
    errno = EEXIST;
    return -1;
}

int openNewFile(ReplacementFile& file) {
    int descriptor =
        openRetrying(directoryOf(file.target).c_str(), O_TMPFILE | O_RDWR, creationMode(file));
    if (descriptor >= 0 || !noTemporaryFiles(errno)) {
        return descriptor;
    }
    return openStandIn(file);
}

// Gives the unnamed file of the descriptor a name, never replacing an entry (EEXIST);
// through /proc/self/fd, which needs no privilege, else by the descriptor itself. Returns
// 0 or the errno of the first way.
int linkUnnamedFile(int descriptor, const std::string& name) {
    std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    int error = errno;
    if (error != EEXIST && !noHardLinks(error) &&
        linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    return error;
}

// The owner and group first, since a change of owner clears the set-user and set-group
// bits, then the mode. A process that may not give the file away (EPERM), or whose user
// namespace has no such owner (EINVAL), keeps it as its own.
int takeOwnerAndMode(ReplacementFile& file) {
    if (!file.takesOwnerAndMode) {
        return 0;
    }
    if (fchown(file.descriptor, file.owner, file.group) != 0 && errno != EPERM && errno != EINVAL) {
        return errno;
    }
    return fchmod(file.descriptor, file.mode) == 0 ? 0 : errno;
}

// Copies what the unnamed file holds into a stand-in of ours, which takes its place: the
// way to a name where the file system has no hard links. The copy takes the owner and
// mode of the file it replaces once it holds every byte (a write may clear the set-user
// bit). 0 or the errno of the failure.
int copyIntoStandIn(ReplacementFile& file) {
    int copy = openStandIn(file);
    if (copy < 0) {
        return errno;
    }
    char block[65536];
    int error = 0;
    for (off_t offset = 0;;) {
        ssize_t count = pread(file.descriptor, block, sizeof block, offset);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            error = count < 0 ? errno : 0;
            break;
        }
        error = writeWhole(copy, std::string_view(block, static_cast<std::size_t>(count)));
        if (error != 0) {
            break;
        }
        offset += count;
    }
    ::close(file.descriptor);
    file.descriptor = copy;
    return error != 0 ? error : takeOwnerAndMode(file);
}

// Gives a new file that has no name yet a name of ours, so that it can be renamed over
// the target: a link under a fresh name (another one when it is taken), or a copy where
// there are no hard links. 0 or the errno of the failure.
int giveTemporaryName(ReplacementFile& file) {
    if (!file.temporaryName.empty()) {
        return 0;
    }
    for (int tries = 0; tries < mostNameTries; ++tries) {
        std::string name = temporaryNameFor(file.target, newFileTag);
        EndingSignalsHeld held;
        int error = linkUnnamedFile(file.descriptor, name);
        if (error == 0) {
            holdStandIn(file, name);
            return 0;
        }
        if (noHardLinks(error)) {
            return copyIntoStandIn(file);
        }
        if (error != EEXIST) {
            return error;
        }
    }
    return EEXIST;
}

int syncDescriptor(int descriptor) {
    while (fsync(descriptor) != 0) {
        if (errno != EINTR) {
            return errno;
        }
    }
    return 0;
}

// Opens the new file for file.target and clears away what ended runs left beside it.
void startNewFile(ReplacementFile& file) {
    file.descriptor = openNewFile(file);
    if (file.descriptor < 0) {
        stopOnSystemError(errno, "creating", file.name);
    }
    for (const std::string& left : temporaryNamesOfEndedRuns(file.target, newFileTag)) {
        ::unlink(left.c_str());
    }
}

// Undoes what the file holds and returns the error, for the failure paths.
int dropWith(ReplacementFile& file, int error) {
    abandonReplacement(file);
    return error;
}

// Closes the new file once it has a name of ours, before that name is given to it, so
// that a failure the system reports only at the close (a write that a network file system
// refused late) drops the file instead of committing it. 0 or the errno of the close.
int closeNewFile(ReplacementFile& file) {
    int descriptor = file.descriptor;
    file.descriptor = -1;
    // Linux releases the descriptor even when close reports an error.
    return ::close(descriptor) == 0 ? 0 : errno;
}

// The commit's last step, the file's name now its own: its directory synced when asked.
int finishCommit(const std::string& name, bool sync) {
    return sync ? trySyncDirectoryOf(name) : 0;
}

// Gives the stand-in the name without ever replacing an entry: a hard link and the
// stand-in's own name removed, or without hard links a rename that refuses to replace.
// 0, EEXIST when the name is taken, or another errno.
int linkStandInAs(ReplacementFile& file, const std::string& name) {
    if (::link(file.temporaryName.c_str(), name.c_str()) == 0) {
        ::unlink(file.temporaryName.c_str());
        return 0;
    }
    if (!noHardLinks(errno)) {
        return errno;
    }
    return renameat2(AT_FDCWD, file.temporaryName.c_str(), AT_FDCWD, name.c_str(),
                     RENAME_NOREPLACE) == 0
               ? 0
               : errno;
}

}  // namespace

bool takeOverRegularFile(const std::string& target, const std::string& name, unsigned& mode,
                         unsigned& owner, unsigned& group) {
    struct stat status {};
    if (lstat(target.c_str(), &status) != 0 || !S_ISREG(status.st_mode)) {
        return false;
    }
    if (faccessat(AT_FDCWD, target.c_str(), W_OK, AT_EACCESS) != 0 && errno == EACCES) {
        stopOnSystemError(EACCES, "creating", name);
    }
    mode = status.st_mode & 07777;
    owner = status.st_uid;
    group = status.st_gid;
    return true;
}

void beginReplacement(ReplacementFile& file, const std::string& name) {
    file = ReplacementFile{};
    file.name = name;
    file.target = resolveExistingName(name);
    struct stat status {};
    if (lstat(file.target.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
        stopOnSystemError(EISDIR, "creating", name);
    }
    file.takesOwnerAndMode =
        takeOverRegularFile(file.target, name, file.mode, file.owner, file.group);
    startNewFile(file);
}

void beginNewFile(ReplacementFile& file, const std::string& name) {
    file = ReplacementFile{};
    file.name = name;
    file.target = name;
    startNewFile(file);
}

void beginCopyOf(ReplacementFile& file, const std::string& name, const ByteFile& original) {
    struct stat status {};
    if (fstat(original.descriptor, &status) != 0) {
        stopOnSystemError(errno, "reading", original.name);
    }
    file = ReplacementFile{};
    file.name = name;
    file.target = name;
    file.takesOwnerAndMode = true;
    file.mode = status.st_mode & 07777;
    file.owner = status.st_uid;
    file.group = status.st_gid;
    startNewFile(file);
}

bool tryCommitAsNewFile(ReplacementFile& file, const std::string& name, bool sync) {
    if (entryExists(name)) {
        return false;
    }
    // The owner and mode of a copy before any name of ours, as for a replacement.
    if (int error = takeOwnerAndMode(file); error != 0) {
        stopOnSystemError(dropWith(file, error), "creating", name);
    }
    // A name of ours first (a link, or a copy without hard links), so that the file that
    // is synced is the one that takes the name.
    if (int error = giveTemporaryName(file); error != 0) {
        stopOnSystemError(dropWith(file, error), "creating", name);
    }
    if (int error = sync ? syncDescriptor(file.descriptor) : 0; error != 0) {
        stopOnSystemError(dropWith(file, error), "syncing", name);
    }
    int linkError = linkStandInAs(file, name);
    if (linkError == EEXIST) {
        return false;
    }
    if (linkError != 0) {
        stopOnSystemError(dropWith(file, linkError), "creating", name);
    }
    letGoOfStandIn(file);
    // The file is open until it has the name, so that another name can still be tried;
    // a failure found only at the close takes the name away again.
    if (int error = closeNewFile(file); error != 0) {
        ::unlink(name.c_str());
        stopOnSystemError(error, "writing", name);
    }
    if (int error = finishCommit(name, sync); error != 0) {
        stopOnSystemError(error, "syncing the directory of", name);
    }
    return true;
}

int tryWriteReplacement(ReplacementFile& file, std::string_view text) {
    return writeWhole(file.descriptor, text);
}

void writeReplacement(ReplacementFile& file, std::string_view text) {
    int error = tryWriteReplacement(file, text);
    if (error != 0) {
        abandonReplacement(file);
        stopOnSystemError(error, "writing", file.name);
    }
}

void writeReplacement(ReplacementFile& file, std::span<const std::uint8_t> bytes) {
    writeReplacement(file,
                     std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

int tryCommitReplacement(ReplacementFile& file, bool sync) {
    // The owner and mode before any name of ours is given, so that a file kept private is
    // never open to others under that name.
    if (int error = takeOwnerAndMode(file); error != 0) {
        return dropWith(file, error);
    }
    if (int error = giveTemporaryName(file); error != 0) {
        return dropWith(file, error);
    }
    if (int error = sync ? syncDescriptor(file.descriptor) : 0; error != 0) {
        return dropWith(file, error);
    }
    if (int error = closeNewFile(file); error != 0) {
        return dropWith(file, error);
    }
    if (::rename(file.temporaryName.c_str(), file.target.c_str()) != 0) {
        return dropWith(file, errno);
    }
    letGoOfStandIn(file);
    return finishCommit(file.target, sync);
}

void commitReplacement(ReplacementFile& file, bool sync) {
    int error = tryCommitReplacement(file, sync);
    if (error != 0) {
        stopOnSystemError(error, "writing", file.name);
    }
}

void abandonReplacement(ReplacementFile& file) {
    if (file.descriptor >= 0) {
        ::close(file.descriptor);
        file.descriptor = -1;
    }
    if (!file.temporaryName.empty()) {
        ::unlink(file.temporaryName.c_str());
        letGoOfStandIn(file);
    }
}

void removeUnfinishedReplacements() {
    for (const std::string& name : standInNames) {
        forgetStandInForSignals(name);
        ::unlink(name.c_str());
    }
    standInNames.clear();
}

void removeStandInsAtSignal() {
    for (StandInSlot& slot : standInSlots) {
        if (slot.used != 0) {
            ::unlink(slot.path);
        }
    }
}

const std::string& replacementPath(ReplacementFile& file) {
    if (int error = giveTemporaryName(file); error != 0) {
        stopOnSystemError(dropWith(file, error), "creating", file.name);
    }
    return file.temporaryName;
}
