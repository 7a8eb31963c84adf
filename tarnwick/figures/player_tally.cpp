// Counting the players' rounds in parts of the names, in a table of bounded size.
#include "tarnwick/figures/player_tally.h"

#include <algorithm>
#include <bit>
#include <cstring>

namespace {

constexpr std::size_t firstTableSize = 64;

// Spreads the bits of a word over the whole word (the finaliser of splitmix64).
std::uint64_t mixed(std::uint64_t word) {
    word = (word ^ (word >> 30)) * 0xBF58476D1CE4E5B9;
    word = (word ^ (word >> 27)) * 0x94D049BB133111EB;
    return word ^ (word >> 31);
}

// The hash of a key: the low bits choose the slot of the table, the high ones the part of
// the names.
std::uint64_t hashOf(const PlayerKey& key) {
    std::uint64_t hash = 0;
    for (std::size_t offset = 0; offset < key.bytes.size(); offset += sizeof(std::uint64_t)) {
        std::uint64_t word = 0;
        std::memcpy(&word, key.bytes.data() + offset, sizeof word);
        hash = mixed(hash ^ word);
    }
    return hash;
}

std::uint64_t partOf(const PlayerTally& tally, std::uint64_t hash) {
    return (hash >> 32) & (tally.parts - 1);
}

// The player with more rounds first; on equal counts the one whose first round came first.
bool ranksBefore(const TallyEntry& a, const TallyEntry& b) {
    return a.rounds != b.rounds ? a.rounds > b.rounds : a.firstRound < b.firstRound;
}

// The slot of the key: its entry, or the free slot where it goes. The table is never full.
TallyEntry& slotOf(std::vector<TallyEntry>& table, const PlayerKey& key, std::uint64_t hash) {
    const std::size_t mask = table.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        if (table[slot].rounds == 0 || table[slot].key == key) {
            return table[slot];
        }
    }
}

// Makes room for one more name, doubling the table within its limit; false when it is full.
bool roomForAnotherName(PlayerTally& tally) {
    if ((tally.used + 1) * 4 <= tally.table.size() * 3) {
        return true;
    }
    if (tally.table.size() * 2 > tally.tableLimit) {
        return false;
    }
    std::vector<TallyEntry> larger(tally.table.size() * 2);
    for (const TallyEntry& entry : tally.table) {
        if (entry.rounds != 0) {
            slotOf(larger, entry.key, hashOf(entry.key)) = entry;
        }
    }
    tally.table = std::move(larger);
    return true;
}

// Keeps the best of the leaders so far and the names of this pass.
void mergeLeaders(PlayerTally& tally) {
    std::vector<TallyEntry>& leaders = tally.leaders;
    // A heap with the last of the leaders on top, so that a better name takes its place.
    std::make_heap(leaders.begin(), leaders.end(), ranksBefore);
    for (const TallyEntry& entry : tally.table) {
        if (entry.rounds == 0) {
            continue;
        }
        if (leaders.size() < tally.keep) {
            leaders.push_back(entry);
            std::push_heap(leaders.begin(), leaders.end(), ranksBefore);
        } else if (ranksBefore(entry, leaders.front())) {
            std::pop_heap(leaders.begin(), leaders.end(), ranksBefore);
            leaders.back() = entry;
            std::push_heap(leaders.begin(), leaders.end(), ranksBefore);
        }
    }
    std::sort_heap(leaders.begin(), leaders.end(), ranksBefore);
}

void startPass(PlayerTally& tally) {
    tally.table.assign(firstTableSize, TallyEntry{});
    tally.used = 0;
    tally.overflowed = false;
    tally.missed = 0;
    tally.roundsCounted = 0;
}

}  // namespace

void beginTally(PlayerTally& tally, std::size_t keep) {
    tally = PlayerTally{};
    tally.keep = keep;
    startPass(tally);
}

void tallyRound(PlayerTally& tally, std::string_view name) {
    const std::uint64_t place = tally.roundsCounted++;
    tallyRounds(tally, storedNameKey(tally.nameKeys, name), packedStoredName(name), 1, place);
}

void tallyRounds(PlayerTally& tally, const PlayerKey& key, std::uint64_t spelling,
                 std::uint64_t rounds, std::uint64_t firstRound) {
    const std::uint64_t hash = hashOf(key);
    if (partOf(tally, hash) != tally.part) {
        return;
    }
    TallyEntry* entry = &slotOf(tally.table, key, hash);
    if (entry->rounds == 0) {
        if (tally.overflowed || !roomForAnotherName(tally)) {
            tally.overflowed = true;
            tally.missed += rounds;
            return;
        }
        entry = &slotOf(tally.table, key, hash);  // the table may have grown
        *entry = TallyEntry{key, spelling, 0, firstRound};
        ++tally.used;
    }
    entry->rounds += rounds;
}

bool endTallyPass(PlayerTally& tally) {
    if (tally.overflowed) {
        // The part has at most used + missed names: split the names into enough parts
        // that each fits, and count them all again.
        const std::uint64_t fits = tally.tableLimit / 4 * 3;
        const std::uint64_t names = tally.used + tally.missed;
        tally.parts *= std::bit_ceil(std::max<std::uint64_t>(2, (names + fits - 1) / fits));
        tally.part = 0;
        tally.leaders.clear();
        tally.names = 0;
    } else {
        mergeLeaders(tally);
        tally.names += tally.used;
        if (++tally.part == tally.parts) {
            tally.table = {};
            return false;
        }
    }
    startPass(tally);
    return true;
}
