// tarnwick's command line read by CLI11: --help and --version answered on standard output,
// a command line it cannot take refused with one line on standard error.
#pragma once

#include <optional>
#include <string>

namespace CLI {
class App;
}

// The COURSE argument that every subcommand takes first.
void addCourseArgument(CLI::App& command, std::string& course);

// Parses the command line into the options the subcommands registered. Returns the exit
// code when the program ends here (0 after help or the version, commandRefused after a
// message), nothing when the chosen subcommand is to run.
std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv);
