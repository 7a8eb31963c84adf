// DATE.TMP, the file in which datemark leaves the real date and hour for CARDBOOK, which
// restores the date from it after the game. datemark owns this format; CARDBOOK reads it
// with its own reader.
//
// Four unsigned 16-bit values, low byte first, with no header, tag or check value:
//
// | offset | size | field | values                                       |
// |--------|------|-------|----------------------------------------------|
// | 0      | 2    | year  | the full year as the clock reports it (1991) |
// | 2      | 2    | month | 1 to 12                                      |
// | 4      | 2    | day   | 1 to 31                                      |
// | 6      | 2    | hour  | the hour of the time of day, 0 to 23         |
//
// Minutes and seconds are not kept: the hour is enough for CARDBOOK to tell whether
// midnight passed during play.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

inline constexpr const char* savedDateFileName = "DATE.TMP";
inline constexpr std::size_t savedDateFileSize = 8;

struct SavedDate {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
};

std::array<std::uint8_t, savedDateFileSize> encodeSavedDate(const SavedDate& saved);

// Writes DATE.TMP whole, replacing a file of that name (a link in its place is replaced,
// not followed); a failure stops the program and leaves no temporary file behind.
void writeSavedDateFile(const SavedDate& saved);
