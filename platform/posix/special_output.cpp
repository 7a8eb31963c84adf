// Special files written into on Linux: open(2) for devices and FIFOs, connect(2) for a
// socket of the file system, a copy of the descriptor for a name such as /dev/stdout.
#include "platform/special_output.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/whole_write.h"
#include "platform/program_stop.h"

namespace {

// 0 and the socket connected, or the errno of the failure.
int connectSocket(SpecialOutput& output, const std::string& path) {
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    if (path.size() >= sizeof address.sun_path) {
        return ENAMETOOLONG;
    }
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    int descriptor = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (descriptor < 0) {
        return errno;
    }
    int result;
    do {
        result = ::connect(descriptor, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        int error = errno;
        ::close(descriptor);
        return error;
    }
    output.descriptor = descriptor;
    return 0;
}

// 0 and the device or FIFO open, ENXIO for a FIFO without a reader when wait is false, or
// the errno of the failure.
int openForWriting(SpecialOutput& output, const std::string& path, bool wait) {
    int flags = O_WRONLY | O_NOCTTY | O_CLOEXEC | (wait ? 0 : O_NONBLOCK);
    int descriptor;
    do {
        descriptor = ::open(path.c_str(), flags);
    } while (descriptor < 0 && errno == EINTR);
    if (descriptor < 0) {
        return errno;
    }
    // Once open, a write waits for the reader as a write into a pipe does.
    if (!wait && fcntl(descriptor, F_SETFL, fcntl(descriptor, F_GETFL) & ~O_NONBLOCK) != 0) {
        int error = errno;
        ::close(descriptor);
        return error;
    }
    output.descriptor = descriptor;
    return 0;
}

}  // namespace

bool openSpecialOutput(SpecialOutput& output, const std::string& name, const std::string& path,
                       EntryKind kind, bool wait) {
    output = SpecialOutput{};
    output.name = name;
    int error = kind == EntryKind::socket ? connectSocket(output, path)
                                          : openForWriting(output, path, wait);
    if (error == ENXIO && kind == EntryKind::fifo && !wait) {
        return false;
    }
    if (error != 0) {
        stopOnSystemError(error, "opening", name);
    }
    return true;
}

void openDescriptorOutput(SpecialOutput& output, const std::string& name, int descriptor) {
    output = SpecialOutput{};
    output.name = name;
    output.descriptor = fcntl(descriptor, F_DUPFD_CLOEXEC, 0);
    if (output.descriptor < 0) {
        stopOnSystemError(errno, "opening", name);
    }
}

void writeSpecialOutput(SpecialOutput& output, std::string_view text) {
    if (int error = writeWhole(output.descriptor, text); error != 0) {
        endWhenTheReaderClosed(error);
        stopOnSystemError(error, "writing", output.name);
    }
}

void closeSpecialOutput(SpecialOutput& output) {
    int descriptor = output.descriptor;
    output.descriptor = -1;
    // Linux releases the descriptor even when close reports an error, so it is not retried.
    if (descriptor >= 0 && ::close(descriptor) != 0) {
        stopOnSystemError(errno, "writing", output.name);
    }
}
