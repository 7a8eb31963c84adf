// Writing a whole text to a descriptor, for the POSIX files that write through write(2):
// replacement files, standard output and the special files written into.
#pragma once

#include <unistd.h>

#include <cerrno>
#include <string_view>

// Writes every byte, going on after an interrupted or partial write; returns 0, or the
// errno of the failure (ENOSPC for a write that makes no progress, as a full device does).
inline int writeWhole(int descriptor, std::string_view text) {
    while (!text.empty()) {
        ssize_t count = ::write(descriptor, text.data(), text.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            return count == 0 ? ENOSPC : errno;
        }
        text.remove_prefix(static_cast<std::size_t>(count));
    }
    return 0;
}
