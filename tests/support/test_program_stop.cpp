// The program stop of the in-process tests: it throws instead of ending the process.
#include "platform/program_stop.h"
#include "tests/support/test_platform.h"

void stopProgram(int code, std::string_view operation, std::string_view file,
                 std::string_view detail) {
    throw ProgramStopped{code, stopMessage(code, operation, file, detail)};
}

void endProgram(int code) {
    throw ProgramStopped{code, ""};
}
