// The exit codes of every program of the suite (CARDBOOK, datemark, yesno and tarnwick), in
// one table: docs/exit-codes.md says the same, and the README sums it up. A system error
// that a program does not handle ends it with the errno value as its code (2 no such file,
// 5 input/output error, 13 permission denied, 21 is a directory, 28 no space left on
// device, ...: program_stop.h maps it); the codes of the suite's own lie above every errno
// value, but for the answers and refusals of 0 and 1, and the closed pipe's 141, which
// shells know.
//
// | code | name                  | programs | meaning                                          |
// |------|-----------------------|----------|--------------------------------------------------|
// | 0    |                       | all      | the program did what it was asked                |
// | 0    | answeredYes           | yesno    | the answer Y                                     |
// | 1    | answeredNo            | yesno    | the answer N                                     |
// | 1    | startUpCheckFailed    | CARDBOOK | a start-up check failed; nothing is changed      |
// | 1    | commandRefused        | tarnwick | a command it refuses before touching a file      |
// | 13   | permissionRefusedCode | all      | errno 1 (EPERM), which would read as 1           |
// | 141  | outputClosed          | tarnwick | a reader closed standard output (128 + SIGPIPE)  |
// | 200  | unexpectedEndOfFile   | all      | a read past the end of a file                    |
// | 201  | outOfMemory           | all      | the heap is exhausted                            |
// | 202  | dateNotSet            | CARDBOOK, datemark | the system date could not be set       |
// | 203  | terminalClosed        | all      | end of input on the terminal                     |
// | 204  | tooManyPlayers        | CARDBOOK | a results file with more than 4 players          |
// | 205  | notARegularFile       | all      | a FIFO, device or socket where a file goes       |
// | 210  | archiveHasFaults      | tarnwick | check or repair leaves the archive not as        |
// |      |                       |          | CARDBOOK writes it                               |
#pragma once

// The codes with which the platform ends a program: the stops (program_stop.h) that are
// not an errno value, and the end when the reader of standard output has gone.
enum StopCode : int {
    permissionRefusedCode = 13,
    outputClosed = 141,
    unexpectedEndOfFile = 200,
    outOfMemory = 201,
    dateNotSet = 202,
    terminalClosed = 203,
    tooManyPlayers = 204,
    notARegularFile = 205,
};

// What a run came to, as its program returns it.
inline constexpr int answeredYes = 0;
inline constexpr int answeredNo = 1;
inline constexpr int startUpCheckFailed = 1;
inline constexpr int commandRefused = 1;
inline constexpr int archiveHasFaults = 210;
