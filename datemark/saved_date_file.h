// Writing DATE.TMP (format: saved_date_format.h).
#pragma once

#include "datemark/saved_date_format.h"

// Writes DATE.TMP whole, replacing a file of that name (a link in its place is replaced,
// not followed); a failure stops the program and leaves no temporary file behind.
void writeSavedDateFile(const SavedDate& saved);
