// Placeholder: replaced by the real implementation.
#include "common/letter_case.h"
char upCase(char c) { return c; }
std::string upperCase(std::string_view text) { return std::string(text); }
