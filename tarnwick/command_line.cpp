// Parsing with CLI11 and the one-line messages for what it refuses.
#include "tarnwick/command_line.h"

#include <CLI/CLI.hpp>
#include <string>
#include <string_view>

#include "platform/standard_output.h"
#include "tarnwick/diagnostics.h"

namespace {

std::vector<CLI::App*> allSubcommands(CLI::App& app) {
    return app.get_subcommands([](CLI::App*) { return true; });
}

std::string subcommandNames(CLI::App& app) {
    std::string names;
    for (const CLI::App* command : allSubcommands(app)) {
        names += names.empty() ? "" : ", ";
        names += command->get_name();
    }
    return names;
}

// The message for the first word of the command line when the parse fails before any
// subcommand: an option tarnwick itself does not have, or a word that names no subcommand.
std::optional<std::string> unknownFirstWord(CLI::App& app, int argc, char** argv) {
    if (argc < 2) {
        return std::nullopt;
    }
    std::string word = argv[1];
    if (word.starts_with("-")) {
        return "unknown option '" + word + "' (see tarnwick --help)";
    }
    for (const CLI::App* command : allSubcommands(app)) {
        if (command->get_name() == word) {
            return std::nullopt;
        }
    }
    return "unknown subcommand '" + word + "'; the subcommands are " + subcommandNames(app) +
           " (see tarnwick --help)";
}

// CLI11's message with a small first letter, as the rest of the line reads; a first word
// in capitals (COURSE) stays as it is.
std::string sentence(std::string_view message) {
    std::string text(message);
    bool capitalsWord = text.size() > 1 && text[1] >= 'A' && text[1] <= 'Z';
    if (!text.empty() && text[0] >= 'A' && text[0] <= 'Z' && !capitalsWord) {
        text[0] = static_cast<char>(text[0] - 'A' + 'a');
    }
    return text;
}

}  // namespace

void addCourseArgument(CLI::App& command, std::string& course) {
    command
        .add_option("COURSE", course,
                    "The course as CARDBOOK names it, maybe with a directory part; its records "
                    "file COURSE.REC is found in any letter case")
        ->required()
        ->type_name("");
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
    try {
        app.parse(argc, argv);
        return std::nullopt;
    } catch (const CLI::CallForHelp&) {
        standardOutputWrite(app.help() + "\n");
    } catch (const CLI::CallForAllHelp&) {
        standardOutputWrite(app.help("", CLI::AppFormatMode::All) + "\n");
    } catch (const CLI::CallForVersion& version) {
        standardOutputWrite(std::string(version.what()) + "\n");
    } catch (const CLI::ParseError& error) {
        std::vector<CLI::App*> chosen = app.get_subcommands();
        if (chosen.empty()) {
            if (std::optional<std::string> message = unknownFirstWord(app, argc, argv)) {
                return refuseCommand(*message);
            }
            return refuseCommand(sentence(error.what()) + " (see tarnwick --help)");
        }
        const std::string& name = chosen.front()->get_name();
        return refuseCommand(name + ": " + sentence(error.what()) + " (see tarnwick " + name +
                             " --help)");
    }
    flushStandardOutput();
    return 0;
}
