// A tarnwick command line that a message tells the user to run ("tarnwick repair BRAMBLE"),
// written so that a shell takes it as it stands: a word with a character the shell would
// read otherwise (a blank, a quote, a dollar sign, ...) is put in single quotes.
#pragma once

#include <string>
#include <vector>

// "tarnwick" and the words, each quoted for the shell when it needs it.
std::string suggestedCommand(const std::vector<std::string>& words);
