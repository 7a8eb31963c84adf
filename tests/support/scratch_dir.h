// Scratch directories for tests: a fresh empty directory that a test works in, removed
// afterwards, and small helpers to write and read whole files in it.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

// Makes a new empty directory under the system's temporary directory and, while it
// lives, makes it the current directory. Removes it again when it goes.
struct ScratchDir {
    std::filesystem::path path;
    std::filesystem::path previous;

    ScratchDir();
    ~ScratchDir();
    ScratchDir(const ScratchDir&) = delete;
    ScratchDir& operator=(const ScratchDir&) = delete;
};

void writeWholeFile(const std::filesystem::path& path, const Bytes& bytes);
void writeWholeFile(const std::filesystem::path& path, const std::string& text);
Bytes readWholeFile(const std::filesystem::path& path);
std::string readWholeText(const std::filesystem::path& path);

// The regular files of a directory with their contents, and its other entries by name.
using DirectoryContents = std::map<std::string, Bytes>;
DirectoryContents directoryContents(const std::filesystem::path& directory);

// Makes a special entry of that name: a FIFO, or a socket (bound and closed, so that the
// entry stays with nobody listening). True when it was made.
enum class SpecialEntry { fifo, socket };
bool makeSpecialEntry(const std::string& name, SpecialEntry kind);
// The words the programs use for it ("a FIFO", "a socket").
std::string specialEntryWords(SpecialEntry kind);

// The names in a directory, sorted.
std::vector<std::string> directoryEntries(const std::filesystem::path& directory);
