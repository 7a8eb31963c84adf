// Round ids: the key of a record, its text, and the walk that numbers the rounds of a key.
#include "tarnwick/round_id.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstring>
#include <unordered_set>

#include "common/byte_coding.h"

namespace {

// Five letters of four bits each; no vowels, so that no id spells a word.
constexpr std::string_view idLetters = "bcdfghjkmnpqrstv";
constexpr int letterCount = 5;
constexpr int letterBits = 4 * letterCount;
constexpr int dateDigits = 8;

// The month, the day and the year (low byte first) follow the name in a record.
constexpr std::size_t monthOffset = playerNameWidth;
constexpr std::size_t dayOffset = monthOffset + 1;
constexpr std::size_t yearOffset = monthOffset + 2;

// The date as the number YYYYMMDD, or 0 for a date that CARDBOOK does not write.
std::uint64_t dateNumber(std::span<const std::uint8_t, roundRecordSize> record) {
    std::uint32_t month = record[monthOffset];
    std::uint32_t day = record[dayOffset];
    std::uint32_t year = getWord(record, yearOffset);
    if (month < 1 || month > 12 || day < 1 || day > 31 || year > 9999) {
        return 0;
    }
    return year * 10000 + month * 100 + day;
}

// count bytes (at most 8) from bytes on as one number, the first byte the low one, as one
// load where the machine stores numbers that way.
std::uint64_t littleEndianWord(const std::uint8_t* bytes, std::size_t count) {
    std::uint64_t word = 0;
    if constexpr (std::endian::native == std::endian::little) {
        std::memcpy(&word, bytes, count);
    } else {
        for (std::size_t i = 0; i < count; ++i) {
            word |= std::uint64_t{bytes[i]} << (8 * i);
        }
    }
    return word;
}

// The hash of a record's bytes. It is part of what an id means: ids written into files and
// scripts rely on it, so it must never change. The five words of the record are multiplied
// apart, so that the multiplications run side by side, and their mix is stirred once.
std::uint64_t recordHash(std::span<const std::uint8_t, roundRecordSize> record) {
    const std::uint8_t* bytes = record.data();
    std::uint64_t a = (littleEndianWord(bytes, 8) ^ 0x243f6a8885a308d3) * 0x9e3779b97f4a7c15;
    std::uint64_t b = (littleEndianWord(bytes + 8, 8) ^ 0x13198a2e03707344) * 0xc2b2ae3d27d4eb4f;
    std::uint64_t c = (littleEndianWord(bytes + 16, 8) ^ 0xa4093822299f31d0) * 0x165667b19e3779f9;
    std::uint64_t d = (littleEndianWord(bytes + 24, 8) ^ 0x082efa98ec4e6c89) * 0xd6e8feb86659fd93;
    std::uint64_t e = (littleEndianWord(bytes + 32, 5) ^ 0x452821e638d01377) * 0x9e3779b97f4a7c15;
    std::uint64_t h = a ^ std::rotl(b, 13) ^ std::rotl(c, 26) ^ std::rotl(d, 39) ^ std::rotl(e, 52);
    h ^= h >> 33;
    h *= 0xff51afd7ed558ccd;
    h ^= h >> 33;
    h *= 0xc4ceb9fe1a85ec53;
    return h ^ (h >> 33);
}

// The place of a key in a table whose size is 2^(64 - shift): the top bits of a
// multiplication, which every bit of the key reaches.
std::uint64_t placeOf(std::uint64_t key, int shift) {
    return key * 0x9e3779b97f4a7c15 >> shift;
}

std::uint64_t keyBit(const RoundIds& ids, std::uint64_t key) {
    return placeOf(key, ids.bitShift);
}

// Sets the key's bit, as one atomic operation so that threads may set bits side by side;
// returns whether it was set already.
bool testAndSetBit(RoundIds& ids, std::uint64_t key) {
    std::uint64_t bit = keyBit(ids, key);
    std::atomic_ref<std::uint64_t> word(ids.keyBits[bit / 64]);
    std::uint64_t flag = std::uint64_t{1} << (bit % 64);
    return (word.fetch_or(flag, std::memory_order_relaxed) & flag) != 0;
}

bool bitIsSet(const RoundIds& ids, std::uint64_t key) {
    std::uint64_t bit = keyBit(ids, key);
    return (ids.keyBits[bit / 64] >> (bit % 64) & 1) != 0;
}

// The count of a key in the table of shared keys, or nullptr when it is not there.
std::uint32_t* sharedSlot(RoundIds& ids, std::uint64_t key) {
    const std::uint64_t last = ids.sharedKeys.size() - 1;
    for (std::uint64_t slot = placeOf(key, ids.sharedShift); ids.sharedKeys[slot] != 0;
         slot = (slot + 1) & last) {
        if (ids.sharedKeys[slot] == key + 1) {
            return &ids.sharedCounts[slot];
        }
    }
    return nullptr;
}

// A table of about 16 bits for each of count keys, between 64 bits and 2^26 (8 MiB).
void sizeKeyBits(RoundIds& ids, std::uint64_t count) {
    constexpr std::uint64_t fewestBits = 64;
    constexpr std::uint64_t mostBits = std::uint64_t{1} << 26;
    std::uint64_t bits = std::clamp<std::uint64_t>(std::bit_ceil(count) * 16, fewestBits, mostBits);
    ids.keyBits.assign(bits / 64, 0);
    ids.bitShift = 64 - std::countr_zero(bits);
}

}  // namespace

std::span<const std::uint8_t, roundRecordSize> readRoundRecord(
    ByteFile& file, std::array<std::uint8_t, roundRecordSize>& spare) {
    if (const std::uint8_t* buffered = takeBufferedBytes(file, roundRecordSize)) {
        return std::span<const std::uint8_t, roundRecordSize>(buffered, roundRecordSize);
    }
    readFileBytes(file, spare);
    return spare;
}

std::uint64_t roundIdKey(std::span<const std::uint8_t, roundRecordSize> record) {
    return dateNumber(record) << letterBits | recordHash(record) >> (64 - letterBits);
}

char* putRoundId(char* out, const RoundId& id) {
    std::uint64_t date = id.key >> letterBits;
    for (int digit = dateDigits - 1; digit >= 0; --digit) {
        out[digit] = static_cast<char>('0' + date % 10);
        date /= 10;
    }
    out += dateDigits;
    for (int letter = letterCount - 1; letter >= 0; --letter) {
        *out++ = idLetters[id.key >> (4 * letter) & 0xF];
    }
    if (id.place > 1) {
        *out++ = '-';
        char digits[10];
        int count = 0;
        for (std::uint32_t place = id.place; place > 0; place /= 10) {
            digits[count++] = static_cast<char>('0' + place % 10);
        }
        while (count > 0) {
            *out++ = digits[--count];
        }
    }
    return out;
}

std::string roundIdText(const RoundId& id) {
    char text[roundIdRoom];
    return std::string(text, putRoundId(text, id));
}

bool parseRoundId(std::string_view word, RoundId& id) {
    if (word.size() < dateDigits + letterCount) {
        return false;
    }
    std::uint64_t key = 0;
    for (std::size_t i = 0; i < dateDigits; ++i) {
        if (word[i] < '0' || word[i] > '9') {
            return false;
        }
        key = key * 10 + static_cast<std::uint64_t>(word[i] - '0');
    }
    for (std::size_t i = dateDigits; i < dateDigits + letterCount; ++i) {
        char lower =
            word[i] >= 'A' && word[i] <= 'Z' ? static_cast<char>(word[i] - 'A' + 'a') : word[i];
        std::size_t value = idLetters.find(lower);
        if (value == std::string_view::npos) {
            return false;
        }
        key = key << 4 | value;
    }
    std::string_view rest = word.substr(dateDigits + letterCount);
    std::uint64_t place = 1;
    if (!rest.empty()) {
        // A dash and a place from 2 on, without a leading zero.
        if (rest.size() < 2 || rest.size() > 11 || rest[0] != '-' || rest[1] == '0') {
            return false;
        }
        place = 0;
        for (char c : rest.substr(1)) {
            if (c < '0' || c > '9') {
                return false;
            }
            place = place * 10 + static_cast<std::uint64_t>(c - '0');
        }
        if (place < 2 || place > UINT32_MAX) {
            return false;
        }
    }
    id.key = key;
    id.place = static_cast<std::uint32_t>(place);
    return true;
}

void startRoundKeys(RoundIds& ids, std::uint64_t roundCount) {
    sizeKeyBits(ids, roundCount);
    ids.sharedKeys.clear();
    ids.sharedCounts.clear();
}

bool markRoundKey(RoundIds& ids, std::uint64_t key) {
    return testAndSetBit(ids, key);
}

void finishRoundKeys(RoundIds& ids, const std::vector<std::uint64_t>& shared) {
    // From here on the bits are those of the keys that may be shared, in a table sized for
    // them that stays in the processor's cache, so that the walk looks up no other key.
    sizeKeyBits(ids, shared.size());
    std::uint64_t slots = std::bit_ceil(std::max<std::uint64_t>(shared.size(), 8) * 2);
    ids.sharedKeys.assign(slots, 0);
    ids.sharedCounts.assign(slots, 0);
    ids.sharedShift = 64 - std::countr_zero(slots);
    for (std::uint64_t key : shared) {
        if (!testAndSetBit(ids, key) || sharedSlot(ids, key) == nullptr) {
            std::uint64_t slot = placeOf(key, ids.sharedShift);
            while (ids.sharedKeys[slot] != 0) {
                slot = (slot + 1) & (slots - 1);
            }
            ids.sharedKeys[slot] = key + 1;
        }
    }
}

bool mayBeShared(const RoundIds& ids, std::uint64_t key) {
    return bitIsSet(ids, key);
}

RoundId nextRoundIdOfKey(RoundIds& ids, std::uint64_t key) {
    RoundId id{key, 1};
    if (mayBeShared(ids, key)) {
        if (std::uint32_t* count = sharedSlot(ids, key)) {
            id.place = ++*count;
        }
    }
    return id;
}

void startRoundIds(RoundIds& ids, CourseArchive& archive) {
    startRoundKeys(ids, archive.roundCount);
    std::vector<std::uint64_t> shared;
    std::array<std::uint8_t, roundRecordSize> spare;
    seekArchiveRound(archive, 1);
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        std::uint64_t key = roundIdKey(readRoundRecord(archive.file, spare));
        if (markRoundKey(ids, key)) {
            shared.push_back(key);
        }
    }
    finishRoundKeys(ids, shared);
    seekArchiveRound(archive, 1);
}

RoundId nextRoundId(RoundIds& ids, std::span<const std::uint8_t, roundRecordSize> record) {
    return nextRoundIdOfKey(ids, roundIdKey(record));
}

std::vector<std::uint64_t> roundNumbersOfIds(CourseArchive& archive,
                                             const std::vector<RoundId>& wanted) {
    std::vector<std::uint64_t> numbers(wanted.size(), 0);
    std::unordered_set<std::uint64_t> wantedKeys;
    for (const RoundId& id : wanted) {
        wantedKeys.insert(id.key);
    }
    RoundIds ids;
    startRoundIds(ids, archive);
    std::array<std::uint8_t, roundRecordSize> spare;
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        RoundId id = nextRoundId(ids, readRoundRecord(archive.file, spare));
        if (!wantedKeys.contains(id.key)) {
            continue;
        }
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            if (wanted[i] == id) {
                numbers[i] = number;
            }
        }
    }
    return numbers;
}
