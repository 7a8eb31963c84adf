// Directory search on POSIX: the entries of a directory read with readdir, matched without
// regard to the case of ASCII letters.
#include "platform/dir_search.h"

#include <dirent.h>
#include <sys/stat.h>

#include <algorithm>
#include <cerrno>

#include "platform/program_stop.h"

namespace {

char foldCase(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

bool sameLetters(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return foldCase(x) == foldCase(y);
           });
}

// A star matches any run of characters, the empty one too. After a mismatch the last
// star takes one more character, which is enough for patterns with any number of stars.
bool matchesPattern(std::string_view pattern, std::string_view name) {
    std::size_t p = 0;
    std::size_t n = 0;
    std::size_t starAt = std::string_view::npos;
    std::size_t resumeAt = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            starAt = p++;
            resumeAt = n;
        } else if (p < pattern.size() && foldCase(pattern[p]) == foldCase(name[n])) {
            ++p;
            ++n;
        } else if (starAt != std::string_view::npos) {
            p = starAt + 1;
            n = ++resumeAt;
        } else {
            return false;
        }
    }
    while (p < pattern.size() && pattern[p] == '*') {
        ++p;
    }
    return p == pattern.size();
}

// The directory as messages name it.
std::string shownDirectory(std::string_view directory) {
    return directory.empty() ? std::string("the current directory") : std::string(directory);
}

// Every entry of the directory but "." and "..", in the order readdir gives them. A
// directory that does not exist has no entries, so a course in a folder that is not there
// is simply not found.
std::vector<std::string> directoryEntries(std::string_view directoryName) {
    DIR* directory = opendir(directoryOf(directoryName).c_str());
    if (directory == nullptr) {
        if (errno == ENOENT || errno == ENOTDIR) {
            return {};
        }
        stopOnSystemError(errno, "searching", shownDirectory(directoryName));
    }
    std::vector<std::string> names;
    for (;;) {
        errno = 0;
        dirent* entry = readdir(directory);
        if (entry == nullptr) {
            break;
        }
        std::string_view name = entry->d_name;
        if (name != "." && name != "..") {
            names.emplace_back(name);
        }
    }
    int error = errno;
    closedir(directory);
    if (error != 0) {
        stopOnSystemError(error, "searching", shownDirectory(directoryName));
    }
    return names;
}

std::string_view lastComponent(std::string_view path) {
    return path.substr(directoryPart(path).size());
}

}  // namespace

std::vector<std::string> findEntries(std::string_view directory, std::string_view pattern) {
    std::vector<std::string> found;
    for (std::string& name : directoryEntries(directory)) {
        if (matchesPattern(pattern, name)) {
            found.push_back(std::move(name));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool entryExists(std::string_view path) {
    std::string_view name = lastComponent(path);
    std::vector<std::string> names = directoryEntries(directoryPart(path));
    return std::any_of(names.begin(), names.end(),
                       [name](const std::string& entry) { return sameLetters(entry, name); });
}

std::vector<std::string> entriesNamed(std::string_view path) {
    std::string_view directory = directoryPart(path);
    std::string_view name = lastComponent(path);
    std::vector<std::string> named;
    for (const std::string& entry : directoryEntries(directory)) {
        if (sameLetters(entry, name)) {
            named.push_back(std::string(directory) + entry);
        }
    }
    std::sort(named.begin(), named.end());
    return named;
}

std::vector<std::string> entriesOfDoubtfulName(std::string_view path) {
    std::vector<std::string> matches = entriesNamed(path);
    if (matches.size() < 2 || std::find(matches.begin(), matches.end(), path) != matches.end()) {
        return {};
    }
    return matches;
}

std::string resolveExistingName(const std::string& path) {
    struct stat status {};
    if (lstat(path.c_str(), &status) == 0) {
        return path;
    }
    std::string_view directory = directoryPart(path);
    std::string_view name = lastComponent(path);
    std::string match;
    int matches = 0;
    for (std::string& entry : directoryEntries(directory)) {
        if (sameLetters(entry, name)) {
            match = std::move(entry);
            ++matches;
        }
    }
    // With two entries that differ only in case there is no telling which one is meant.
    return matches == 1 ? std::string(directory) + match : path;
}

std::string directoryOf(std::string_view path) {
    std::string_view directory = directoryPart(path);
    return directory.empty() ? std::string(".") : std::string(directory);
}

std::string_view directoryPart(std::string_view path) {
    std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string_view() : path.substr(0, slash + 1);
}

std::string nameWithoutExtension(std::string_view entryName) {
    std::size_t point = entryName.rfind('.');
    return std::string(point == std::string_view::npos ? entryName : entryName.substr(0, point));
}

bool isDirectory(const std::string& name) {
    struct stat status {};
    return ::stat(name.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

std::optional<std::uint64_t> entrySize(const std::string& name) {
    struct stat status {};
    if (::lstat(name.c_str(), &status) != 0) {
        return std::nullopt;
    }
    return static_cast<std::uint64_t>(status.st_size);
}
