// Setting the system date back to the real date that datemark saved in DATE.TMP before
// the game (format: golf/files/saved_date_format.h, which datemark writes). Called by the
// high-score date correction between its scan of the marker dates and its rewrite of them.
#pragma once

#include <cstdint>
#include <optional>

#include "golf/files/saved_date_format.h"
#include "platform/clock.h"
#include "platform/set_aside_file.h"

// A month from 1 to 12, a day within it and an hour from 0 to 23. A DATE.TMP that
// datemark wrote always holds one; any other is not restored.
bool isRestorableDate(const SavedDate& saved);

// The saved date, or the day after it when the hour now is below the saved hour, which
// means midnight has passed since datemark ran. Only one day is ever added.
CalendarDate dateToRestore(const SavedDate& saved, std::uint16_t hourNow);

// The restore as the high-score repair makes it, in steps, so that what a run killed
// between any two of them leaves lets the next run finish the job: DATE.TMP is read, then
// moved to a name of ours beside it (set_aside_file.h) that ends with the marker date the
// repair looks for ("-marker-YYYYMMDD"), the clock is set, the high-score file rewritten,
// and only then is the file set aside removed. A run killed before that leaves it under
// that name; the next run puts it back first and takes the marker date from its name,
// since the clock may show the real date by then.
struct DateRestore {
    SetAsideFile aside;  // DATE.TMP while the job is not done
};

// Puts back a DATE.TMP that a run which ended in the middle of the job left set aside,
// and returns the marker date that run was looking for; none when no such file was put
// back or its name holds no marker date (an earlier version's).
std::optional<CalendarDate> putBackSavedDateOfEndedRun();

// Reads the whole of DATE.TMP, closes it and sets it aside, then sets the system date from
// it. Returns false, after its message, when DATE.TMP cannot be opened or holds no calendar
// date; the file and the clock are then left as they are. A failed set-aside stops the
// program before the clock is touched, and a refused set moves DATE.TMP back exactly as it
// was and stops with dateNotSet (keeping it under its name of ours, said in the message,
// when another DATE.TMP was written meanwhile). A DATE.TMP replaced or rewritten between
// its read and its set-aside is put back and read again. Every stop after the read names
// the saved date in words.
bool beginSavedDateRestore(DateRestore& restore, const CalendarDate& marker);
// The job is done: the DATE.TMP set aside is removed.
void finishSavedDateRestore(DateRestore& restore);

// The three in one for a caller with nothing to do between them: a DATE.TMP of an ended
// run put back, the date restored and DATE.TMP removed.
bool restoreSavedDate();
