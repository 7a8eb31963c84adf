// Following a name's symbolic links on Linux, one link at a time with lstat and readlink,
// so that a link that leads nowhere yet still gives the name at its end.
#include "platform/path_target.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <cstdlib>
#include <string_view>
#include <utility>

#include "platform/dir_search.h"
#include "platform/program_stop.h"

namespace {

// As many links as the system follows for one name.
constexpr int mostLinks = 40;

EntryKind kindOf(mode_t mode) {
    if (S_ISREG(mode)) {
        return EntryKind::regularFile;
    }
    if (S_ISDIR(mode)) {
        return EntryKind::directory;
    }
    if (S_ISCHR(mode)) {
        return EntryKind::characterDevice;
    }
    if (S_ISBLK(mode)) {
        return EntryKind::blockDevice;
    }
    if (S_ISFIFO(mode)) {
        return EntryKind::fifo;
    }
    if (S_ISSOCK(mode)) {
        return EntryKind::socket;
    }
    return EntryKind::other;
}

FileIdentity identityOf(const struct stat& status) {
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

void settle(PathTarget& target, const std::string& path, const struct stat& status) {
    target.path = path;
    target.kind = kindOf(status.st_mode);
    target.identity = identityOf(status);
}

// The descriptor that a name such as /proc/self/fd/3 stands for, however it is reached
// (/dev/fd/3, /dev/stdout, /proc/<pid>/fd/3), or -1 when the name is no such name.
int descriptorNamed(const std::string& path) {
    std::string_view last = std::string_view(path).substr(directoryPart(path).size());
    if (last.empty() ||
        !std::all_of(last.begin(), last.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    char* resolved = realpath(directoryOf(path).c_str(), nullptr);
    if (resolved == nullptr) {
        return -1;
    }
    std::string directory = resolved;
    std::free(resolved);  // NOLINT(cppcoreguidelines-no-malloc): realpath's own allocation
    const std::string process = "/proc/" + std::to_string(getpid());
    bool ofThisProcess = directory == process + "/fd" ||
                         (directory.starts_with(process + "/task/") && directory.ends_with("/fd"));
    int descriptor = -1;
    auto [end, error] = std::from_chars(last.data(), last.data() + last.size(), descriptor);
    if (!ofThisProcess || error != std::errc() || end != last.data() + last.size()) {
        return -1;
    }
    return descriptor;
}

std::string linkText(const std::string& path, const std::string& name) {
    std::string text(PATH_MAX, '\0');
    for (;;) {
        ssize_t length = readlink(path.c_str(), text.data(), text.size());
        if (length < 0) {
            stopOnSystemError(errno, "opening", name);
        }
        if (static_cast<std::size_t>(length) < text.size()) {
            text.resize(static_cast<std::size_t>(length));
            return text;
        }
        text.resize(text.size() * 2);
    }
}

// Whether the system would refuse to follow the link (lstat status) for a program of this
// user: in a sticky directory that anyone may write, only the links of the user and of the
// directory's owner are followed.
bool linkOfAnotherUser(const std::string& path, const struct stat& link) {
    struct stat directory {};
    if (stat(directoryOf(path).c_str(), &directory) != 0) {
        return false;
    }
    bool shared = (directory.st_mode & S_ISVTX) != 0 && (directory.st_mode & S_IWOTH) != 0;
    return shared && link.st_uid != geteuid() && link.st_uid != directory.st_uid;
}

}  // namespace

PathTarget followPath(const std::string& name) {
    PathTarget target;
    std::string path = name;
    for (int passed = 0;; ++passed) {
        struct stat status {};
        if (int descriptor = descriptorNamed(path); descriptor >= 0) {
            if (fstat(descriptor, &status) != 0) {
                stopOnSystemError(errno, "opening", name);
            }
            settle(target, path, status);
            target.descriptor = descriptor;
            return target;
        }
        path = resolveExistingName(path);
        if (lstat(path.c_str(), &status) != 0) {
            if (errno != ENOENT) {
                stopOnSystemError(errno, "opening", name);
            }
            target.path = path;
            return target;
        }
        if (!S_ISLNK(status.st_mode)) {
            settle(target, path, status);
            return target;
        }
        if (passed == mostLinks) {
            stopOnSystemError(ELOOP, "opening", name);
        }
        target.linkOfAnotherUser = target.linkOfAnotherUser || linkOfAnotherUser(path, status);
        target.links.push_back(path);
        std::string text = linkText(path, name);
        if (text.starts_with('/')) {
            path = std::move(text);
        } else {
            path.resize(directoryPart(path).size());
            path += text;
        }
    }
}

std::optional<FileIdentity> fileIdentityOf(const std::string& name) {
    struct stat status {};
    if (stat(name.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return identityOf(status);
}

std::optional<FileIdentity> descriptorIdentity(int descriptor) {
    struct stat status {};
    if (fstat(descriptor, &status) != 0) {
        return std::nullopt;
    }
    return identityOf(status);
}
