// The database file on POSIX: a directory made with mkdtemp beside the target, the database
// in it, fsync, rename over the target, and the directory removed.
#include "tarnwick/export/database_file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <vector>

#include "platform/byte_file.h"
#include "platform/dir_search.h"
#include "platform/program_stop.h"
#include "platform/replacement_file.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/output/output_file.h"

namespace {

// The directory of the database being made, removed when the program stops before the
// database is complete, whatever stops it (a failed read of the archive as much as a
// failed write).
std::string pendingDirectory;

// The database's own name in its directory.
constexpr std::string_view databaseEntry = "rounds.db";
std::string entryName(const std::string& path) {
    return path.substr(directoryPart(path).size());
}

// "." + the target's name + ".new-": the start of the directory's name; the process id,
// a dash and mkdtemp's six characters follow.
std::string directoryPrefix(const std::string& target) {
    std::string prefix(1, '.');
    prefix += entryName(target);
    prefix += ".new-";
    return prefix;
}

void removeDirectory(const std::string& directory) {
    std::string database = directory + "/" + std::string(databaseEntry);
    ::unlink(database.c_str());
    ::unlink((database + "-journal").c_str());
    ::rmdir(directory.c_str());
}

void removePendingDirectory() {
    if (!pendingDirectory.empty()) {
        removeDirectory(pendingDirectory);
        pendingDirectory.clear();
    }
}

// The directories that killed runs left beside the target; only those of processes that
// are gone, and only what a run of ours puts there, are removed.
void removeLeftDirectories(const std::string& target) {
    std::string prefix = directoryPrefix(target);
    std::string place(directoryPart(target));
    for (const std::string& entry : findEntries(place, prefix + "*")) {
        std::string_view rest = std::string_view(entry).substr(prefix.size());
        pid_t owner = 0;
        auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), owner);
        if (error != std::errc() || end == rest.data() + rest.size() || *end != '-' || owner <= 0 ||
            owner == getpid()) {
            continue;
        }
        struct stat status {};
        std::string directory = place + entry;
        if (kill(owner, 0) != 0 && errno == ESRCH && lstat(directory.c_str(), &status) == 0 &&
            S_ISDIR(status.st_mode) && status.st_uid == geteuid()) {
            removeDirectory(directory);
        }
    }
}

int syncFile(const std::string& path) {
    int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (descriptor < 0) {
        return errno;
    }
    int error = 0;
    while (fsync(descriptor) != 0) {
        if (errno != EINTR) {
            error = errno;
            break;
        }
    }
    ::close(descriptor);
    return error;
}

}  // namespace

std::string databaseTarget(const std::string& name, const std::string& course,
                           std::string& target) {
    if (name.empty() || name == "-") {
        return "a database is a file, not a stream: name it with -o FILE";
    }
    OutputFile output;
    if (std::string why = openOutputFile(output, name, course, OutputKind::regularFileOnly);
        !why.empty()) {
        return why;
    }
    target = output.target;
    return {};
}

void beginDatabaseFile(DatabaseFile& file, const std::string& target, const std::string& name) {
    file = DatabaseFile{};
    file.name = name;
    file.target = target;
    file.keepsMode = takeOverRegularFile(target, name, file.mode, file.owner, file.group);
    removeLeftDirectories(target);
    std::string pattern = std::string(directoryPart(target)) + directoryPrefix(target) +
                          std::to_string(getpid()) + "-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) {
        stopOnSystemError(errno, "creating", name);
    }
    file.directory = pattern;
    file.path = file.directory + "/" + std::string(databaseEntry);
    static const bool removedAtExit = std::atexit(removePendingDirectory) == 0;
    if (removedAtExit) {
        pendingDirectory = file.directory;
    }
}

void commitDatabaseFile(DatabaseFile& file) {
    std::string_view operation = "syncing";
    int error = 0;
    // The old file's owner and group where the process may give them (a change of owner
    // clears the set-id bits, so the mode follows it), and its mode.
    if (file.keepsMode && ::chown(file.path.c_str(), file.owner, file.group) != 0 &&
        errno != EPERM && errno != EINVAL) {
        operation = "creating";
        error = errno;
    }
    if (error == 0 && file.keepsMode && ::chmod(file.path.c_str(), file.mode) != 0) {
        operation = "creating";
        error = errno;
    }
    if (error == 0) {
        error = syncFile(file.path);
    }
    if (error == 0 && ::rename(file.path.c_str(), file.target.c_str()) != 0) {
        operation = "renaming over";
        error = errno;
    }
    abandonDatabaseFile(file);
    if (error == 0) {
        error = trySyncDirectoryOf(file.target);
        operation = "syncing the directory of";
    }
    if (error != 0) {
        stopOnSystemError(error, operation, file.name);
    }
}

void abandonDatabaseFile(DatabaseFile& file) {
    if (!file.directory.empty()) {
        removeDirectory(file.directory);
        if (file.directory == pendingDirectory) {
            pendingDirectory.clear();
        }
        file.directory.clear();
    }
}
