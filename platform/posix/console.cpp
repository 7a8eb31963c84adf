// Placeholder: replaced by the real implementation.
#include "platform/console.h"
void startConsole() {}
void consoleWrite(std::string_view) {}
void consoleEndLine() {}
void consoleWriteLine(std::string_view) {}
std::uint8_t readKeyCode() { return 0; }
std::string readConsoleLine() { return {}; }
void restoreConsole() {}
