// Setting a file aside on Linux: renames within its directory, the one that sets aside
// never replacing an entry (RENAME_NOREPLACE).
#include "platform/set_aside_file.h"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <string_view>

#include "platform/dir_search.h"
#include "platform/program_stop.h"
#include "platform/temporary_names.h"

namespace {

// The tag of the names of ours that set-aside files have: ".DATE.TMP.aside-<pid>-<random>".
constexpr std::string_view asideTag = ".aside-";
// A fresh name of ours taken this many times in a row is not chance.
constexpr int mostNameTries = 100;

// A rename that never replaces an entry; where the file system cannot promise that
// (EINVAL), a hard link and the old name removed, and where it has no hard links either,
// a plain rename once no entry is found at the name, which at worst replaces one made in
// the moment between.
int renameWithoutReplacing(const std::string& from, const std::string& to) {
    if (renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0) {
        return 0;
    }
    if (errno != EINVAL) {
        return errno;
    }
    if (::link(from.c_str(), to.c_str()) == 0) {
        ::unlink(from.c_str());
        return 0;
    }
    if (errno != EPERM && errno != EOPNOTSUPP && errno != ENOSYS) {
        return errno;
    }
    struct stat status {};
    if (lstat(to.c_str(), &status) == 0) {
        return EEXIST;
    }
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

// The note at the end of a name of ours for name: what follows the random part.
std::string noteOf(const std::string& aside, const std::string& name) {
    // "." + the name + the tag, then "<pid>-<random>-<note>".
    std::size_t start = directoryPart(aside).size() + 1 +
                        (name.size() - directoryPart(name).size()) + asideTag.size();
    std::size_t dashes = 0;
    for (std::size_t at = start; at < aside.size(); ++at) {
        if (aside[at] == '-' && ++dashes == 2) {
            return aside.substr(at + 1);
        }
    }
    return {};
}

}  // namespace

int trySetAside(SetAsideFile& file, const std::string& name, const std::string& note) {
    file = SetAsideFile{name, ""};
    for (int tries = 0; tries < mostNameTries; ++tries) {
        std::string aside = temporaryNameFor(name, asideTag);
        if (!note.empty()) {
            aside += "-" + note;
        }
        int error = renameWithoutReplacing(name, aside);
        if (error == 0) {
            file.asideName = aside;
            return 0;
        }
        if (error != EEXIST) {
            return error;
        }
    }
    return EEXIST;
}

int trySetAsideOpenFile(SetAsideFile& file, const ByteFile& opened, const std::string& note) {
    if (int error = trySetAside(file, opened.systemName, note); error != 0) {
        return error;
    }
    struct stat aside {};
    if (lstat(file.asideName.c_str(), &aside) != 0) {
        return errno;
    }
    FileIdentity moved{static_cast<std::uint64_t>(aside.st_dev),
                       static_cast<std::uint64_t>(aside.st_ino)};
    if (moved == byteFileIdentity(opened)) {
        return 0;
    }
    int error = tryPutBack(file);
    return error != 0 ? error : ESTALE;
}

int tryPutBack(SetAsideFile& file) {
    if (int error = renameWithoutReplacing(file.asideName, file.name); error != 0) {
        return error;
    }
    file.asideName.clear();
    return 0;
}

int tryRemoveSetAside(SetAsideFile& file) {
    if (::unlink(file.asideName.c_str()) != 0) {
        return errno;
    }
    file.asideName.clear();
    return 0;
}

int tryRemoveIfStill(const std::string& name, const FileIdentity& identity) {
    struct stat status {};
    if (lstat(name.c_str(), &status) != 0) {
        return errno;
    }
    FileIdentity there{static_cast<std::uint64_t>(status.st_dev),
                       static_cast<std::uint64_t>(status.st_ino)};
    if (!(there == identity)) {
        return ESTALE;
    }
    return ::unlink(name.c_str()) == 0 ? 0 : errno;
}

std::string putBackFilesOfEndedRuns(const std::string& name) {
    std::string_view directory = directoryPart(name);
    std::size_t nameLength = name.size() - directory.size();
    std::string note;
    for (const std::string& left : temporaryNamesOfEndedRuns(name, asideTag)) {
        // ".<the name as it was>.aside-<pid>-<random>[-<note>]": the name in the letter
        // case it had.
        std::string original =
            std::string(directory) + left.substr(directory.size() + 1, nameLength);
        if (entryExists(original)) {
            continue;
        }
        int error = renameWithoutReplacing(left, original);
        if (error != 0 && error != EEXIST) {
            stopOnSystemError(error, "putting back", original);
        }
        if (error == 0) {
            note = noteOf(left, name);
        }
    }
    return note;
}
