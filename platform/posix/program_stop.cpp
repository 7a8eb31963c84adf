// The program stop: the terminal is put back, the one line goes to stderr, and the
// process ends with the error number.
#include "platform/program_stop.h"

#include <cstdio>
#include <cstdlib>

#include "platform/console.h"
#include "platform/posix/console_stop.h"
#include "platform/replacement_file.h"
#include "platform/report_file.h"

void stopProgram(int code, std::string_view operation, std::string_view file,
                 std::string_view detail) {
    endPendingConsoleLine();
    restoreConsole();
    flushOpenReportFiles();
    removeUnfinishedReplacements();
    std::string message = stopMessage(code, operation, file, detail);
    std::fprintf(stderr, "%s\n", message.c_str());
    std::exit(code);
}

void endProgram(int code) {
    restoreConsole();
    removeUnfinishedReplacements();
    std::exit(code);
}
