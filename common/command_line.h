// The command line as the programs see it: words are runs of characters with codes above
// 32, so an argument that holds blanks or control characters counts as several words and
// quotation marks are ordinary characters.
#pragma once

#include <string>
#include <vector>

// The words of argv[1] to argv[argc - 1].
std::vector<std::string> commandLineWords(int argc, char** argv);
