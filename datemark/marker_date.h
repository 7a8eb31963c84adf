// The marker date that datemark sets for the game: a random date from 2000 to 2090, so
// that CARDBOOK can later tell the high-score entries of this game by their date.
#pragma once

#include <array>
#include <cstdint>

#include "platform/clock.h"

inline constexpr std::uint16_t firstMarkerYear = 2000;
inline constexpr std::uint16_t markerYearCount = 91;  // 2000 to 2090

// Month lengths, January first; February's leap day is added by monthLength.
inline constexpr std::array<std::uint8_t, 12> daysInMonth = {31, 28, 31, 30, 31, 30,
                                                             31, 31, 30, 31, 30, 31};

// The length of a month from 1 to 12, with 29 days for February in a year divisible by
// 4, which is the calendar's rule for every marker year (2000 is a leap year).
std::uint8_t monthLength(std::uint16_t year, std::uint16_t month);

// Draws year, then month, then day from the random source, which must be seeded.
CalendarDate drawMarkerDate();
