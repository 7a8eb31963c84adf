// The stop on an unhandled error: one line on stderr, the terminal restored, and the
// error number as exit code (the suite's own codes are in exit_codes.h). Every program of
// the suite ends through here when a file, console, clock or memory operation fails that
// has no handling of its own.
#pragma once

#include <string>
#include <string_view>

#include "platform/exit_codes.h"

// Set once at program start by the program itself; names it at the start of every stop
// message (a message before that has no name).
void setProgramName(std::string_view name);

// The stop's one line: "<program>: error <code> <operation> <file>: <detail>".
std::string stopMessage(int code, std::string_view operation, std::string_view file,
                        std::string_view detail);

// Reports the stop's line on stderr, restores the terminal and ends the program.
// The operation reads like "reading", "writing", "opening", "creating"; file may be empty.
[[noreturn]] void stopProgram(int code, std::string_view operation, std::string_view file,
                              std::string_view detail);

// Ends the program with an exit code after restoring the terminal: the start-up checks
// startUpCheckFailed, yesno's answer. (The test platform throws ProgramStopped with an empty
// message instead.)
[[noreturn]] void endProgram(int code);

// Ends the program silently with outputClosed when a write failed because its reader closed
// early: a pipe or a FIFO (EPIPE, since the signal is ignored), or a socket closed with
// data still unread (ECONNRESET); every pipe a user gives then ends alike. Any other error
// returns, for the caller's own stop.
void endWhenTheReaderClosed(int errnoValue);

// Makes every failed allocation of the program stop it with outOfMemory. A small reserve
// is set aside at this call and given back at the failure, so that the stop itself can
// still allocate its message.
void stopWhenHeapIsExhausted();

// What every program of the suite does first: sets its name for the stop messages, makes
// an exhausted heap stop it (stopWhenHeapIsExhausted), and makes a write past the size
// limit of files (ulimit -f) fail with EFBIG, which the writers handle, instead of ending
// the process with SIGXFSZ halfway through a write.
void startProgram(std::string_view name);

// The same for a failed system call: the code is errno (EPERM mapped to 13, ENOMEM to
// outOfMemory) and the
// detail its text, followed by afterwards (what the program did about it, "; ...").
[[noreturn]] void stopOnSystemError(int errnoValue, std::string_view operation,
                                    std::string_view file, std::string_view afterwards = {});

// The stop when the clock refused a new date: dateNotSet, the errno's text, what setting
// the clock needs when the right was missing, and then what the program did about it.
[[noreturn]] void stopOnRefusedDateSet(int errnoValue, std::string_view afterwards);
