// Directory search. Every kind of entry counts (regular files, directories, dot-files,
// read-only files); names are compared without regard to letter case, since the game's
// files come from DOS and are usually upper case. A name may carry a directory part
// ("sub/MEADOW.RES"): only its last component is matched, in that directory; a bare name
// lives in the current directory.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Every entry of the directory (empty: the current directory) whose name matches the
// pattern, in which a star stands for any run of characters and every other character for
// itself; sorted by name. A directory that does not exist has no entries.
std::vector<std::string> findEntries(std::string_view directory, std::string_view pattern);

// Whether an entry of exactly this name exists in the directory part of path, letter case
// aside. The name is taken literally: a star in it is an ordinary character.
bool entryExists(std::string_view path);

// Every entry of the directory part of path whose name is path's last component, letter
// case aside, joined with the directory part; sorted. The name is taken literally.
std::vector<std::string> entriesNamed(std::string_view path);

// The entries that path could mean when none has its exact name and more than one matches
// it letter case aside (MEADOW.RES and meadow.res for Meadow.RES), as entriesNamed gives
// them; empty when path means one entry or none. There is no telling which of them is
// meant, so the programs refuse such a name before they read anything.
std::vector<std::string> entriesOfDoubtfulName(std::string_view path);

// The name under which an existing file is opened, replaced or deleted: path itself when an
// entry of that exact name exists, else the directory part joined with the single entry
// that matches the last component without regard to case, else path unchanged.
std::string resolveExistingName(const std::string& path);

// Whether the name, exactly as given, leads to a directory (through its links); false when
// it leads nowhere or cannot be looked up.
bool isDirectory(const std::string& name);

// The size of the entry of exactly this name, a link itself rather than what it leads to;
// none when there is no such entry.
std::optional<std::uint64_t> entrySize(const std::string& name);
// The directory part of a path, up to and including its last slash: "sub/" for
// "sub/MEADOW", "/" for "/MEADOW", empty for "MEADOW".
std::string_view directoryPart(std::string_view path);

// The directory that holds path, as the system opens it: its directory part, or "." for a
// bare name.
std::string directoryOf(std::string_view path);

// The entry's name without its extension: the part before the last point.
std::string nameWithoutExtension(std::string_view entryName);
