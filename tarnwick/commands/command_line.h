// tarnwick's command line read by CLI11: --help at every level, tarnwick help
// [SUBCOMMAND] and --version answered on standard output, the help fitted to 80 columns
// (to the terminal's width when standard output is one); whatever it cannot take refused
// with one line of ours on standard error, ending in "(see tarnwick SUBCOMMAND --help)",
// with the name meant when a subcommand or an option is mistyped. An option that takes one
// value is refused when it is given twice.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace CLI {
class App;
}

// A command line that shows a subcommand at work, and what it does, in a few words; the
// help of every subcommand ends with two or three of them.
struct Example {
    const char* command;
    const char* purpose;
};
inline constexpr std::size_t mostExamples = 3;
inline constexpr std::size_t fewestExamples = 2;
// The examples of a subcommand's table row; the slots after the last are empty.
using Examples = std::array<Example, mostExamples>;

// Whether a row of examples holds at least fewestExamples, each with its purpose, before
// its empty slots.
constexpr bool examplesAreComplete(const Examples& examples) {
    std::size_t given = 0;
    for (const Example& example : examples) {
        if (example.command == nullptr) {
            break;
        }
        if (example.purpose == nullptr) {
            return false;
        }
        ++given;
    }
    return given >= fewestExamples;
}

// Ends the command's help with its examples, after its footer.
void addExamples(CLI::App& command, const Examples& examples);

// The COURSE argument that every subcommand takes first.
void addCourseArgument(CLI::App& command, std::string& course);
// -q/--quiet, which every subcommand takes: no messages, only errors.
void addQuietFlag(CLI::App& command, bool& quiet);
// The subcommand help [SUBCOMMAND], after the others.
void addHelpCommand(CLI::App& app);

// Parses the command line into the options the subcommands registered. Returns the exit
// code when the program ends here (0 after help, the version or the completion's table,
// commandRefused after a message), nothing when the chosen subcommand is to run.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv);

// The help text with every line longer than width wrapped at blanks, the lines of an
// option going on under its description.
std::string fittedHelp(std::string_view help, std::size_t width);
// Of the names, the one the typed word most likely meant: one or two letters off (a
// letter missing, added, changed or two swapped), or the only one it begins; empty when
// none is close. Dashes in front do not count.
std::string closestName(std::string_view typed, const std::vector<std::string>& names);
