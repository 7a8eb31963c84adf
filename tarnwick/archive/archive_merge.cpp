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

// The records in the order of their hash, then of their bytes.
std::vector<SortedRecord> sortedRecords(std::span<const std::uint8_t> records) {
    std::vector<SortedRecord> sorted(recordCount(records));
    for (std::size_t k = 0; k < sorted.size(); ++k) {
        sorted[k] = {recordHash(recordAt(records, k)), static_cast<std::uint32_t>(k)};
    }
    std::sort(sorted.begin(), sorted.end(), [&](const SortedRecord& a, const SortedRecord& b) {
        if (a.hash != b.hash) {
            return a.hash < b.hash;
        }
        return std::memcmp(recordAt(records, a.index), recordAt(records, b.index),
                           roundRecordSize) < 0;
    });
    return sorted;
}

// The stored date as one number that sorts as the dates do.
std::uint32_t dateKey(const std::uint8_t* record) {
    return std::uint32_t{getWord(std::span<const std::uint8_t>(record, roundRecordSize),
                                 yearOffset)}
               << 16 |
           std::uint32_t{record[monthOffset]} << 8 | record[dayOffset];
}

}  // namespace

std::vector<bool> roundsNotHeld(std::span<const std::uint8_t> archive,
                                std::span<const std::uint8_t> other) {
    const std::vector<SortedRecord> held = sortedRecords(archive);
    const std::vector<SortedRecord> offered = sortedRecords(other);
    std::vector<bool> added(offered.size(), true);
    std::size_t h = 0;
    for (const SortedRecord& record : offered) {
        int order = 1;
        while (h < held.size()) {
            if (held[h].hash != record.hash) {
                order = held[h].hash < record.hash ? -1 : 1;
            } else {
                order = std::memcmp(recordAt(archive, held[h].index),
                                    recordAt(other, record.index), roundRecordSize);
            }
            if (order >= 0) {
                break;
            }
            ++h;
        }
        // Each held record holds one offered one only.
        if (h < held.size() && order == 0) {
            added[record.index] = false;
            ++h;
        }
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

std::vector<std::uint8_t> mergedRecords(std::span<const std::uint8_t> archive,
                                        std::span<const std::uint8_t> other,
                                        const std::vector<bool>& added) {
    std::vector<std::uint8_t> merged;
    merged.reserve(archive.size() + other.size());
    MergeWalk walk{archive, other, &added};
    bool fromOther = false;
    while (const std::uint8_t* record = nextMerged(walk, fromOther)) {
        merged.insert(merged.end(), record, record + roundRecordSize);
    }
    return merged;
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
