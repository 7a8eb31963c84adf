// Directory search on POSIX: the entries of the current directory read with readdir,
// matched without regard to the case of ASCII letters.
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

// Every entry of the current directory but "." and "..", in the order readdir gives them.
std::vector<std::string> directoryEntries() {
    DIR* directory = opendir(".");
    if (directory == nullptr) {
        stopOnSystemError(errno, "searching", "the current directory");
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
        stopOnSystemError(error, "searching", "the current directory");
    }
    return names;
}

}  // namespace

std::vector<std::string> findEntries(std::string_view pattern) {
    std::vector<std::string> found;
    for (std::string& name : directoryEntries()) {
        if (matchesPattern(pattern, name)) {
            found.push_back(std::move(name));
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

bool entryExists(std::string_view name) {
    std::vector<std::string> names = directoryEntries();
    return std::any_of(names.begin(), names.end(),
                       [name](const std::string& entry) { return sameLetters(entry, name); });
}

std::string resolveExistingName(const std::string& name) {
    struct stat status {};
    if (lstat(name.c_str(), &status) == 0) {
        return name;
    }
    std::string match;
    int matches = 0;
    for (std::string& entry : directoryEntries()) {
        if (sameLetters(entry, name)) {
            match = std::move(entry);
            ++matches;
        }
    }
    // With two entries that differ only in case there is no telling which one is meant.
    return matches == 1 ? match : name;
}

std::string nameWithoutExtension(std::string_view entryName) {
    std::size_t point = entryName.rfind('.');
    return std::string(point == std::string_view::npos ? entryName : entryName.substr(0, point));
}
