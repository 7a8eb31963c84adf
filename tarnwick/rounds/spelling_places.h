// The stored names of rounds read in place, as the walks over an archive tell them apart:
// the spelling packed in one word straight from the record's name field, the same word
// that packedStoredName (common/player_names.h) makes of the decoded name; and the place
// that a walk gave each spelling met lately (a player's place among the charted ones, the
// number of a stored name), in a small table that a spelling's word chooses the slot of,
// so that a walk looks a name up once per run of the same spellings rather than per round.
// The golfers of a session take turns, so the table holds a few dozen spellings; one that
// meets another in its slot is looked up again when it comes back.
#pragma once

#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "golf/files/records_file.h"

// The name field's bytes before its first zero byte in one word, the first byte the low
// one: packedStoredName(recordedName(round)).
inline std::uint64_t recordedSpelling(RecordedRound round) {
    std::uint64_t word = 0;
    std::memcpy(&word, round.bytes.data(), playerNameWidth);
    if constexpr (std::endian::native == std::endian::big) {
        word = __builtin_bswap64(word);
    }
    // The lowest high bit set is that of the first zero byte (playerNameLength); the mask
    // keeps the bytes below it, all eight when there is none.
    constexpr std::uint64_t lowBits = 0x0101010101010101;
    constexpr std::uint64_t highBits = 0x8080808080808080;
    const std::uint64_t zeroBytes = (word - lowBits) & ~word & highBits;
    return word & (((zeroBytes & (0 - zeroBytes)) >> 7) - 1);
}

// What a slot holds before its spelling is looked up.
inline constexpr std::size_t placeNotLooked = SIZE_MAX;
inline constexpr int spellingSlotBits = 6;

struct SpellingSlot {
    std::uint64_t spelling = 0;
    std::size_t place = placeNotLooked;
};

struct SpellingPlaces {
    std::array<SpellingSlot, std::size_t{1} << spellingSlotBits> slots{};
};

// The slot of the spelling: its place as noted, or placeNotLooked, which the caller
// replaces with the place once it has looked the spelling up.
inline SpellingSlot& spellingSlot(SpellingPlaces& places, std::uint64_t spelling) {
    SpellingSlot& slot = places.slots[(spelling * 0x9E3779B97F4A7C15) >> (64 - spellingSlotBits)];
    if (slot.spelling != spelling) {
        slot = SpellingSlot{spelling, placeNotLooked};
    }
    return slot;
}

// Forgets every place, for a walk whose places change meaning.
inline void forgetSpellingPlaces(SpellingPlaces& places) {
    places.slots.fill(SpellingSlot{});
}
