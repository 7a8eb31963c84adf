// Standard output as tarnwick writes its data to it: text gathered in a buffer and handed
// to the system in large writes, since an export of a big archive runs to hundreds of
// megabytes. A failed write stops the program, naming standard output; a reader that
// closed the pipe early ends it silently with outputClosed.
#pragma once

#include <cstddef>
#include <string_view>

// The descriptors of standard output and standard error, which a name such as /dev/stdout
// stands for (path_target.h).
inline constexpr int standardOutputDescriptor = 1;
inline constexpr int standardErrorDescriptor = 2;

void standardOutputWrite(std::string_view text);
// Hands the text still in the buffer to the system.
void flushStandardOutput();

// Makes a write into a pipe that its reader closed fail rather than end the process by
// its signal: standard output then ends the program with outputClosed, and a message for
// standard error is dropped. Called first by a program that writes data on standard output.
void endQuietlyWhenTheReaderCloses();

// The width of the terminal that standard output is, in columns; 0 when it is not a
// terminal (a pipe, a file) or tells no width.
std::size_t standardOutputColumns();
