// Byte files: a file seen as a sequence of single bytes with a position. The game's files
// and DATE.TMP are opened for reading and writing (also when they are only read); the
// records file is opened for reading only by the walk, and for writing only by the append.
// Used for the results, records and high-score files and for DATE.TMP. Reads are
// buffered; the observable behaviour is one byte at a time. The opens that a caller tests
// return false; the try forms return the errno of a failure; every other failure stops the
// program, naming the file.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

struct ByteFile {
    int descriptor = -1;
    std::string name;        // the name as the program formed it, for messages
    std::string systemName;  // the directory entry opened: name, or its match in another case
    bool readOnly = false;
    std::uint64_t position = 0;        // offset of the next byte to read or write
    std::uint64_t size = 0;            // the file's length, kept up to date by writes
    std::vector<std::uint8_t> buffer;  // bytes of the file from bufferStart on
    std::uint64_t bufferStart = 0;
};

// Opens an existing file for reading and writing at offset 0. The exact name is taken
// when it exists, else the single directory entry that matches it without regard to
// letter case. Returns false when the file cannot be opened that way (missing, read-only,
// a directory, ...); the caller decides what follows. Only a regular file opens: a FIFO,
// device or socket of the name is refused at once, without waiting for it, and the stops
// below end the program with notARegularFile for it.
bool openByteFile(ByteFile& file, const std::string& name);

// The same open for files whose failure is not handled: stops the program.
void openByteFileOrStop(ByteFile& file, const std::string& name);

// The same opens for reading only, for a reader of a file that a user may have made
// read-only to protect it.
void openByteFileForReadingOrStop(ByteFile& file, const std::string& name);
// The same returning 0, or what kept it from opening: an errno, or notARegularFile.
int tryOpenByteFileForReading(ByteFile& file, const std::string& name);
// The stop for an open that failed with that error, naming the file and, for
// notARegularFile, what stands in its place.
[[noreturn]] void stopOnFailedOpen(int error, const std::string& name);

// Creates a new empty file for reading and writing, never touching an existing one: returns
// false, opening nothing, when an entry of that name exists in any letter case (a link
// included); any other failure stops the program.
bool createNewByteFile(ByteFile& file, const std::string& name);
// The same for a file that must be new: an existing entry stops the program with EEXIST.
void createNewByteFileOrStop(ByteFile& file, const std::string& name);

// Advisory locks on an open file (flock), for programs that share the records file: readers
// hold a shared lock while they read, a writer an exclusive one while it changes the file.
enum class FileLock { shared, exclusive };

// Takes the lock. With wait false it returns false at once when another process holds a
// conflicting lock; with wait true it waits for it. Once locked it checks that the file's
// name still leads to the file it locked: a file renamed over the name while this one
// waited has taken the name, so the lock is let go, the name opened again in the same mode
// and the new file locked in the same way. The size is read again under the lock. A reader
// whose file has lost its name reads on what it has open; a writer whose file has lost it
// stops the program, as every other failure does.
bool lockByteFile(ByteFile& file, FileLock lock, bool wait);
void unlockByteFile(ByteFile& file);

// The same lock for a writer that can start over when the file's name has gone while it
// waited (the run that created the file removed it again): nameGone, the file closed,
// where lockByteFile stops the program.
enum class LockOutcome { locked, busy, nameGone };
LockOutcome lockByteFileUnlessGone(ByteFile& file, FileLock lock, bool wait);

// Which file an open byte file is, as the system tells files apart, so that a program that
// let a lock go can tell whether its name still leads to the same file when it locks again.
struct FileIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const FileIdentity&) const = default;
};
FileIdentity byteFileIdentity(const ByteFile& file);
// How many names (hard links) the file has in its file system.
std::uint64_t byteFileLinkCount(const ByteFile& file);

// The whole open file mapped into memory for reading, without a copy (a large export that
// restore reads), valid until unmapByteFile. A failure stops the program.
struct MappedBytes {
    const std::uint8_t* bytes = nullptr;
    std::size_t size = 0;
};
MappedBytes mapByteFile(const ByteFile& file);
void unmapByteFile(MappedBytes& mapped);

// When the open file's content was last changed, in the local time of the machine: the day
// and the time of day (hundredths 0), as a listing of files shows it.
struct FileChangeTime {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
    std::uint16_t minute = 0;
    std::int64_t secondsSinceEpoch = 0;  // for ordering files by it
    std::int64_t nanoseconds = 0;
};
FileChangeTime byteFileChangeTime(const ByteFile& file);

// The file's length as the system has it now, which another program may have changed
// since this one last looked (byteFileSize is what this program knows of it).
std::uint64_t storedByteFileSize(const ByteFile& file);

// Removes the open file's name when that name still leads to this very file (a file
// renamed over it meanwhile keeps it), then syncs the directory. Returns whether it
// removed it; a failure stops the program. For a writer that holds the file's exclusive
// lock, so that no run that shares the lock has the file in use.
bool deleteByteFileIfNamed(ByteFile& file);

// Fills the buffer from the position on and returns the byte there; a read at the end
// of the file stops the program. readFileByte calls it when the buffer runs out.
std::uint8_t refillAndReadByte(ByteFile& file);

// The next byte; a read at the end of the file stops the program. Inline because the walk
// over a large records file reads every byte through here.
inline std::uint8_t readFileByte(ByteFile& file) {
    // A position before the buffer wraps round to an index past its end.
    std::uint64_t index = file.position - file.bufferStart;
    if (index < file.buffer.size()) {
        ++file.position;
        return file.buffer[static_cast<std::size_t>(index)];
    }
    return refillAndReadByte(file);
}
void readFileBytes(ByteFile& file, std::span<std::uint8_t> bytes);

// The next count bytes where they stand in the buffer, the position moved past them, when
// the buffer holds them all; otherwise nullptr and nothing is read (the caller then reads
// them with readFileBytes). The bytes stay valid until the next read or write.
inline const std::uint8_t* takeBufferedBytes(ByteFile& file, std::size_t count) {
    std::uint64_t index = file.position - file.bufferStart;
    if (index < file.buffer.size() && file.buffer.size() - index >= count) {
        file.position += count;
        return file.buffer.data() + index;
    }
    return nullptr;
}

// Writes at the position and moves it on; a failed write stops the program.
void writeFileBytes(ByteFile& file, std::span<const std::uint8_t> bytes);

// The same write and sync returning 0 or the errno of the failure instead of stopping,
// for callers that must undo a partial append before they stop.
int tryWriteFileBytes(ByteFile& file, std::span<const std::uint8_t> bytes);
int trySyncByteFile(ByteFile& file);

void seekByteFile(ByteFile& file, std::uint64_t offset);
inline std::uint64_t byteFileSize(const ByteFile& file) {
    return file.size;
}
inline bool byteFileAtEnd(const ByteFile& file) {
    return file.position >= file.size;
}

// Writes the file's data through to the device.
void syncByteFile(ByteFile& file);
// Cuts the file back to length bytes.
void truncateByteFile(ByteFile& file, std::uint64_t length);
void closeByteFile(ByteFile& file);

// Syncs the directory that holds the named entry (the current directory for a bare name),
// so that an entry created or renamed there is on the device too. Returns 0 or the errno
// of the failure; a file system that cannot sync a directory counts as done.
int trySyncDirectoryOf(const std::string& name);
