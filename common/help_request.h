// The words with which a user asks a program of the suite about itself instead of for a
// run: "--help", "-h" and "/?" (as DOS programs took it) ask for its usage, "--version" for
// its version. CARDBOOK and datemark answer them before they look at any file or the clock;
// yesno takes them as words of its question like any other. Header-only, so that datemark,
// which links nothing of the other programs, reads them the same way.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/standard_output.h"

enum class HelpRequest { none, usage, version };

// What the first of the words that is one of these asks for; none when there is none.
inline HelpRequest helpRequested(const std::vector<std::string>& words) {
    for (std::string_view word : words) {
        if (word == "--help" || word == "-h" || word == "/?") {
            return HelpRequest::usage;
        }
        if (word == "--version") {
            return HelpRequest::version;
        }
    }
    return HelpRequest::none;
}

// Writes the usage or the version line that the words ask for on standard output, and
// nothing else; returns whether they asked.
inline bool answeredHelpRequest(const std::vector<std::string>& words, std::string_view usage,
                                std::string_view version) {
    HelpRequest request = helpRequested(words);
    if (request == HelpRequest::none) {
        return false;
    }
    standardOutputWrite(request == HelpRequest::usage ? usage : version);
    flushStandardOutput();
    return true;
}
