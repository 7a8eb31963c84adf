// Directory search in the current directory. Every kind of entry counts (regular files,
// directories, dot-files, read-only files); names are compared without regard to letter
// case, since the game's files come from DOS and are usually upper case.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Every entry whose name matches the pattern, in which a star stands for any run of
// characters and every other character for itself; sorted by name.
std::vector<std::string> findEntries(std::string_view pattern);

// Whether an entry of exactly this name exists, letter case aside. The name is taken
// literally: a star in it is an ordinary character.
bool entryExists(std::string_view name);

// The name that an open of an existing file uses: the name itself when an entry of that
// exact name exists, else the single entry that matches it without regard to case, else
// the name unchanged.
std::string resolveExistingName(const std::string& name);

// The entry's name without its extension: the part before the last point.
std::string nameWithoutExtension(std::string_view entryName);
