/*
 * Gives a test a directory of its own to work in, and helpers to fill and inspect it. The
 * constructor makes the directory and enters it, so relative names passed to the helpers land
 * there. The destructor leaves it, gives back the rights that deletion needs, then deletes. The
 * current directory belongs to the whole process, so nested ScratchDir objects must end in reverse
 * order for each to return to a directory that still exists.
 */
#include "tests/support/scratch_dir.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>

ScratchDir::ScratchDir() {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnwick-test-XXXXXX").string();
    // mkdtemp writes the chosen name over the six X's in place, so pattern is the real path only
    // after this call.
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot make a scratch directory");
    }
    path = pattern;
    previous = std::filesystem::current_path();
    std::filesystem::current_path(path);
}

ScratchDir::~ScratchDir() {
    std::error_code ignored;
    // Errors go into ignored from here on, since an exception must not leave a destructor.
    std::filesystem::current_path(previous, ignored);
    // Tests may leave read-only directories behind; make them removable. Only a directory
    // needs it (an entry goes with the rights of the directory that holds it), and only a
    // directory itself: a change of rights follows a link, so a link to /dev/null, or a
    // device bound over a scratch file, would take the change to the machine's own node.
    for (auto it = std::filesystem::recursive_directory_iterator(path, ignored);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
        if (it->symlink_status(ignored).type() == std::filesystem::file_type::directory) {
            // The iterator enters a directory only on the next increment, so rights added here
            // come in time to list it: mode 0500 becomes 0700.
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
        }
    }
    // The walk yields only what lies below path, so path itself needs its own call.
    std::filesystem::permissions(path, std::filesystem::perms::owner_all,
                                 std::filesystem::perm_options::add, ignored);
    std::filesystem::remove_all(path, ignored);
}

void writeWholeFile(const std::filesystem::path& path, const Bytes& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    // A failed open also leaves the stream failed, and write then does nothing, so this check
    // covers both.
    if (!out) {
        throw std::runtime_error("cannot write " + path.string());
    }
}

void writeWholeFile(const std::filesystem::path& path, const std::string& text) {
    writeWholeFile(path, Bytes(text.begin(), text.end()));
}

Bytes readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened throws, while an empty one gives empty Bytes.
    if (!in) {
        throw std::runtime_error("cannot read " + path.string());
    }
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string readWholeText(const std::filesystem::path& path) {
    Bytes bytes = readWholeFile(path);
    return std::string(bytes.begin(), bytes.end());
}

bool makeSpecialEntry(const std::string& name, SpecialEntry kind) {
    if (kind == SpecialEntry::fifo) {
        return mkfifo(name.c_str(), 0644) == 0;
    }
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    // The >= keeps a byte for the closing zero, already there from the {} above: a sun_path of 108
    // bytes takes names up to 107.
    if (name.size() >= sizeof address.sun_path) {
        return false;
    }
    name.copy(address.sun_path, name.size());
    int socketDescriptor = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (socketDescriptor < 0) {
        return false;
    }
    // bind creates the entry, and fails if the name already exists.
    bool made =
        bind(socketDescriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address) == 0;
    close(socketDescriptor);
    return made;
}

std::string specialEntryWords(SpecialEntry kind) {
    return kind == SpecialEntry::fifo ? "a FIFO" : "a socket";
}

std::vector<std::string> directoryEntries(const std::filesystem::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        names.push_back(entry.path().filename().string());
    }
    // directory_iterator promises no order.
    std::sort(names.begin(), names.end());
    return names;
}

DirectoryContents directoryContents(const std::filesystem::path& directory) {
    DirectoryContents contents;
    for (const auto& entry : std::filesystem::directory_iterator(directory)) {
        // is_regular_file follows links, so a link to a regular file gives its target's bytes.
        // Other kinds give empty Bytes, just like an empty file.
        contents[entry.path().filename().string()] =
            entry.is_regular_file() ? readWholeFile(entry.path()) : Bytes{};
    }
    return contents;
}
