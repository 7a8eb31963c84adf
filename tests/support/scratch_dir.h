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

// The names in a directory, sorted.
std::vector<std::string> directoryEntries(const std::filesystem::path& directory);
