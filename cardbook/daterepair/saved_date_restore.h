// Setting the system date back to the real date that datemark saved in DATE.TMP.
#pragma once

// Reads DATE.TMP, moves the saved date on by one day when midnight has passed since it
// was saved, sets the system date and then deletes the file. Returns false (after its
// message) when DATE.TMP cannot be opened or holds no calendar date.
bool restoreSavedDate();
