// DATE.TMP, the file in which datemark leaves the real date and hour before the game, and
// from which CARDBOOK restores the date after it. datemark owns the format; CARDBOOK's date
// restore reads it through this same definition. Header-only, so that datemark links no
// code of the other programs.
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
// midnight passed during play. A longer file is read for its first 8 bytes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "common/byte_coding.h"

inline constexpr std::size_t savedDateFileSize = 8;

struct SavedDate {
    std::uint16_t year = 0;
    std::uint16_t month = 0;
    std::uint16_t day = 0;
    std::uint16_t hour = 0;
};

// Month lengths, January first; February's leap day is added by monthLength.
inline constexpr std::array<std::uint8_t, 12> daysInMonth = {31, 28, 31, 30, 31, 30,
                                                             31, 31, 30, 31, 30, 31};

// The length of a month from 1 to 12, with 29 days for February in a year divisible by 4,
// which is the calendar's rule for every year from 1901 to 2099 (2000 is a leap year).
inline constexpr std::uint8_t monthLength(std::uint16_t year, std::uint16_t month) {
    return month == 2 && year % 4 == 0 ? 29 : daysInMonth[month - 1];
}

inline std::array<std::uint8_t, savedDateFileSize> encodeSavedDate(const SavedDate& saved) {
    std::array<std::uint8_t, savedDateFileSize> bytes{};
    putWord(bytes, 0, saved.year);
    putWord(bytes, 2, saved.month);
    putWord(bytes, 4, saved.day);
    putWord(bytes, 6, saved.hour);
    return bytes;
}

inline constexpr std::array<const char*, 12> monthNames = {
    "January", "February", "March",     "April",   "May",      "June",
    "July",    "August",   "September", "October", "November", "December"};

// The saved date as a user reads it, "14 March 1991", for the messages that tell what
// DATE.TMP holds. A month outside 1 to 12 shows as its number.
inline std::string savedDateInWords(const SavedDate& saved) {
    std::string month = saved.month >= 1 && saved.month <= 12
                            ? std::string(monthNames[saved.month - 1])
                            : "month " + std::to_string(saved.month);
    return std::to_string(saved.day) + " " + month + " " + std::to_string(saved.year);
}

inline SavedDate decodeSavedDate(std::span<const std::uint8_t, savedDateFileSize> bytes) {
    return SavedDate{getWord(bytes, 0), getWord(bytes, 2), getWord(bytes, 4), getWord(bytes, 6)};
}
