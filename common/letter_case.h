// Letter case as the suite knows it: only the ASCII letters a to z have capitals; every
// other code, 128 to 255 included, stays as it is.
#pragma once

#include <string>
#include <string_view>

char upCase(char c);
std::string upperCase(std::string_view text);
