// Words and texts for the fields of a stored round, as tarnwick's list, remove and export
// show them: the coded fields in words, the wind direction's compass name, the date in
// ISO 8601 and the score against par. Tee, condition and compass name are those of
// CARDBOOK's round description (golf/files/round_codes.h: teeName, conditionName); gender
// and skill, which the description abbreviates, are spelled out. A code outside its list
// has no word: the text is empty.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "golf/files/records_file.h"
#include "golf/files/round_codes.h"

std::string_view genderWord(int code);  // Male, Female
std::string_view skillWord(int code);   // Beginner, Expert
// The compass name of the reports (W, SW, ... NW, W), empty past the compass.
std::string_view windCompassWord(std::uint16_t direction);

// Whether the stored month and day lie in 1 to 12 and 1 to 31, the values CARDBOOK stores.
bool dateInRange(const RoundTag& tag);
// The stored year, month and day as YYYY-MM-DD, each part filled with zeros to its width
// (a year past 9999 takes the room it needs), whatever their values. The put form writes
// at most 13 characters at out and returns their end.
char* putStoredDate(char* out, const RoundTag& tag);
void appendStoredDate(std::string& out, const RoundTag& tag);
std::string storedDate(const RoundTag& tag);

// The strokes over par: "+3", "E" for even, "-2".
std::string parDifference(std::int64_t strokesOverPar);
