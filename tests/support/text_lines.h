// Lines joined as the reports end them, with CR LF, for the tests that compare whole
// reports, a report file read back as its lines, and the small questions tests ask of a
// text or its lines.
#pragma once

#include <algorithm>
#include <filesystem>
#include <string>
#include <string_view>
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

// Whether part stands anywhere in the text.
inline bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

// Whether one of the lines is the line, exactly.
inline bool containsLine(const std::vector<std::string>& lines, std::string_view line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// The line without the blanks it begins with.
inline std::string withoutLeadingBlanks(const std::string& line) {
    std::size_t first = line.find_first_not_of(' ');
    return first == std::string::npos ? "" : line.substr(first);
}

// The text without the blanks it begins and ends with: a field of a report's columns.
inline std::string trimmed(const std::string& text) {
    std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos) {
        return "";
    }
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
}
