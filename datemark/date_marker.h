// datemark's whole run: the real date and hour saved in DATE.TMP, then the system date
// set to a random marker date, the time of day going on unchanged.
#pragma once

// Prints nothing when it succeeds. When the clock refuses the new date, DATE.TMP is as it
// was before the run: an earlier one back in its place byte for byte, or none (the date is
// still the real one, and a saved date of today must not be restored later); the program
// then stops with the code dateNotSet. A failure to write DATE.TMP stops it in the same
// state, before the clock is touched.
void runDateMarker();
