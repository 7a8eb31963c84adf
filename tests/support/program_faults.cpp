/*
 * Puts the fault words into the environment that child processes inherit, then removes them.
 */
#include "tests/support/program_faults.h"

#include <cstdlib>

ProgramFaults::ProgramFaults(const std::string& faults) {
    setenv("TARNWICK_FAULTS", faults.c_str(), 1);
}

ProgramFaults::~ProgramFaults() {
    unsetenv("TARNWICK_FAULTS");
}
