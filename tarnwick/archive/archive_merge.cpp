// The rounds another file adds, found through a table of the archive's records, and their
// merge.
#include "tarnwick/archive/archive_merge.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "common/byte_coding.h"

namespace {

std::size_t recordCount(std::span<const std::uint8_t> records) {
    return records.size() / roundRecordSize;
}

const std::uint8_t* recordAt(std::span<const std::uint8_t> records, std::size_t index) {
    return records.data() + index * roundRecordSize;
}

// A hash of a record's 37 bytes, by which a record's slot is found before its bytes are
// compared.
std::uint64_t recordHash(const std::uint8_t* record) {
    std::uint64_t hash = 0x243f6a8885a308d3;
    for (std::size_t at = 0; at < roundRecordSize; at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, record + at, std::min(sizeof word, roundRecordSize - at));
        hash = std::rotl((hash ^ word) * 0x9e3779b97f4a7c15, 31);
    }
    return hash ^ (hash >> 29);
}

// The distinct records of the archive, each with how many times it stands there, in a
// table of open slots that a record's hash chooses the first of: a record of other is held
// while its slot has a time left, so that identical records of other are held in the order
// of the file, as many as the archive holds.
struct HeldRecord {
    std::uint64_t hash = 0;
    std::uint32_t place = 0;  // the record's index + 1; 0 in a slot that holds none
    std::uint32_t times = 0;  // the times not yet taken
};

struct HeldRecords {
    std::span<const std::uint8_t> records;
    std::vector<HeldRecord> slots;
    int shift = 64;
};

HeldRecords emptyHeldRecords(std::span<const std::uint8_t> records) {
    HeldRecords held;
    held.records = records;
    // At most half the slots hold a record, so that a search meets few others.
    const std::size_t wanted = std::max<std::size_t>(2 * recordCount(records), 16);
    const auto bits = static_cast<int>(std::bit_width(wanted - 1));
    held.slots.assign(std::size_t{1} << bits, HeldRecord{});
    held.shift = 64 - bits;
    return held;
}

std::size_t firstSlot(const HeldRecords& held, std::uint64_t hash) {
    return static_cast<std::size_t>((hash * 0x9e3779b97f4a7c15) >> held.shift);
}

// The slot of the record: the one that holds its bytes, else the empty one where they go.
HeldRecord& slotOf(HeldRecords& held, const std::uint8_t* record, std::uint64_t hash) {
    const std::size_t mask = held.slots.size() - 1;
    for (std::size_t at = firstSlot(held, hash);; at = (at + 1) & mask) {
        HeldRecord& slot = held.slots[at];
        if (slot.place == 0 ||
            (slot.hash == hash &&
             std::memcmp(recordAt(held.records, slot.place - 1), record, roundRecordSize) == 0)) {
            return slot;
        }
    }
}

// Walks the records of a file in its order with each one's hash, the slot of the hash a few
// records ahead asked of the memory before it is needed: the slots are met at random.
template <typename Visit>
void forEachHashed(std::span<const std::uint8_t> records, const HeldRecords& held, Visit visit) {
    constexpr std::size_t ahead = 16;
    const std::size_t count = recordCount(records);
    std::array<std::uint64_t, ahead> hashes{};
    for (std::size_t k = 0; k < std::min(ahead, count); ++k) {
        hashes[k] = recordHash(recordAt(records, k));
        __builtin_prefetch(&held.slots[firstSlot(held, hashes[k])]);
    }
    for (std::size_t k = 0; k < count; ++k) {
        const std::uint64_t hash = hashes[k % ahead];
        if (k + ahead < count) {
            const std::uint64_t later = recordHash(recordAt(records, k + ahead));
            hashes[k % ahead] = later;
            __builtin_prefetch(&held.slots[firstSlot(held, later)]);
        }
        visit(k, hash);
    }
}

// The stored date as one number that sorts as the dates do.
std::uint32_t dateKey(const std::uint8_t* record) {
    return std::uint32_t{
               getWord(std::span<const std::uint8_t>(record, roundRecordSize), yearOffset)}
               << 16 |
           std::uint32_t{record[monthOffset]} << 8 | record[dayOffset];
}

}  // namespace

std::vector<bool> roundsNotHeld(std::span<const std::uint8_t> archive,
                                std::span<const std::uint8_t> other) {
    HeldRecords held = emptyHeldRecords(archive);
    forEachHashed(archive, held, [&](std::size_t k, std::uint64_t hash) {
        HeldRecord& slot = slotOf(held, recordAt(archive, k), hash);
        if (slot.place == 0) {
            slot = HeldRecord{hash, static_cast<std::uint32_t>(k + 1), 0};
        }
        ++slot.times;
    });
    std::vector<bool> added(recordCount(other), true);
    forEachHashed(other, held, [&](std::size_t k, std::uint64_t hash) {
        HeldRecord& slot = slotOf(held, recordAt(other, k), hash);
        if (slot.times > 0) {
            --slot.times;
            added[k] = false;
        }
    });
    return added;
}

std::string parsDifference(const CourseArchive& archive, const CourseArchive& other) {
    for (int h = 1; h <= holeCount; ++h) {
        if (archive.pars.holes[h] != other.pars.holes[h]) {
            return "hole " + std::to_string(h) + " is par " +
                   std::to_string(archive.pars.holes[h]) + " in " + archive.file.name +
                   " and par " + std::to_string(other.pars.holes[h]) + " in " + other.file.name;
        }
    }
    return {};
}

namespace {

// The merge under way: the next round of each side.
struct MergeWalk {
    std::span<const std::uint8_t> archive;
    std::span<const std::uint8_t> other;
    const std::vector<bool>* added = nullptr;
    std::size_t nextOwn = 0;
    std::size_t nextOther = 0;
};

void skipHeld(MergeWalk& walk) {
    while (walk.nextOther < walk.added->size() && !(*walk.added)[walk.nextOther]) {
        ++walk.nextOther;
    }
}

// The next merged record, and whether it is one of other's; nullptr at the end.
const std::uint8_t* nextMerged(MergeWalk& walk, bool& fromOther) {
    skipHeld(walk);
    const bool ownLeft = walk.nextOwn < recordCount(walk.archive);
    const bool otherLeft = walk.nextOther < walk.added->size();
    if (!ownLeft && !otherLeft) {
        return nullptr;
    }
    fromOther = !ownLeft || (otherLeft && dateKey(recordAt(walk.other, walk.nextOther)) <
                                              dateKey(recordAt(walk.archive, walk.nextOwn)));
    return fromOther ? recordAt(walk.other, walk.nextOther++)
                     : recordAt(walk.archive, walk.nextOwn++);
}

}  // namespace

void writeMergedRecords(std::span<const std::uint8_t> archive, std::span<const std::uint8_t> other,
                        const std::vector<bool>& added, ArchiveRewrite& rewrite) {
    // The merge of nextMerged, written a run at a time: the archive's own records before the
    // next added one in one write, then that one.
    MergeWalk walk{archive, other, &added};
    const std::size_t own = recordCount(archive);
    for (;;) {
        skipHeld(walk);
        const bool otherLeft = walk.nextOther < added.size();
        std::size_t end = own;
        if (otherLeft) {
            const std::uint32_t next = dateKey(recordAt(other, walk.nextOther));
            end = walk.nextOwn;
            while (end < own && dateKey(recordAt(archive, end)) <= next) {
                ++end;
            }
        }
        if (end > walk.nextOwn) {
            writeArchiveRewrite(
                rewrite, std::span<const std::uint8_t>(recordAt(archive, walk.nextOwn),
                                                       (end - walk.nextOwn) * roundRecordSize));
            walk.nextOwn = end;
        }
        if (!otherLeft) {
            return;
        }
        writeArchiveRewrite(rewrite, std::span<const std::uint8_t>(
                                         recordAt(other, walk.nextOther++), roundRecordSize));
    }
}

std::vector<std::uint64_t> mergedNumbers(std::span<const std::uint8_t> archive,
                                         std::span<const std::uint8_t> other,
                                         const std::vector<bool>& added) {
    std::vector<std::uint64_t> numbers;
    MergeWalk walk{archive, other, &added};
    bool fromOther = false;
    for (std::uint64_t number = 1; nextMerged(walk, fromOther) != nullptr; ++number) {
        if (fromOther) {
            numbers.push_back(number);
        }
    }
    return numbers;
}
