// Lines joined as the reports end them, with CR LF, for the tests that compare whole
// reports, and a report file read back as its lines.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/scratch_dir.h"

inline std::string crlfLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line;
        text += "\r\n";
    }
    return text;
}

// The lines of a report file, each without its CR LF; text after the last CR LF is left out.
inline std::vector<std::string> reportFileLines(const std::filesystem::path& file) {
    std::vector<std::string> lines;
    std::string text = readWholeText(file);
    for (std::size_t start = 0, end; (end = text.find("\r\n", start)) != std::string::npos;
         start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    return lines;
}
