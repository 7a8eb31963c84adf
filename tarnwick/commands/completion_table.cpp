// The completion's table, written as bash.
#include "tarnwick/commands/completion_table.h"

#include <CLI/CLI.hpp>

namespace {

// The names of an option as typed: -p --player.
std::string optionWords(const CLI::Option& option) {
    std::string words;
    for (const std::string& name : option.get_snames()) {
        words += (words.empty() ? "-" : " -") + name;
    }
    // CLI11 hands the names over without their dashes, so they are put back here. An option with
    // long names alone finds words still empty at this point, so no blank leads.
    for (const std::string& name : option.get_lnames()) {
        words += (words.empty() ? "--" : " --") + name;
    }
    return words;
}

// The words an option takes, as its type name lists them, or FILE; empty for any other.
std::string optionValues(const CLI::Option& option) {
    std::string type = option.get_type_name();
    if (type == "FILE") {
        return type;
    }
    // A type name without a bar, such as CLI11's own TEXT, lists nothing to offer; "csv|json" has
    // its bars turned to blanks below and gives "csv json".
    if (type.find('|') == std::string::npos) {
        return {};
    }
    for (char& character : type) {
        character = character == '|' ? ' ' : character;
    }
    return type;
}

// "    name) echo "words" ;;" for a case of a function, or nothing for no words.
std::string caseLine(std::string_view pattern, const std::string& words) {
    if (words.empty()) {
        return {};
    }
    // The empty pattern stands for tarnwick itself and has to be written as '', since bash takes
    // no empty pattern in a case.
    return "    " + std::string(pattern.empty() ? "''" : pattern) + ") echo \"" + words + "\" ;;\n";
}

std::string joinedWords(const std::string& words, const std::string& more) {
    return words.empty() || more.empty() ? words + more : words + " " + more;
}

// The three functions' cases for one command: its options, those that take a value, and
// their values.
struct CommandCases {
    std::string options;
    std::string valued;
    std::string values;
};

void addCommandCases(CommandCases& cases, const CLI::App& command, std::string_view name) {
    std::string options;
    std::string valued;
    std::string values;
    for (const CLI::Option* option : command.get_options()) {
        // A purely positional argument, such as COURSE, has no dashed name to complete.
        if (!option->nonpositional()) {
            continue;
        }
        const std::string words = optionWords(*option);
        options = joinedWords(options, words);
        // A flag takes no value, so its maximum is zero: it is listed among the options and left
        // out of the other two functions.
        if (option->get_expected_max() > 0) {
            valued = joinedWords(valued, words);
            const std::string offered = optionValues(*option);
            for (const std::string& longName : option->get_lnames()) {
                values += caseLine(std::string(name) + "\\ --" + longName, offered);
            }
            for (const std::string& shortName : option->get_snames()) {
                values += caseLine(std::string(name) + "\\ -" + shortName, offered);
            }
        }
    }
    cases.options += caseLine(name, options);
    cases.valued += caseLine(name, valued);
    cases.values += values;
}

std::string function(std::string_view name, std::string_view subject, const std::string& cases) {
    return std::string(name) + "() {\n    case " + std::string(subject) + " in\n" + cases +
           "    esac\n}\n";
}

}  // namespace

std::string completionTable(const CLI::App& app) {
    CommandCases cases;
    addCommandCases(cases, app, "");
    std::string subcommands;
    // The filter that accepts every command makes CLI11 return all registered subcommands; without
    // a filter it would return just those parsed on this command line.
    for (const CLI::App* command : app.get_subcommands([](const CLI::App*) { return true; })) {
        subcommands = joinedWords(subcommands, command->get_name());
        addCommandCases(cases, *command, command->get_name());
    }
    return "# Made by tarnwick " + std::string(completionTableWord) +
           " from its table of subcommands.\n"
           "_tarnwick_subcommands() {\n    echo \"" +
           subcommands + "\"\n}\n" + function("_tarnwick_options", "$1", cases.options) +
           function("_tarnwick_valued", "$1", cases.valued) +
           function("_tarnwick_values", "\"$1 $2\"", cases.values);
}
