// make_debian_docs PACKAGE VERSION MAINTAINER CHANGELOG LICENSE DIR: writes the Debian
// package's DIR/changelog and DIR/copyright.
//
// The changelog comes from CHANGELOG.md, newest version first: a version's heading
// ("## [1.2] - 2027-01-03"), its groups ("### Added") and their entries ("- An entry",
// going on in indented lines); what stands before the first version is its preface. Each
// version becomes an entry of a native package's Debian changelog, its groups' entries
// wrapped to 79 columns under their heading, signed by MAINTAINER at noon UTC of the
// version's day. A newest version other than VERSION, the project's, is refused, so that
// the package never describes another release.
//
// The copyright is in Debian's machine-readable form, with LICENSE's copyright line and its
// text (MIT, which Debian names Expat).
#include <array>
#include <cstdio>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr std::size_t changelogWidth = 79;
constexpr const char* entryMark = "  * ";
constexpr const char* entryIndent = "    ";
constexpr const char* copyrightFormat =
    "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/";
constexpr const char* copyrightLineStart = "Copyright (c) ";

struct ChangeGroup {
    std::string heading;               // Added, Changed, Fixed, ...
    std::vector<std::string> entries;  // each on one line
};

struct Release {
    std::string version;
    int year = 0;
    int month = 0;
    int day = 0;
    std::vector<ChangeGroup> groups;
};

std::string trimmed(const std::string& text) {
    const std::size_t start = text.find_first_not_of(' ');
    if (start == std::string::npos) {
        return {};
    }
    return text.substr(start, text.find_last_not_of(' ') - start + 1);
}

std::string readWholeText(const std::string& path, bool& read) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    read = in.good() || in.eof();
    return text.str();
}

// The versions of CHANGELOG.md, newest first. Returns an empty text, or what is wrong and
// on which line.
std::string readReleases(const std::string& changelog, std::vector<Release>& releases) {
    static const std::regex releaseHeading(
        R"(## \[([0-9][0-9.]*)\] - ([0-9]{4})-([0-9]{2})-([0-9]{2}))");
    std::istringstream lines(changelog);
    std::string line;
    bool inEntry = false;
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string where = "line " + std::to_string(number) + ": ";
        std::smatch match;
        if (line.starts_with("## ")) {
            if (!std::regex_match(line, match, releaseHeading)) {
                return where + "a version's heading reads \"## [1.2] - 2027-01-03\"";
            }
            Release release;
            release.version = match[1];
            release.year = std::stoi(match[2]);
            release.month = std::stoi(match[3]);
            release.day = std::stoi(match[4]);
            if (release.month < 1 || release.month > 12 || release.day < 1 || release.day > 31) {
                return where + "no such day";
            }
            releases.push_back(release);
            inEntry = false;
        } else if (releases.empty()) {
            continue;  // the preface
        } else if (line.starts_with("### ")) {
            releases.back().groups.push_back({trimmed(line.substr(4)), {}});
            inEntry = false;
        } else if (line.starts_with("- ") && !releases.back().groups.empty()) {
            releases.back().groups.back().entries.push_back(trimmed(line.substr(2)));
            inEntry = true;
        } else if (line.starts_with(" ") && inEntry && !trimmed(line).empty()) {
            releases.back().groups.back().entries.back() += " " + trimmed(line);
        } else if (trimmed(line).empty()) {
            inEntry = false;
        } else {
            return where + "neither a heading nor an entry of a group (\"### Added\", \"- ...\")";
        }
    }
    if (releases.empty()) {
        return "no version's heading (\"## [1.2] - 2027-01-03\")";
    }
    return {};
}

// The entry's words from start, each line as wide as the width allows.
std::string wrappedEntry(const std::string& entry) {
    std::string out = entryMark;
    std::size_t lineStart = 0;
    bool lineHasWord = false;
    std::istringstream words(entry);
    std::string word;
    while (words >> word) {
        if (lineHasWord && out.size() - lineStart + 1 + word.size() > changelogWidth) {
            out += '\n';
            lineStart = out.size();
            out += entryIndent;
            lineHasWord = false;
        }
        if (lineHasWord) {
            out += ' ';
        }
        out += word;
        lineHasWord = true;
    }
    return out + '\n';
}

// RFC 2822's date at noon UTC: "Sun, 03 Jan 2027 12:00:00 +0000".
std::string signatureDate(const Release& release) {
    static constexpr std::array<const char*, 7> weekdays = {"Sun", "Mon", "Tue", "Wed",
                                                            "Thu", "Fri", "Sat"};
    static constexpr std::array<const char*, 12> months = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Sakamoto's rule for the day of the week.
    static constexpr std::array<int, 12> monthOffsets = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
    const int year = release.month < 3 ? release.year - 1 : release.year;
    const int weekday = (year + year / 4 - year / 100 + year / 400 +
                         monthOffsets[release.month - 1] + release.day) %
                        7;
    char text[40];
    std::snprintf(text, sizeof text, "%s, %02d %s %04d 12:00:00 +0000", weekdays[weekday],
                  release.day, months[release.month - 1], release.year);
    return text;
}

std::string debianChangelog(const std::vector<Release>& releases, const std::string& package,
                            const std::string& maintainer) {
    std::string out;
    for (const Release& release : releases) {
        if (!out.empty()) {
            out += '\n';
        }
        out += package + " (" + release.version + ") unstable; urgency=medium\n";
        for (const ChangeGroup& group : release.groups) {
            out += "\n  " + group.heading + ":\n";
            for (const std::string& entry : group.entries) {
                out += wrappedEntry(entry);
            }
        }
        out += "\n -- " + maintainer + "  " + signatureDate(release) + "\n";
    }
    return out;
}

// Debian's copyright file of LICENSE. Returns an empty text, or what is wrong.
std::string debianCopyright(const std::string& license, const std::string& maintainer,
                            std::string& out) {
    const std::size_t copyrightStart = license.find(copyrightLineStart);
    if (copyrightStart == std::string::npos) {
        return "no line that begins \"" + std::string(copyrightLineStart) + "\"";
    }
    const std::size_t holderStart = copyrightStart + std::string(copyrightLineStart).size();
    const std::size_t holderEnd = license.find('\n', holderStart);
    const std::size_t textStart =
        holderEnd == std::string::npos ? holderEnd : license.find_first_not_of('\n', holderEnd);
    if (textStart == std::string::npos) {
        return "no license text after the copyright line";
    }
    out = "Format: " + std::string(copyrightFormat) +
          "\nUpstream-Name: Tarnwick\nUpstream-Contact: " + maintainer +
          "\n\nFiles: *\nCopyright: " + license.substr(holderStart, holderEnd - holderStart) +
          "\nLicense: Expat\n";
    std::istringstream lines(license.substr(textStart));
    std::string line;
    while (std::getline(lines, line)) {
        out += line.empty() ? " .\n" : " " + line + "\n";
    }
    return {};
}

bool writeWholeText(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    return !out.fail();
}

int refuse(const std::string& message) {
    std::fprintf(stderr, "make_debian_docs: %s\n", message.c_str());
    return 1;
}

int makeDebianDocs(const std::vector<std::string>& arguments) {
    if (arguments.size() != 6) {
        return refuse("usage: make_debian_docs PACKAGE VERSION MAINTAINER CHANGELOG LICENSE DIR");
    }
    const std::string& package = arguments[0];
    const std::string& version = arguments[1];
    const std::string& maintainer = arguments[2];
    const std::string& changelogPath = arguments[3];
    const std::string& licensePath = arguments[4];
    const std::string& directory = arguments[5];

    bool read = false;
    const std::string changelog = readWholeText(changelogPath, read);
    if (!read) {
        return refuse("cannot read " + changelogPath);
    }
    std::vector<Release> releases;
    if (std::string problem = readReleases(changelog, releases); !problem.empty()) {
        return refuse(changelogPath + ": " + problem);
    }
    if (releases.front().version != version) {
        return refuse(changelogPath + ": the newest version is " + releases.front().version +
                      ", but the project's is " + version + "; describe it first");
    }
    const std::string license = readWholeText(licensePath, read);
    if (!read) {
        return refuse("cannot read " + licensePath);
    }
    std::string copyright;
    if (std::string problem = debianCopyright(license, maintainer, copyright); !problem.empty()) {
        return refuse(licensePath + ": " + problem);
    }
    for (const auto& [name, text] :
         {std::pair{"/changelog", debianChangelog(releases, package, maintainer)},
          std::pair{"/copyright", copyright}}) {
        if (!writeWholeText(directory + name, text)) {
            return refuse("cannot write " + directory + name);
        }
    }
    return 0;
}

}  // namespace

// A failure of the library (memory, say) ends the tool with its message, as a refusal does.
int main(int argc, char** argv) {
    try {
        return makeDebianDocs(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const std::exception& error) {
        return refuse(error.what());
    }
}
