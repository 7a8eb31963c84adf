// Round ids: the key of a record, its text, and the walk that numbers the rounds of a key.
#include "tarnwick/rounds/round_id.h"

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
constexpr int letterBits = roundIdLetterBits;
static_assert(letterBits == 4 * letterCount);
constexpr int dateDigits = 8;

// "00" to "99", for the date's digits.
constexpr std::array<std::array<char, 2>, 100> digitPairs = [] {
    std::array<std::array<char, 2>, 100> pairs{};
    for (std::size_t value = 0; value < 100; ++value) {
        pairs[value] = {static_cast<char>('0' + value / 10), static_cast<char>('0' + value % 10)};
    }
    return pairs;
}();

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

// The key of a record: the date's number above the hash's first 20 bits. Always inline, as
// the walks over an archive make it for every round.
[[gnu::always_inline]] inline std::uint64_t keyOf(
    std::span<const std::uint8_t, roundRecordSize> record) {
    return dateNumber(record) << letterBits | recordHash(record) >> (64 - letterBits);
}

// The place of a key in a table whose size is 2^(64 - shift): the top bits of a
// multiplication, which every bit of the key reaches.
std::uint64_t placeOf(std::uint64_t key, int shift) {
    return key * 0x9e3779b97f4a7c15 >> shift;
}

// The word of the key's bits in the table, and its three bits there (each from six bits
// of a second multiplication): a key is taken as seen when all three are set, which a key
// not seen finds far less often than one set bit, and all in one word, which is one fetch.
struct KeyBits {
    std::size_t word = 0;
    std::uint64_t mask = 0;
};

KeyBits keyBitsOf(const RoundIds& ids, std::uint64_t key) {
    const std::uint64_t spread = key * 0xc2b2ae3d27d4eb4f;
    return {static_cast<std::size_t>(placeOf(key, ids.bitShift + 6)),
            std::uint64_t{1} << (spread >> 58) | std::uint64_t{1} << (spread >> 52 & 63) |
                std::uint64_t{1} << (spread >> 46 & 63)};
}

// The part of the keys that a key belongs to, of ids.parts.
std::uint64_t partOf(const RoundIds& ids, std::uint64_t key) {
    return (key * 0xd6e8feb86659fd93 >> 40) & (ids.parts - 1);
}

// The rounds whose keys are made together, and the memory of their tables fetched at
// once: the bits of a big archive lie far apart, and the waits for them then overlap.
constexpr std::size_t runRounds = 64;

std::span<const std::uint8_t, roundRecordSize> recordAt(std::span<const std::uint8_t> records,
                                                        std::size_t i) {
    return std::span<const std::uint8_t, roundRecordSize>(records.data() + i * roundRecordSize,
                                                          roundRecordSize);
}

// Sets the key's bits, as one atomic operation so that threads may set bits side by side;
// returns whether all were set already.
bool testAndSetBits(RoundIds& ids, std::uint64_t key) {
    const KeyBits bits = keyBitsOf(ids, key);
    std::atomic_ref<std::uint64_t> word(ids.keyBits[bits.word]);
    return (word.fetch_or(bits.mask, std::memory_order_relaxed) & bits.mask) == bits.mask;
}

void fetchBitsOf(const RoundIds& ids, std::uint64_t key) {
    __builtin_prefetch(&ids.keyBits[keyBitsOf(ids, key).word]);
}

bool bitsAreSet(const RoundIds& ids, std::uint64_t key) {
    const KeyBits bits = keyBitsOf(ids, key);
    return (ids.keyBits[bits.word] & bits.mask) == bits.mask;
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

// A table of about 16 bits for each of count keys, between 128 bits and roundKeyBitsLimit.
void sizeKeyBits(RoundIds& ids, std::uint64_t count) {
    constexpr std::uint64_t fewestBits = 128;  // two words, so that a word's place has a bit
    const std::uint64_t bits =
        std::clamp<std::uint64_t>(std::bit_ceil(count) * 16, fewestBits, roundKeyBitsLimit);
    ids.keyBits.assign(bits / 64, 0);
    ids.bitShift = 64 - std::countr_zero(bits);
}

}  // namespace

char* putRoundId(char* out, const RoundId& id) {
    // Eight digits, two at a time; 32 bits hold their number.
    const auto date = static_cast<std::uint32_t>(id.key >> letterBits);
    const std::uint32_t year = date / 10000;
    const std::uint32_t day = date % 10000;
    std::memcpy(out, digitPairs[year / 100].data(), 2);
    std::memcpy(out + 2, digitPairs[year % 100].data(), 2);
    std::memcpy(out + 4, digitPairs[day / 100].data(), 2);
    std::memcpy(out + 6, digitPairs[day % 100].data(), 2);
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
    // As many parts as it takes for each to hold at most the keys the table has room for.
    const std::uint64_t keysOfAPart =
        std::clamp<std::uint64_t>(ids.keysOfAPart, 1, roundKeyBitsLimit / 16);
    ids.parts =
        std::bit_ceil(std::max<std::uint64_t>(1, (roundCount + keysOfAPart - 1) / keysOfAPart));
    ids.part = 0;
    sizeKeyBits(ids, std::min(roundCount, keysOfAPart));
    ids.sharedKeys.clear();
    ids.sharedCounts.clear();
}

void startRoundKeysPart(RoundIds& ids, std::uint64_t part) {
    ids.part = part;
    std::fill(ids.keyBits.begin(), ids.keyBits.end(), 0);
}

void markRoundKeys(RoundIds& ids, std::span<const std::uint8_t> records,
                   std::vector<std::uint64_t>& shared) {
    std::array<std::uint64_t, runRounds> keys;
    const std::size_t count = records.size() / roundRecordSize;
    for (std::size_t done = 0; done < count; done += runRounds) {
        const std::size_t run = std::min(runRounds, count - done);
        std::size_t inPart = 0;
        for (std::size_t i = 0; i < run; ++i) {
            const std::uint64_t key = keyOf(recordAt(records, done + i));
            if (ids.parts == 1 || partOf(ids, key) == ids.part) {
                keys[inPart++] = key;
                fetchBitsOf(ids, key);
            }
        }
        for (std::size_t i = 0; i < inPart; ++i) {
            if (testAndSetBits(ids, keys[i])) {
                shared.push_back(keys[i]);
            }
        }
    }
}

void finishRoundKeys(RoundIds& ids, const std::vector<std::uint64_t>& shared) {
    // From here on the bits are those of the keys that may be shared, in a table sized for
    // them that stays in the processor's cache, so that the walk looks up no other key.
    ids.parts = 1;
    ids.part = 0;
    sizeKeyBits(ids, shared.size());
    std::uint64_t slots = std::bit_ceil(std::max<std::uint64_t>(shared.size(), 8) * 2);
    ids.sharedKeys.assign(slots, 0);
    ids.sharedCounts.assign(slots, 0);
    ids.sharedShift = 64 - std::countr_zero(slots);
    for (std::uint64_t key : shared) {
        if (!testAndSetBits(ids, key) || sharedSlot(ids, key) == nullptr) {
            std::uint64_t slot = placeOf(key, ids.sharedShift);
            while (ids.sharedKeys[slot] != 0) {
                slot = (slot + 1) & (slots - 1);
            }
            ids.sharedKeys[slot] = key + 1;
        }
    }
}

void startRoundIds(RoundIds& ids, CourseArchive& archive) {
    startRoundKeys(ids, archive.roundCount);
    std::vector<std::uint64_t> shared;
    std::array<std::uint8_t, runRounds * roundRecordSize> records;
    for (std::uint64_t part = 0; part < ids.parts; ++part) {
        startRoundKeysPart(ids, part);
        seekArchiveRound(archive, 1);
        for (std::uint64_t done = 0; done < archive.roundCount;) {
            const auto count = static_cast<std::size_t>(
                std::min<std::uint64_t>(runRounds, archive.roundCount - done));
            const std::span<std::uint8_t> run(records.data(), count * roundRecordSize);
            readFileBytes(archive.file, run);
            markRoundKeys(ids, run, shared);
            done += count;
        }
    }
    finishRoundKeys(ids, shared);
    seekArchiveRound(archive, 1);
}

RoundId nextRoundId(RoundIds& ids, std::span<const std::uint8_t, roundRecordSize> record) {
    RoundId id;
    nextRoundIds(ids, record, std::span(&id, 1));
    return id;
}

void nextRoundIds(RoundIds& ids, std::span<const std::uint8_t> records, std::span<RoundId> run) {
    for (std::size_t i = 0; i < run.size(); ++i) {
        run[i] = RoundId{keyOf(recordAt(records, i)), 1};
        fetchBitsOf(ids, run[i].key);
    }
    // Few keys may be shared: the slots of those are fetched before they are counted.
    for (const RoundId& id : run) {
        if (bitsAreSet(ids, id.key)) {
            const std::uint64_t slot = placeOf(id.key, ids.sharedShift);
            __builtin_prefetch(&ids.sharedKeys[slot]);
            __builtin_prefetch(&ids.sharedCounts[slot], 1);
        }
    }
    for (RoundId& id : run) {
        if (bitsAreSet(ids, id.key)) {
            if (std::uint32_t* count = sharedSlot(ids, id.key)) {
                id.place = ++*count;
            }
        }
    }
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

std::uint64_t roundKey(std::span<const std::uint8_t, roundRecordSize> record) {
    return keyOf(record);
}

std::vector<std::uint32_t> roundKeyPlaces(CourseArchive& archive,
                                          std::span<const std::uint64_t> numbers,
                                          std::span<const std::uint64_t> keys) {
    const std::size_t count = numbers.size();
    std::vector<std::uint32_t> places(count, 1);
    if (count == 0) {
        return places;
    }
    // The rounds in the order of their numbers.
    std::vector<std::size_t> order(count);
    for (std::size_t i = 0; i < count; ++i) {
        order[i] = i;
    }
    std::sort(order.begin(), order.end(),
              [&](std::size_t a, std::size_t b) { return numbers[a] < numbers[b]; });
    // Their keys, each plus one in an open table at most half full (0 is a free slot),
    // with the rounds of each key read so far.
    RoundIds table;
    table.sharedKeys.assign(std::max<std::size_t>(std::bit_ceil(2 * count), 2), 0);
    table.sharedCounts.assign(table.sharedKeys.size(), 0);
    table.sharedShift = 64 - std::countr_zero(table.sharedKeys.size());
    // A bit for the dates of the keys: a round whose date has no bit set is not hashed.
    constexpr int dateBitsShift = 64 - 16;
    std::vector<std::uint64_t> dateBits((std::uint64_t{1} << (64 - dateBitsShift)) / 64, 0);
    auto datePlace = [](std::uint64_t date) { return placeOf(date, dateBitsShift); };
    for (const std::uint64_t key : keys) {
        if (sharedSlot(table, key) == nullptr) {
            std::uint64_t slot = placeOf(key, table.sharedShift);
            while (table.sharedKeys[slot] != 0) {
                slot = (slot + 1) & (table.sharedKeys.size() - 1);
            }
            table.sharedKeys[slot] = key + 1;
        }
        const std::uint64_t bit = datePlace(key >> letterBits);
        dateBits[bit / 64] |= std::uint64_t{1} << (bit % 64);
    }
    std::array<std::uint8_t, roundRecordSize> spare;
    seekArchiveRound(archive, 1);
    std::size_t next = 0;
    for (std::uint64_t number = 1; next < count && number <= archive.roundCount; ++number) {
        const std::span<const std::uint8_t, roundRecordSize> record =
            readRoundRecord(archive.file, spare);
        const std::uint64_t bit = datePlace(dateNumber(record));
        if ((dateBits[bit / 64] >> (bit % 64) & 1) == 0) {
            continue;
        }
        std::uint32_t* seen = sharedSlot(table, keyOf(record));
        if (seen == nullptr) {
            continue;
        }
        ++*seen;
        for (; next < count && numbers[order[next]] == number; ++next) {
            places[order[next]] = *seen;
        }
    }
    return places;
}

RoundId roundIdOfNumber(CourseArchive& archive, std::uint64_t number) {
    std::array<std::uint8_t, roundRecordSize> spare;
    seekArchiveRound(archive, number);
    RoundId id{keyOf(readRoundRecord(archive.file, spare)), 1};
    id.place = roundKeyPlaces(archive, std::span(&number, 1), std::span(&id.key, 1)).front();
    return id;
}

std::uint64_t roundNumberOfId(CourseArchive& archive, const RoundId& id) {
    std::array<std::uint8_t, roundRecordSize> spare;
    seekArchiveRound(archive, 1);
    std::uint32_t seen = 0;
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        if (keyOf(readRoundRecord(archive.file, spare)) == id.key && ++seen == id.place) {
            return number;
        }
    }
    return 0;
}

std::vector<RoundId> roundIdsOfRecords(std::span<const std::uint8_t> records) {
    const std::size_t count = records.size() / roundRecordSize;
    RoundIds ids;
    startRoundKeys(ids, count);
    std::vector<std::uint64_t> shared;
    markRoundKeys(ids, records, shared);
    finishRoundKeys(ids, shared);
    std::vector<RoundId> run(count);
    nextRoundIds(ids, records, run);
    return run;
}
