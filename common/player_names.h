// The rule by which tarnwick finds a player's rounds: a name typed on its command line
// (UTF-8) matches a name stored in the archive (the game's text, read as code page 437)
// when the two are equal after Unicode's full case folding: joe finds JOE, an e acute
// finds a capital E acute, strasse finds a stored sharp s; accents are never dropped (e
// does not find e acute), and blanks count. Two typed names that match each other stand
// for one player. A stored name holds only the characters of code page 437, so the
// folding here is Unicode's for those, for ASCII, and for every character whose folding
// lands on theirs (the Kelvin sign, the long s, the capital sharp s, ligatures such as
// fi); any other character stays as it is, which can match no stored name either way.
// CARDBOOK itself matches exactly, letter case included. Used by every subcommand of
// tarnwick that takes a player, and by its chart.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The most characters a player's name holds, as the records file stores it.
inline constexpr std::size_t playerNameCharacters = 8;

// Whether the typed name can name a player: UTF-8 of 1 to playerNameCharacters
// characters. Returns an empty text when it can, else the sentence that says why not.
std::string typedNameProblem(std::string_view typed);

// The form in which names are compared, the one comparison of them: the case-folded UTF-8
// of the name, zero-padded. Folding never makes a character longer, so a typed name (one
// that typedNameProblem accepts: 8 characters of at most 4 bytes) takes at most 32 bytes,
// and a stored one (8 characters of code page 437, at most 3 bytes each) at most 24; neither
// holds a zero byte.
inline constexpr std::size_t playerKeyRoom = 4 * playerNameCharacters;
struct PlayerKey {
    std::array<char, playerKeyRoom> bytes{};
    bool operator==(const PlayerKey&) const = default;
};

// The key of a typed name (one that typedNameProblem accepts), and of a stored one read as
// code page 437.
PlayerKey typedNameKey(std::string_view typed);
PlayerKey storedNameKey(std::string_view stored);

// The characters of a key, the name as names are compared, for telling how near two names
// lie (common/word_distance.h).
std::u32string keyCharacters(const PlayerKey& key);

// A stored name's bytes in one word, the first byte the low one, zeros after the name: a
// stored name is at most 8 bytes and holds no zero byte, so the word tells spellings apart
// exactly (and names only the empty name 0).
inline constexpr std::size_t storedNameBytes = 8;
std::uint64_t packedStoredName(std::string_view stored);
// The name packed in such a word.
std::string unpackedStoredName(std::uint64_t packed);

// The keys of the stored spellings seen, so that a walk over an archive makes the key of
// each distinct stored name once rather than for every round: an open table of at most
// storedKeysLimit spellings, emptied when it fills, so that it never grows with the names
// of a damaged archive.
inline constexpr std::size_t storedKeysLimit = 1024;
struct StoredNameKeys {
    std::vector<std::uint64_t> spellings;  // packed, 0 for a free slot
    std::vector<PlayerKey> keys;
    std::size_t used = 0;
};
// The same key as storedNameKey(stored), from the table when the spelling was seen.
PlayerKey storedNameKey(StoredNameKeys& known, std::string_view stored);

// A player named on the command line: the name as typed, and its key, made once.
struct NamedPlayer {
    std::string typed;
    PlayerKey key;
};
NamedPlayer namedPlayer(std::string_view typed);
