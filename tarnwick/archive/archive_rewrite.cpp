// The archive's snapshot, the look under the lock again, and the rewrite.
#include "tarnwick/archive/archive_rewrite.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <vector>

#include "platform/path_target.h"
#include "tarnwick/archive/backup_copy.h"

namespace {

constexpr std::size_t readBlock = 1024 * 1024;
// The new archive goes to the replacement in blocks of about this size.
constexpr std::size_t writeBlock = 1024 * 1024;

// Mixes 8 bytes at a time into the digest. Each step is a one-to-one map of the digest for
// the same bytes, so a file that differs in one word of 8 bytes always gets another digest;
// files that differ in more words do so but for a chance of one in 2^64.
std::uint64_t digestOfBytes(std::uint64_t digest, const std::uint8_t* bytes, std::size_t count) {
    constexpr std::uint64_t multiplier = 0x9E3779B97F4A7C15;
    for (std::size_t at = 0; at < count; at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, bytes + at, std::min(sizeof word, count - at));
        digest = std::rotl((digest ^ word) * multiplier, 29);
    }
    return digest;
}

// The digest of the first length bytes of the archive.
std::uint64_t digestOfArchive(CourseArchive& archive, std::uint64_t length) {
    std::uint64_t digest = length;
    std::vector<std::uint8_t> block;
    seekByteFile(archive.file, 0);
    for (std::uint64_t done = 0; done < length; done += block.size()) {
        block.resize(static_cast<std::size_t>(std::min<std::uint64_t>(readBlock, length - done)));
        readFileBytes(archive.file, block);
        digest = digestOfBytes(digest, block.data(), block.size());
    }
    return digest;
}

}  // namespace

ArchiveSnapshot takeArchiveSnapshot(CourseArchive& archive) {
    return ArchiveSnapshot{byteFileIdentity(archive.file), archive.size,
                           digestOfArchive(archive, archive.size)};
}

bool archiveStillHolds(CourseArchive& archive, const ArchiveSnapshot& snapshot) {
    const FileIdentity identity = byteFileIdentity(archive.file);
    return identity == snapshot.identity && fileIdentityOf(archive.file.systemName) == identity &&
           archive.size >= snapshot.size &&
           digestOfArchive(archive, snapshot.size) == snapshot.digest;
}

std::string archiveFileName(const CourseArchive& archive) {
    return followPath(archive.file.systemName).path;
}

bool relockUnchanged(CourseArchive& archive, const ArchiveSnapshot& snapshot) {
    lockArchive(archive, FileLock::exclusive);
    if (!archiveStillHolds(archive, snapshot)) {
        return false;
    }
    stopUnlessArchiveIsWhole(archive);
    return true;
}

void beginArchiveRewrite(ArchiveRewrite& rewrite, CourseArchive& archive) {
    beginReplacement(rewrite.replacement, archiveFileName(archive));
    rewrite.backup = makeBackupCopy(archive.file);
}

void writeArchiveRewrite(ArchiveRewrite& rewrite, std::span<const std::uint8_t> bytes) {
    if (rewrite.block.empty() && bytes.size() >= writeBlock) {
        writeReplacement(rewrite.replacement, bytes);
        return;
    }
    rewrite.block.insert(rewrite.block.end(), bytes.begin(), bytes.end());
    if (rewrite.block.size() >= writeBlock) {
        writeReplacement(rewrite.replacement, rewrite.block);
        rewrite.block.clear();
    }
}

void copyArchiveHeader(CourseArchive& archive, ArchiveRewrite& rewrite) {
    std::array<std::uint8_t, recordsHeaderSize> header{};
    seekByteFile(archive.file, 0);
    readFileBytes(archive.file, header);
    writeArchiveRewrite(rewrite, header);
}

std::string finishArchiveRewrite(ArchiveRewrite& rewrite, CourseArchive& archive) {
    writeReplacement(rewrite.replacement, rewrite.block);
    rewrite.block.clear();
    commitReplacement(rewrite.replacement, true);
    closeCourseArchive(archive);
    return rewrite.backup;
}
