// The table that tarnwick's bash completion completes from, made from the command line
// that the one table of subcommands builds: the subcommands, each one's options, those
// that take a value, and the values an option offers. `tarnwick --completion-table` writes
// it, and the build puts it before the completion's functions
// (tarnwick/tarnwick-completion.bash), so that the completion offers exactly what the
// program takes. An option offers its values when its type name lists them
// ("csv|json|sqlite") and files when it is FILE.
//
// The table is bash: functions that answer for a subcommand (empty: tarnwick itself),
//     _tarnwick_subcommands                every subcommand, help last
//     _tarnwick_options SUBCOMMAND         its options, short and long names
//     _tarnwick_valued SUBCOMMAND          those of them that take a value
//     _tarnwick_values SUBCOMMAND OPTION   the words the option takes, or FILE
#pragma once

#include <string>
#include <string_view>

namespace CLI {
class App;
}

// The word of the command line, alone after the program's name, that asks for the table.
inline constexpr std::string_view completionTableWord = "--completion-table";

// The table for the command line of app and its subcommands.
std::string completionTable(const CLI::App& app);
