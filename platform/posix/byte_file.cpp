// Byte files on POSIX: reads through a buffer filled with pread, writes straight to the
// file with pwrite at the position, so the file offset of the descriptor is never used.
#include "platform/byte_file.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>

#include "platform/dir_search.h"
#include "platform/program_stop.h"

namespace {

// Large enough that a records file of a million rounds takes few reads; a smaller file
// gets a buffer of its own size.
constexpr std::size_t readBufferSize = 1024 * 1024;

void startFile(ByteFile& file, int descriptor, const std::string& name,
               const std::string& systemName, bool readOnly, std::uint64_t size) {
    file.descriptor = descriptor;
    file.name = name;
    file.systemName = systemName;
    file.readOnly = readOnly;
    file.position = 0;
    file.size = size;
    file.buffer.clear();
    file.bufferStart = 0;
}

int openDescriptor(const std::string& systemName, int flags) {
    int descriptor;
    do {
        descriptor = ::open(systemName.c_str(), flags | O_CLOEXEC, 0644);
    } while (descriptor < 0 && errno == EINTR);
    return descriptor;
}

// 0 and the file open, or what stopped it: the errno of the failure, EISDIR for a
// directory, notARegularFile for anything else that is not a regular file. Only regular
// files count: a device or pipe of the name would not behave as a file of bytes with a
// size. The open does not wait (O_NONBLOCK), so that a FIFO without a writer, or a device
// that waits for a line, is found out at once by the fstat that follows.
int openExisting(ByteFile& file, const std::string& name, bool readOnly) {
    std::string systemName = resolveExistingName(name);
    int descriptor = openDescriptor(systemName, (readOnly ? O_RDONLY : O_RDWR) | O_NONBLOCK);
    struct stat status {};
    if (descriptor < 0) {
        // A socket, or a device without its driver, cannot be opened at all (ENXIO): what
        // stands there is no regular file however the open failed.
        int error = errno;
        bool special = stat(systemName.c_str(), &status) == 0 && !S_ISREG(status.st_mode) &&
                       !S_ISDIR(status.st_mode);
        return special ? notARegularFile : error;
    }
    int error = fstat(descriptor, &status) == 0 ? 0 : errno;
    if (error == 0 && !S_ISREG(status.st_mode)) {
        error = S_ISDIR(status.st_mode) ? EISDIR : notARegularFile;
    }
    // Once it is known to be a regular file, it is read and written as any other.
    if (error == 0 && fcntl(descriptor, F_SETFL, readOnly ? O_RDONLY : O_RDWR) != 0) {
        error = errno;
    }
    if (error != 0) {
        ::close(descriptor);
        return error;
    }
    startFile(file, descriptor, name, systemName, readOnly,
              static_cast<std::uint64_t>(status.st_size));
    return 0;
}

// What stands at the name instead of a regular file, in words.
std::string kindOfEntry(const std::string& name) {
    struct stat status {};
    if (stat(resolveExistingName(name).c_str(), &status) != 0) {
        return "something else";
    }
    if (S_ISFIFO(status.st_mode)) {
        return "a FIFO";
    }
    if (S_ISSOCK(status.st_mode)) {
        return "a socket";
    }
    return S_ISCHR(status.st_mode) || S_ISBLK(status.st_mode) ? "a device" : "something else";
}

// Puts freshly written bytes into the part of the read buffer they overlap, so that a
// read after a write sees what was written.
void refreshBuffer(ByteFile& file, std::uint64_t offset, const std::uint8_t* bytes,
                   std::size_t count) {
    std::uint64_t bufferEnd = file.bufferStart + file.buffer.size();
    std::uint64_t from = std::max(offset, file.bufferStart);
    std::uint64_t to = std::min(offset + count, bufferEnd);
    if (from < to) {
        std::memcpy(file.buffer.data() + (from - file.bufferStart), bytes + (from - offset),
                    static_cast<std::size_t>(to - from));
    }
}

[[noreturn]] void stopAtEnd(const ByteFile& file) {
    stopProgram(unexpectedEndOfFile, "reading", file.name,
                "unexpected end of file at offset " + std::to_string(file.position));
}

// The status of the open file; a failure stops the program.
struct stat statusOf(const ByteFile& file) {
    struct stat status {};
    if (fstat(file.descriptor, &status) != 0) {
        stopOnSystemError(errno, "reading the status of", file.name);
    }
    return status;
}

}  // namespace

[[noreturn]] void stopOnFailedOpen(int error, const std::string& name) {
    if (error == notARegularFile) {
        stopProgram(notARegularFile, "opening", name,
                    "not a regular file but " + kindOfEntry(name));
    }
    stopOnSystemError(error, "opening", name);
}

bool openByteFile(ByteFile& file, const std::string& name) {
    return openExisting(file, name, false) == 0;
}

void openByteFileOrStop(ByteFile& file, const std::string& name) {
    int error = openExisting(file, name, false);
    if (error != 0) {
        stopOnFailedOpen(error, name);
    }
}

void openByteFileForReadingOrStop(ByteFile& file, const std::string& name) {
    int error = openExisting(file, name, true);
    if (error != 0) {
        stopOnFailedOpen(error, name);
    }
}

int tryOpenByteFileForReading(ByteFile& file, const std::string& name) {
    return openExisting(file, name, true);
}

bool createNewByteFile(ByteFile& file, const std::string& name) {
    if (entryExists(name)) {
        return false;
    }
    // O_EXCL refuses an entry made since the search, a link to anywhere included.
    int descriptor = openDescriptor(name, O_RDWR | O_CREAT | O_EXCL);
    if (descriptor < 0) {
        if (errno == EEXIST) {
            return false;
        }
        stopOnSystemError(errno, "creating", name);
    }
    startFile(file, descriptor, name, name, false, 0);
    return true;
}

void createNewByteFileOrStop(ByteFile& file, const std::string& name) {
    if (!createNewByteFile(file, name)) {
        stopOnSystemError(EEXIST, "creating", name);
    }
}

LockOutcome lockByteFileUnlessGone(ByteFile& file, FileLock lock, bool wait) {
    int operation = (lock == FileLock::shared ? LOCK_SH : LOCK_EX) | (wait ? 0 : LOCK_NB);
    for (;;) {
        if (flock(file.descriptor, operation) != 0) {
            if (errno == EINTR) {
                continue;
            }
            if (errno == EWOULDBLOCK) {
                return LockOutcome::busy;
            }
            stopOnSystemError(errno, "locking", file.name);
        }
        struct stat opened {};
        struct stat named {};
        if (fstat(file.descriptor, &opened) != 0) {
            stopOnSystemError(errno, "locking", file.name);
        }
        bool hasName = stat(file.systemName.c_str(), &named) == 0;
        bool nameGone = !hasName && errno == ENOENT;
        bool sameFile = hasName && named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
        // A reader of a file whose name has gone reads on what it has open; a writer would
        // write into a file that is gone with its name, so it opens the name again.
        if (sameFile || (nameGone && file.readOnly)) {
            file.size = static_cast<std::uint64_t>(opened.st_size);
            file.buffer.clear();
            file.bufferStart = 0;
            return LockOutcome::locked;
        }
        // Another file has the name now, or none: the one locked is no longer the archive.
        bool readOnly = file.readOnly;
        std::string name = file.name;
        std::string systemName = file.systemName;
        ::close(file.descriptor);
        file.descriptor = -1;
        int error = nameGone ? ENOENT : openExisting(file, systemName, readOnly);
        if (error == ENOENT) {
            file.name = name;
            return LockOutcome::nameGone;
        }
        if (error != 0) {
            stopOnFailedOpen(error, name);
        }
        file.name = name;
    }
}

bool lockByteFile(ByteFile& file, FileLock lock, bool wait) {
    std::string name = file.name;
    LockOutcome outcome = lockByteFileUnlessGone(file, lock, wait);
    if (outcome == LockOutcome::nameGone) {
        stopOnSystemError(ENOENT, "opening", name);
    }
    return outcome == LockOutcome::locked;
}

FileIdentity byteFileIdentity(const ByteFile& file) {
    const struct stat status = statusOf(file);
    return FileIdentity{static_cast<std::uint64_t>(status.st_dev),
                        static_cast<std::uint64_t>(status.st_ino)};
}

MappedBytes mapByteFile(const ByteFile& file) {
    MappedBytes mapped;
    mapped.size = static_cast<std::size_t>(file.size);
    if (mapped.size == 0) {
        return mapped;
    }
    void* at =
        mmap(nullptr, mapped.size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, file.descriptor, 0);
    if (at == MAP_FAILED) {
        stopOnSystemError(errno, "reading", file.name);
    }
    mapped.bytes = static_cast<const std::uint8_t*>(at);
    return mapped;
}

void unmapByteFile(MappedBytes& mapped) {
    if (mapped.bytes != nullptr) {
        munmap(const_cast<std::uint8_t*>(mapped.bytes), mapped.size);
    }
    mapped = MappedBytes{};
}

FileChangeTime byteFileChangeTime(const ByteFile& file) {
    const struct stat status = statusOf(file);
    struct tm local {};
    const time_t seconds = status.st_mtim.tv_sec;
    localtime_r(&seconds, &local);
    return FileChangeTime{static_cast<std::uint16_t>(local.tm_year + 1900),
                          static_cast<std::uint16_t>(local.tm_mon + 1),
                          static_cast<std::uint16_t>(local.tm_mday),
                          static_cast<std::uint16_t>(local.tm_hour),
                          static_cast<std::uint16_t>(local.tm_min),
                          static_cast<std::int64_t>(status.st_mtim.tv_sec),
                          static_cast<std::int64_t>(status.st_mtim.tv_nsec)};
}

std::uint64_t byteFileLinkCount(const ByteFile& file) {
    const struct stat status = statusOf(file);
    return static_cast<std::uint64_t>(status.st_nlink);
}

std::uint64_t storedByteFileSize(const ByteFile& file) {
    const struct stat status = statusOf(file);
    return static_cast<std::uint64_t>(status.st_size);
}

bool deleteByteFileIfNamed(ByteFile& file) {
    struct stat named {};
    if (lstat(file.systemName.c_str(), &named) != 0 ||
        FileIdentity{static_cast<std::uint64_t>(named.st_dev),
                     static_cast<std::uint64_t>(named.st_ino)} != byteFileIdentity(file)) {
        return false;
    }
    if (::unlink(file.systemName.c_str()) != 0) {
        stopOnSystemError(errno, "deleting", file.name);
    }
    if (int error = trySyncDirectoryOf(file.systemName); error != 0) {
        stopOnSystemError(error, "syncing the directory of", file.name);
    }
    return true;
}

void unlockByteFile(ByteFile& file) {
    while (flock(file.descriptor, LOCK_UN) != 0) {
        if (errno != EINTR) {
            stopOnSystemError(errno, "unlocking", file.name);
        }
    }
}

std::uint8_t refillAndReadByte(ByteFile& file) {
    if (file.position >= file.size) {
        stopAtEnd(file);
    }
    auto wanted = static_cast<std::size_t>(
        std::min<std::uint64_t>(readBufferSize, file.size - file.position));
    file.buffer.resize(wanted);
    ssize_t count;
    do {
        count =
            pread(file.descriptor, file.buffer.data(), wanted, static_cast<off_t>(file.position));
    } while (count < 0 && errno == EINTR);
    if (count < 0) {
        int error = errno;
        file.buffer.clear();
        stopOnSystemError(error, "reading", file.name);
    }
    file.buffer.resize(static_cast<std::size_t>(count));
    file.bufferStart = file.position;
    if (count == 0) {
        // The file was cut short by someone else since it was opened.
        stopAtEnd(file);
    }
    ++file.position;
    return file.buffer[0];
}

void readFileBytes(ByteFile& file, std::span<std::uint8_t> bytes) {
    std::size_t done = 0;
    while (done < bytes.size()) {
        std::uint64_t index = file.position - file.bufferStart;
        if (index >= file.buffer.size()) {
            bytes[done++] = refillAndReadByte(file);
            continue;
        }
        std::size_t available = file.buffer.size() - static_cast<std::size_t>(index);
        std::size_t count = std::min(available, bytes.size() - done);
        std::memcpy(bytes.data() + done, file.buffer.data() + index, count);
        done += count;
        file.position += count;
    }
}

int tryWriteFileBytes(ByteFile& file, std::span<const std::uint8_t> bytes) {
    std::size_t done = 0;
    int error = 0;
    while (done < bytes.size()) {
        ssize_t count = pwrite(file.descriptor, bytes.data() + done, bytes.size() - done,
                               static_cast<off_t>(file.position + done));
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            // A write that makes no progress means the device is full.
            error = count == 0 ? ENOSPC : errno;
            break;
        }
        done += static_cast<std::size_t>(count);
    }
    refreshBuffer(file, file.position, bytes.data(), done);
    file.position += done;
    file.size = std::max(file.size, file.position);
    return error;
}

void writeFileBytes(ByteFile& file, std::span<const std::uint8_t> bytes) {
    int error = tryWriteFileBytes(file, bytes);
    if (error != 0) {
        stopOnSystemError(error, "writing", file.name);
    }
}

void seekByteFile(ByteFile& file, std::uint64_t offset) {
    file.position = offset;
}

int trySyncByteFile(ByteFile& file) {
    int result;
    do {
        result = fsync(file.descriptor);
    } while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : errno;
}

void syncByteFile(ByteFile& file) {
    int error = trySyncByteFile(file);
    if (error != 0) {
        stopOnSystemError(error, "syncing", file.name);
    }
}

void truncateByteFile(ByteFile& file, std::uint64_t length) {
    int result;
    do {
        result = ftruncate(file.descriptor, static_cast<off_t>(length));
    } while (result != 0 && errno == EINTR);
    if (result != 0) {
        stopOnSystemError(errno, "truncating", file.name);
    }
    file.size = length;
    file.position = std::min(file.position, length);
    if (file.bufferStart >= length) {
        file.buffer.clear();
    } else if (file.bufferStart + file.buffer.size() > length) {
        file.buffer.resize(static_cast<std::size_t>(length - file.bufferStart));
    }
}

void closeByteFile(ByteFile& file) {
    if (file.descriptor < 0) {
        return;
    }
    int descriptor = file.descriptor;
    file.descriptor = -1;
    std::vector<std::uint8_t>().swap(file.buffer);  // its memory too, a mebibyte at most
    // Linux releases the descriptor even when close reports an error, so it is not retried.
    if (::close(descriptor) != 0) {
        stopOnSystemError(errno, "closing", file.name);
    }
}

int trySyncDirectoryOf(const std::string& name) {
    int descriptor = ::open(directoryOf(name).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        return errno;
    }
    int error = 0;
    while (fsync(descriptor) != 0) {
        if (errno != EINTR) {
            // Some file systems cannot sync a directory; what was done there stands.
            error = errno == EINVAL ? 0 : errno;
            break;
        }
    }
    ::close(descriptor);
    return error;
}
