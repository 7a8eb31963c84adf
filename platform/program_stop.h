// The stop on an unhandled error: one line on stderr, the terminal restored, and the
// error number as exit code. Every program of the suite ends through here when a file,
// console, clock or memory operation fails that has no handling of its own.
#pragma once

#include <string>
#include <string_view>

// Exit codes of the suite. System errors use the errno value as the exit code
// (2 no such file, 5 input/output error, 13 permission denied, 21 is a directory,
// 28 no space left on device, ...); the codes below are the suite's own and lie above
// every errno value.
inline constexpr int startUpCheckFailed = 1;      // CARDBOOK's start-up checks
inline constexpr int permissionRefusedCode = 13;  // errno 1 (EPERM) is reported as 13
inline constexpr int unexpectedEndOfFile = 200;   // a read past the end of a file
inline constexpr int outOfMemory = 201;           // the heap is exhausted
inline constexpr int dateNotSet = 202;            // the system date could not be set
inline constexpr int terminalClosed = 203;        // end of input on the terminal
inline constexpr int tooManyPlayers = 204;        // a results file with more than 4 players
inline constexpr int notARegularFile = 205;       // a FIFO, device or socket where a file goes
inline constexpr int archiveHasFaults = 210;      // tarnwick check: not as CARDBOOK writes it
// A reader closed tarnwick's standard output before all was written: the status a shell
// shows for a program that the closed pipe's signal ends (128 + SIGPIPE).
inline constexpr int outputClosed = 141;

// Set once at program start; names the program at the start of every stop message.
void setProgramName(std::string_view name);

// The stop's one line: "<program>: error <code> <operation> <file>: <detail>".
std::string stopMessage(int code, std::string_view operation, std::string_view file,
                        std::string_view detail);

// Reports the stop's line on stderr, restores the terminal and ends the program.
// The operation reads like "reading", "writing", "opening", "creating"; file may be empty.
[[noreturn]] void stopProgram(int code, std::string_view operation, std::string_view file,
                              std::string_view detail);

// Ends the program with an exit code after restoring the terminal: the start-up checks
// exit code 1, yesno's answer. (The test platform throws ProgramStopped with an empty
// message instead.)
[[noreturn]] void endProgram(int code);

// Makes every failed allocation of the program stop it with outOfMemory. A small reserve
// is set aside at this call and given back at the failure, so that the stop itself can
// still allocate its message.
void stopWhenHeapIsExhausted();

// What every program of the suite does first: sets its name for the stop messages, makes
// an exhausted heap stop it (stopWhenHeapIsExhausted), and makes a write past the size
// limit of files (ulimit -f) fail with EFBIG, which the writers handle, instead of ending
// the process with SIGXFSZ halfway through a write.
void startProgram(std::string_view name);

// The same for a failed system call: the code is errno (EPERM mapped to 13) and the
// detail its text, followed by afterwards (what the program did about it, "; ...").
[[noreturn]] void stopOnSystemError(int errnoValue, std::string_view operation,
                                    std::string_view file, std::string_view afterwards = {});

// The stop when the clock refused a new date: dateNotSet, the errno's text, what setting
// the clock needs when the right was missing, and then what the program did about it.
[[noreturn]] void stopOnRefusedDateSet(int errnoValue, std::string_view afterwards);
