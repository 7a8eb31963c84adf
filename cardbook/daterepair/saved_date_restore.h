// Setting the system date back to the real date that datemark saved in DATE.TMP before
// the game (format: golf/files/saved_date_format.h, which datemark writes). Called by the
// high-score date correction between its scan of the marker dates and its rewrite of them.
#pragma once

#include <cstdint>

#include "golf/files/saved_date_format.h"
#include "platform/clock.h"

// A month from 1 to 12, a day within it and an hour from 0 to 23. A DATE.TMP that
// datemark wrote always holds one; any other is not restored.
bool isRestorableDate(const SavedDate& saved);

// The saved date, or the day after it when the hour now is below the saved hour, which
// means midnight has passed since datemark ran. Only one day is ever added.
CalendarDate dateToRestore(const SavedDate& saved, std::uint16_t hourNow);

// Reads the whole of DATE.TMP, closes and deletes it, then sets the system date from it.
// Returns false, after its message, when DATE.TMP cannot be opened or holds no calendar
// date; the file and the clock are then left as they are.
//
// The delete moves the very entry that was read to a name of ours beside it
// (set_aside_file.h) and removes it only once the clock is set, so that the saved date is
// never without a name: a failed delete stops the program before the clock is touched, a
// refused set moves DATE.TMP back exactly as it was and stops with dateNotSet, and a run
// killed in between leaves it under that name, which the next run puts back first. Every
// stop after the read names the saved date in words.
bool restoreSavedDate();
