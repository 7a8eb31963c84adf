// Placeholder: replaced by the real implementation.
#include "common/command_line.h"
std::vector<std::string> commandLineWords(int argc, char** argv) { return std::vector<std::string>(argv + 1, argv + argc); }
