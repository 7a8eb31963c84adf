// How near a typed word lies to a known name, for the "did you mean" of a word that names
// nothing: tarnwick's subcommands and options, and the players of an archive, whose names
// are compared after their case folding. The words are sequences of characters.
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

// The fit of a name's beginning: the name begins with the typed word.
inline constexpr std::size_t beginningFit = 3;

// How well the typed word fits the name, lower being closer: the characters to change, add,
// drop or swap (two neighbours, one step) to make the one the other, when those are one or
// two and fewer than the word has (0 for the name itself); else beginningFit when the name
// begins with the word and the word has two characters or more; else none.
std::optional<std::size_t> wordFit(std::u32string_view typed, std::u32string_view name);
