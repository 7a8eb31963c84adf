// Typed names read as UTF-8, and the case folding of the characters a stored name can
// hold.
#include "common/player_names.h"

#include <algorithm>

#include "common/cp437_text.h"
#include "common/utf8_text.h"

namespace {

// The foldings that are not a capital's step to its small letter within its block: the
// full foldings into several letters, and the characters that fold onto a letter of
// another block. Each one either belongs to code page 437 or folds onto one of its
// characters.
struct SpecialFolding {
    char32_t character;
    std::u32string_view folded;
};
constexpr SpecialFolding specialFoldings[] = {
    {0x00B5, U"\u03BC"},  // micro sign: small mu
    {0x00DF, U"ss"},      // sharp s
    {0x0178, U"\u00FF"},  // capital y diaeresis
    {0x017F, U"s"},       // long s
    {0x0191, U"\u0192"},  // capital f with hook
    {0x03C2, U"\u03C3"},  // final sigma
    {0x03D1, U"\u03B8"},  // theta symbol
    {0x03D5, U"\u03C6"},  // phi symbol
    {0x03D6, U"\u03C0"},  // pi symbol
    {0x03F4, U"\u03B8"},  // capital theta symbol
    {0x03F5, U"\u03B5"},  // lunate epsilon
    {0x1E9E, U"ss"},      // capital sharp s
    {0x2126, U"\u03C9"},  // ohm sign
    {0x212A, U"k"},       // Kelvin sign
    {0x212B, U"\u00E5"},  // angstrom sign
    {0xFB00, U"ff"},     {0xFB01, U"fi"}, {0xFB02, U"fl"}, {0xFB03, U"ffi"},
    {0xFB04, U"ffl"},    {0xFB05, U"st"}, {0xFB06, U"st"},
};

void appendFolded(std::string& out, char32_t character) {
    const bool capital = (character >= U'A' && character <= U'Z') ||
                         (character >= 0x00C0 && character <= 0x00DE && character != 0x00D7) ||
                         (character >= 0x0391 && character <= 0x03A9 && character != 0x03A2);
    if (capital) {
        appendUtf8(out, character + 0x20);
        return;
    }
    for (const SpecialFolding& folding : specialFoldings) {
        if (folding.character == character) {
            for (char32_t letter : folding.folded) {
                appendUtf8(out, letter);
            }
            return;
        }
    }
    appendUtf8(out, character);
}

}  // namespace

std::string typedNameProblem(std::string_view typed) {
    std::size_t characters = 0;
    for (std::size_t at = 0; at < typed.size(); ++characters) {
        if (nextCharacter(typed, at) == notUtf8) {
            return "a player's name is UTF-8 text, and the one given is not";
        }
    }
    if (characters == 0 || characters > playerNameCharacters) {
        return "a player's name has 1 to 8 characters, not '" + std::string(typed) + "'";
    }
    return {};
}

PlayerKey typedNameKey(std::string_view typed) {
    std::string folded;
    folded.reserve(typed.size());
    for (std::size_t at = 0; at < typed.size();) {
        char32_t character = nextCharacter(typed, at);
        appendFolded(folded, character == notUtf8 ? U'\uFFFD' : character);
    }
    PlayerKey key;
    std::copy_n(folded.begin(), std::min(folded.size(), key.bytes.size()), key.bytes.begin());
    return key;
}

PlayerKey storedNameKey(std::string_view stored) {
    return typedNameKey(cp437AsUtf8(stored));
}

std::u32string keyCharacters(const PlayerKey& key) {
    const std::string_view folded(
        key.bytes.data(), std::find(key.bytes.begin(), key.bytes.end(), '\0') - key.bytes.begin());
    std::u32string characters;
    for (std::size_t at = 0; at < folded.size();) {
        characters += nextCharacter(folded, at);
    }
    return characters;
}

NamedPlayer namedPlayer(std::string_view typed) {
    return {std::string(typed), typedNameKey(typed)};
}
