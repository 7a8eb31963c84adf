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
#include <string>
#include <string_view>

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

// A player named on the command line: the name as typed, and its key, made once.
struct NamedPlayer {
    std::string typed;
    PlayerKey key;
};
NamedPlayer namedPlayer(std::string_view typed);
