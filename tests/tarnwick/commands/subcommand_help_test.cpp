// What the help of tarnwick says of its subcommands, against its manual page and the table
// of subcommands: every subcommand has a section of the page; the formats that a section's
// heading names (--format csv|json|sqlite) are named in the subcommand's summary in
// tarnwick --help and in its own help, and the parts of its output that the section lists
// (the chart's sections) in its own help; and every subcommand's help ends with two or
// three examples of its own options.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <regex>
#include <sstream>

#include "tests/support/tarnwick_runs.h"

namespace {

using Words = std::vector<std::string>;

// Lower case, and every run of blanks and line ends one blank, so that words wrapped over
// two lines of a help are found.
std::string plainWords(const std::string& text) {
    std::string plain;
    for (const char character : text) {
        const bool blank = character == ' ' || character == '\n';
        if (blank && (plain.empty() || plain.back() == ' ')) {
            continue;
        }
        plain +=
            blank ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(character)));
    }
    return plain;
}

std::string helpOf(const std::vector<std::string>& words) {
    CommandRun run = runCommand(programPath("tarnwick"), words, "/");
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return run.standardOutput;
}

// The summaries of tarnwick --help's subcommands, each with the lines it goes on in.
std::map<std::string, std::string> summaries() {
    std::map<std::string, std::string> found;
    std::string name;
    for (const std::string& line : textLines(helpOf({"--help"}))) {
        if (line.starts_with("  ") && line[2] != ' ') {
            const std::size_t end = line.find(' ', 2);
            name = line.substr(2, end - 2);
            found[name] = line.substr(std::min(line.find_first_not_of(' ', end), line.size()));
        } else if (!name.empty() && line.starts_with("    ")) {
            found[name] += line;
        } else {
            name.clear();
        }
    }
    return found;
}

// A subcommand's section of the manual page: the words of its heading's --format, and
// the titles of the items it lists (".IP \(bu" and "Title: ...").
struct ManSection {
    bool found = false;
    Words formats;
    Words parts;
};

ManSection manSection(const std::string& subcommand) {
    const std::string page =
        readWholeText(std::string(TARNWICK_SOURCE_DIR) + "/docs/man/tarnwick.1");
    ManSection section;
    const Words lines = textLines(page);
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!lines[k].starts_with(".SS \"" + subcommand + " ")) {
            continue;
        }
        section.found = true;
        std::smatch formats;
        if (std::regex_search(lines[k], formats, std::regex(R"(\\-\\-format ([a-z|]+))"))) {
            const std::string listed = formats[1];
            for (std::size_t start = 0; start <= listed.size();) {
                const std::size_t bar = std::min(listed.find('|', start), listed.size());
                section.formats.push_back(listed.substr(start, bar - start));
                start = bar + 1;
            }
        }
        for (std::size_t j = k + 1; j < lines.size() && !lines[j].starts_with(".S"); ++j) {
            if (lines[j].starts_with(".IP \\(bu") && j + 1 < lines.size()) {
                section.parts.push_back(lines[j + 1].substr(0, lines[j + 1].find(':')));
            }
        }
    }
    return section;
}

TEST(SubcommandHelp, SaysWhatItsManualSectionSaysOfFormatsAndParts) {
    const std::map<std::string, std::string> summary = summaries();
    for (const std::string& subcommand : tarnwickSubcommands()) {
        SCOPED_TRACE(subcommand);
        const ManSection section = manSection(subcommand);
        ASSERT_TRUE(section.found) << "tarnwick.1 has no section .SS \"" << subcommand << " ...\"";
        ASSERT_TRUE(summary.contains(subcommand));
        const std::string said = plainWords(summary.at(subcommand));
        const std::string help = plainWords(helpOf({subcommand, "--help"}));
        for (const std::string& format : section.formats) {
            EXPECT_NE(said.find(format), std::string::npos) << format << " in: " << said;
            EXPECT_NE(help.find(format), std::string::npos) << format;
        }
        for (const std::string& part : section.parts) {
            EXPECT_NE(help.find(plainWords(part)), std::string::npos) << part;
        }
    }
    // What the page says of the two subcommands that take --format and of the chart.
    EXPECT_EQ(manSection("export").formats, (Words{"csv", "json", "sqlite"}));
    EXPECT_EQ(manSection("players").formats, (Words{"text", "csv", "json"}));
    EXPECT_EQ(manSection("chart").parts,
              (Words{"Players", "Scoring over time", "Index against par over time", "Holes",
                     "Score classes per hole", "Weather"}));
}

TEST(SubcommandHelp, EndsWithTwoOrThreeExamplesOfTheSubcommandsOwnOptions) {
    Words subcommands = tarnwickSubcommands();
    subcommands.emplace_back("help");
    for (const std::string& subcommand : subcommands) {
        SCOPED_TRACE(subcommand);
        const Words lines = textLines(helpOf({"help", subcommand}));
        const auto examples = std::find(lines.begin(), lines.end(), "Examples:");
        ASSERT_NE(examples, lines.end());
        const Words options = subcommandOptions(subcommand);
        std::size_t count = 0;
        for (auto line = examples + 1; line != lines.end(); ++line) {
            if (line->starts_with("      ")) {
                continue;  // what the example does
            }
            ASSERT_TRUE(line->starts_with("  tarnwick " + subcommand)) << *line;
            ++count;
            std::istringstream words(*line);
            for (std::string word; words >> word && word != "|" && !word.starts_with('>');) {
                if (word.starts_with('-')) {
                    const std::string option = word.substr(0, word.find('='));
                    EXPECT_NE(std::find(options.begin(), options.end(), option), options.end())
                        << option << " in: " << *line;
                }
            }
        }
        EXPECT_GE(count, 2U);
        EXPECT_LE(count, 3U);
    }
}

}  // namespace
