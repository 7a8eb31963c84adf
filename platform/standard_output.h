// Standard output as tarnwick writes its data to it: text gathered in a buffer and handed
// to the system in large writes, since an export of a big archive runs to hundreds of
// megabytes. A failed write stops the program, naming standard output.
#pragma once

#include <string_view>

void standardOutputWrite(std::string_view text);
// Hands the text still in the buffer to the system.
void flushStandardOutput();
