// The words of a stored round's coded fields, as CARDBOOK's round description prints them
// and tarnwick shows them: the tee (Pro, Mens, Womens), the course condition (Dry, Normal,
// Wet) and the compass name of the wind direction (W, SW, S, SE, E, NE, N, NW, W).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::string_view teeNames[] = {"Pro", "Mens", "Womens"};
inline constexpr std::string_view conditionNames[] = {"Dry", "Normal", "Wet"};

// West stands at both ends: the names are 75 units apart with West centred on 0.
inline constexpr std::string_view windDirectionNames[] = {"W",  "SW", "S",  "SE", "E",
                                                          "NE", "N",  "NW", "W"};
inline constexpr std::uint16_t windDirectionStep = 75;
inline constexpr std::size_t windDirectionCount = std::size(windDirectionNames);
// The first direction past the compass.
inline constexpr std::uint16_t windDirectionLimit = 637;

// The entry of a direction in windDirectionNames; past the table from windDirectionLimit on.
constexpr int windDirectionIndex(std::uint16_t direction) {
    return (direction + 38) / windDirectionStep;
}

// The code's entry of a list of words; empty for a code outside it.
template <std::size_t size>
constexpr std::string_view codeWord(const std::string_view (&words)[size], int code) {
    return code >= 0 && static_cast<std::size_t>(code) < size
               ? words[static_cast<std::size_t>(code)]
               : std::string_view();
}

// The word of a code; empty for a code outside its list.
std::string_view teeName(int code);
std::string_view conditionName(int code);
// The compass name of a direction in the game's units; "?" from windDirectionLimit on.
std::string_view windDirectionName(std::uint16_t direction);
