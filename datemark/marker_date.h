// The marker date that datemark sets for the game: a random date from 2000 to 2090, so
// that CARDBOOK can later tell the high-score entries of this game by their date.
#pragma once

#include <cstdint>

#include "platform/clock.h"

inline constexpr std::uint16_t firstMarkerYear = 2000;
inline constexpr std::uint16_t markerYearCount = 91;  // 2000 to 2090

// Draws year, then month, then day from the random source, which must be seeded.
CalendarDate drawMarkerDate();
