// Replacing a file whole on Linux: an O_TMPFILE of the target's directory, linked in under
// a name of ours through /proc/self/fd and renamed over the target.
#include "platform/replacement_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

#include "platform/byte_file.h"
#include "platform/dir_search.h"
#include "platform/posix/whole_write.h"
#include "platform/program_stop.h"

namespace {

// The start of the name the new file has for the moment between its link and its rename,
// and of the stand-in's name where there is no O_TMPFILE: "." + name + ".new-". The
// process id that follows keeps two runs apart.
std::string temporaryPrefixFor(const std::string& target) {
    std::string prefix(1, '.');
    prefix.append(std::string_view(target).substr(directoryPart(target).size()));
    prefix.append(".new-");
    return prefix;
}

std::string temporaryNameFor(const std::string& target) {
    return std::string(directoryPart(target)) + temporaryPrefixFor(target) +
           std::to_string(getpid());
}

// A run killed between the link and the rename leaves its new file under the temporary
// name; the next run that replaces the same file removes it, so that such files never pile
// up. Only those of processes that are gone are touched.
void removeLeftTemporaries(const std::string& target) {
    std::string prefix = temporaryPrefixFor(target);
    for (const std::string& entry : findEntries(directoryPart(target), prefix + "*")) {
        std::string_view digits = std::string_view(entry).substr(prefix.size());
        pid_t owner = 0;
        auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), owner);
        if (error != std::errc() || end != digits.data() + digits.size() || owner <= 0 ||
            owner == getpid()) {
            continue;
        }
        if (kill(owner, 0) != 0 && errno == ESRCH) {
            ::unlink((std::string(directoryPart(target)) + entry).c_str());
        }
    }
}

bool noTemporaryFiles(int error) {
    // A kernel or file system without O_TMPFILE refuses it in one of these ways.
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

int openNewFile(ReplacementFile& file) {
    std::string directory = directoryOf(file.target);
    int descriptor;
    do {
        descriptor = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor >= 0 || !noTemporaryFiles(errno)) {
        return descriptor;
    }
    file.temporaryName = temporaryNameFor(file.target);
    ::unlink(file.temporaryName.c_str());  // left by a run of the same id that was killed
    do {
        descriptor =
            ::open(file.temporaryName.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        file.temporaryName.clear();
    }
    return descriptor;
}

// Gives the unnamed file of the descriptor a name, never replacing an entry (EEXIST);
// through /proc/self/fd, which needs no privilege, else by the descriptor itself.
int linkUnnamedFile(int descriptor, const std::string& name) {
    std::string self = "/proc/self/fd/" + std::to_string(descriptor);
    if (linkat(AT_FDCWD, self.c_str(), AT_FDCWD, name.c_str(), AT_SYMLINK_FOLLOW) == 0) {
        return 0;
    }
    if (errno != EEXIST && linkat(descriptor, "", AT_FDCWD, name.c_str(), AT_EMPTY_PATH) == 0) {
        return 0;
    }
    return errno;
}

// Gives the unnamed file the temporary name, so that it can be renamed over the target.
int linkIn(ReplacementFile& file) {
    std::string linkName = temporaryNameFor(file.target);
    ::unlink(linkName.c_str());
    if (int error = linkUnnamedFile(file.descriptor, linkName); error != 0) {
        return error;
    }
    file.temporaryName = linkName;
    return 0;
}

// Opens the new file for file.target and clears away what killed runs left beside it.
void startNewFile(ReplacementFile& file) {
    file.descriptor = openNewFile(file);
    if (file.descriptor < 0) {
        stopOnSystemError(errno, "creating", file.name);
    }
    removeLeftTemporaries(file.target);
}

// Undoes what the file holds and returns the error, for the failure paths.
int dropWith(ReplacementFile& file, int error) {
    abandonReplacement(file);
    return error;
}

}  // namespace

void beginReplacement(ReplacementFile& file, const std::string& name) {
    file = ReplacementFile{};
    file.name = name;
    file.target = resolveExistingName(name);
    struct stat status {};
    if (lstat(file.target.c_str(), &status) == 0) {
        if (S_ISDIR(status.st_mode)) {
            stopOnSystemError(EISDIR, "creating", name);
        }
        if (S_ISREG(status.st_mode)) {
            if (faccessat(AT_FDCWD, file.target.c_str(), W_OK, AT_EACCESS) != 0 &&
                errno == EACCES) {
                stopOnSystemError(EACCES, "creating", name);
            }
            file.keepsMode = true;
            file.mode = status.st_mode & 07777;
        }
    }
    startNewFile(file);
}

void beginNewFile(ReplacementFile& file, const std::string& name) {
    file = ReplacementFile{};
    file.name = name;
    file.target = name;
    startNewFile(file);
}

bool tryCommitAsNewFile(ReplacementFile& file, const std::string& name, bool sync) {
    if (entryExists(name)) {
        return false;
    }
    while (sync && fsync(file.descriptor) != 0) {
        if (errno != EINTR) {
            int error = dropWith(file, errno);
            stopOnSystemError(error, "syncing", name);
        }
    }
    // A link never replaces an entry: one made since the search is an EEXIST.
    int linkError = file.temporaryName.empty()
                        ? linkUnnamedFile(file.descriptor, name)
                        : (::link(file.temporaryName.c_str(), name.c_str()) == 0 ? 0 : errno);
    if (linkError == EEXIST) {
        return false;
    }
    if (linkError != 0) {
        stopOnSystemError(dropWith(file, linkError), "creating", name);
    }
    file.target = name;
    abandonReplacement(file);  // closes it and removes the stand-in's own name, if any
    if (int error = sync ? trySyncDirectoryOf(name) : 0; error != 0) {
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
    if (file.keepsMode && fchmod(file.descriptor, file.mode) != 0) {
        return dropWith(file, errno);
    }
    if (sync) {
        while (fsync(file.descriptor) != 0) {
            if (errno != EINTR) {
                return dropWith(file, errno);
            }
        }
    }
    if (file.temporaryName.empty()) {
        int error = linkIn(file);
        if (error != 0) {
            return dropWith(file, error);
        }
    }
    if (::rename(file.temporaryName.c_str(), file.target.c_str()) != 0) {
        return dropWith(file, errno);
    }
    file.temporaryName.clear();
    int descriptor = file.descriptor;
    file.descriptor = -1;
    // Linux releases the descriptor even when close reports an error.
    int error = ::close(descriptor) == 0 ? 0 : errno;
    if (error == 0 && sync) {
        error = trySyncDirectoryOf(file.target);
    }
    return error;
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
        file.temporaryName.clear();
    }
}

void replaceFileWhole(const std::string& name, std::span<const std::uint8_t> bytes, bool sync) {
    ReplacementFile file;
    beginReplacement(file, name);
    writeReplacement(file, bytes);
    commitReplacement(file, sync);
}
