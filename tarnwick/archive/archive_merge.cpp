// The rounds another file adds, found by sorting both sides' records, and their merge.
#include "tarnwick/archive/archive_merge.h"

#include <algorithm>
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

// A hash of a record's 37 bytes, by which the records are sorted before their bytes are.
std::uint64_t recordHash(const std::uint8_t* record) {
    std::uint64_t hash = 0x243f6a8885a308d3;
    for (std::size_t at = 0; at < roundRecordSize; at += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, record + at, std::min(sizeof word, roundRecordSize - at));
        hash = std::rotl((hash ^ word) * 0x9e3779b97f4a7c15, 31);
    }
    return hash ^ (hash >> 29);
}

struct SortedRecord {
    std::uint64_t hash;
    std::uint32_t index;
};

// The records in the order of their hash, those of one hash in the order of the file:
// identical records have one hash, so they stand together.
std::vector<SortedRecord> sortedRecords(std::span<const std::uint8_t> records) {
    std::vector<SortedRecord> sorted(recordCount(records));
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        sorted[k] = {recordHash(recordAt(records, k)), static_cast<std::uint32_t>(k)};
    }
    // A stable sort by the hash, 16 bits at a time from the lowest: records of one hash keep
    // the order of the file.
    constexpr int digitBits = 16;
    constexpr std::size_t digits = std::size_t{1} << digitBits;
    std::vector<SortedRecord> moved(sorted.size());
    std::vector<std::size_t> starts(digits + 1);
    for (int shift = 0; shift < 64; shift += digitBits) {
        std::fill(starts.begin(), starts.end(), 0);
        for (const SortedRecord& record : sorted) {
            ++starts[(record.hash >> shift & (digits - 1)) + 1];
        }
        for (std::size_t d = 1; d <= digits; ++d) {
            starts[d] += starts[d - 1];
        }
        for (const SortedRecord& record : sorted) {
            moved[starts[record.hash >> shift & (digits - 1)]++] = record;
        }
        sorted.swap(moved);
    }
    return sorted;
}

// The end of the run of records of the same hash that starts at first.
std::size_t endOfHash(const std::vector<SortedRecord>& sorted, std::size_t first) {
    std::size_t end = first;
    while (end < sorted.size() && sorted[end].hash == sorted[first].hash) {
        ++end;
    }
    return end;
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
    const std::vector<SortedRecord> held = sortedRecords(archive);
    const std::vector<SortedRecord> offered = sortedRecords(other);
    std::vector<bool> added(offered.size(), true);
    std::vector<bool> taken;
    std::size_t h = 0;
    for (std::size_t o = 0; o < offered.size();) {
        const std::uint64_t hash = offered[o].hash;
        const std::size_t offeredEnd = endOfHash(offered, o);
        while (h < held.size() && held[h].hash < hash) {
            ++h;
        }
        const std::size_t heldEnd =
            h < held.size() && held[h].hash == hash ? endOfHash(held, h) : h;
        // Records of one hash are nearly always identical; each held one holds one offered
        // one with the same bytes.
        taken.assign(heldEnd - h, false);
        for (; o < offeredEnd; ++o) {
            for (std::size_t k = h; k < heldEnd; ++k) {
                if (!taken[k - h] &&
                    std::memcmp(recordAt(archive, held[k].index), recordAt(other, offered[o].index),
                                roundRecordSize) == 0) {
                    taken[k - h] = true;
                    added[offered[o].index] = false;
                    break;
                }
            }
        }
        h = heldEnd;
    }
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
    MergeWalk walk{archive, other, &added};
    bool fromOther = false;
    while (const std::uint8_t* record = nextMerged(walk, fromOther)) {
        writeArchiveRewrite(rewrite, std::span<const std::uint8_t>(record, roundRecordSize));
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
