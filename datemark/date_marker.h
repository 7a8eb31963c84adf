// datemark's whole run: the real date and hour saved in DATE.TMP, then the system date
// set to a random marker date, the time of day going on unchanged.
#pragma once

// Prints nothing when it succeeds. When the clock refuses the new date, DATE.TMP is
// removed again (the date is still the real one, and a stale saved date must not be
// restored later) and the program stops with the code dateNotSet.
void runDateMarker();
