// Where a name leads: the entry at the end of its symbolic links, the kind of file there
// and which file it is. For tarnwick's outputs, which the user names and which follow links
// as the tools the user knows do, and for the rewrite of the archive, which goes to the
// file that the archive's name leads to. A name such as /dev/stdout or /proc/self/fd/3
// stands for a descriptor that the program has open.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/byte_file.h"

enum class EntryKind {
    missing,
    regularFile,
    directory,
    characterDevice,
    blockDevice,
    fifo,
    socket,
    other,
};

struct PathTarget {
    std::string path;                // the entry at the end of the links; the name itself
                                     // when it is no link
    std::vector<std::string> links;  // the links passed on the way, in order
    EntryKind kind = EntryKind::missing;
    FileIdentity identity;  // of the file there, when there is one
    int descriptor = -1;    // the descriptor of the program that the name stands for
    // A link on the way lies in a shared directory (sticky and writable by all) and belongs
    // neither to the user nor to the directory's owner: the system follows no such link
    // for a program that opens the name, and neither does an output.
    bool linkOfAnotherUser = false;
};

// Follows the name's symbolic links to their end. Each step finds its entry as the
// programs find names: the exact one, else the single one that matches it without regard
// to letter case. A name that leads nowhere (no entry at the end) has the kind missing;
// any other failure (a directory on the way that cannot be searched, too many links, a
// descriptor that is not open) stops the program.
PathTarget followPath(const std::string& name);

// Which file the name leads to through its links, when there is one there.
std::optional<FileIdentity> fileIdentityOf(const std::string& name);

// Which file a descriptor of the program is, when it is open.
std::optional<FileIdentity> descriptorIdentity(int descriptor);
