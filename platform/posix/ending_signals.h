// The signals whose default action ends the program, but for the faults of the program
// itself and for SIGXFSZ, which startProgram ignores so that a write past the file size
// limit fails with EFBIG and is reported as a file error. Their handlers put back what a
// stop puts back (the terminal's mode, no name of ours left) before the default action
// ends the program: the console's, and the replacement file's where there is no console.
#pragma once

#include <signal.h>

inline constexpr int endingSignals[] = {
    SIGHUP,    SIGINT,  SIGQUIT, SIGTERM, SIGALRM,   SIGUSR1, SIGUSR2,
    SIGPIPE,   SIGPOLL, SIGPROF, SIGXCPU, SIGVTALRM, SIGPWR,
#ifdef SIGSTKFLT
    SIGSTKFLT,
#endif
};
