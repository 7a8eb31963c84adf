// Lines joined as the reports end them, with CR LF, for the tests that compare whole
// reports.
#pragma once

#include <string>
#include <vector>

inline std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}
