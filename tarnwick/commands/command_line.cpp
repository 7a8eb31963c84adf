// Parsing with CLI11, the help, and our one-line messages for what it refuses.
#include "tarnwick/commands/command_line.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "common/word_distance.h"
#include "platform/standard_output.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/completion_table.h"
#include "tarnwick/output/diagnostics.h"

namespace {

// The help's width when standard output is not a terminal, and the least it is given.
constexpr std::size_t pipedHelpWidth = 80;
constexpr std::size_t narrowestHelp = 40;
// Where the descriptions of the options begin.
constexpr std::size_t optionColumn = 24;

constexpr const char* helpCommandName = "help";
// The subcommand that tarnwick help is asked about; empty for tarnwick itself.
std::string helpTopic;

std::vector<CLI::App*> allSubcommands(CLI::App& app) {
    return app.get_subcommands([](CLI::App*) { return true; });
}

CLI::App* subcommandNamed(CLI::App& app, std::string_view name) {
    for (CLI::App* command : allSubcommands(app)) {
        if (command->get_name() == name) {
            return command;
        }
    }
    return nullptr;
}

std::vector<std::string> subcommandNames(CLI::App& app) {
    std::vector<std::string> names;
    for (const CLI::App* command : allSubcommands(app)) {
        names.push_back(command->get_name());
    }
    return names;
}

// The option names of a command as typed: --player, -p.
std::vector<std::string> optionNames(CLI::App& command) {
    std::vector<std::string> names;
    for (const CLI::Option* option : command.get_options()) {
        for (const std::string& name : option->get_lnames()) {
            names.push_back("--" + name);
        }
        for (const std::string& name : option->get_snames()) {
            names.push_back("-" + name);
        }
    }
    return names;
}

std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (const std::string& name : names) {
        text += text.empty() ? "" : ", ";
        text += name;
    }
    return text;
}

std::string_view withoutDashes(std::string_view word) {
    return word.substr(std::min(word.find_first_not_of('-'), word.size()));
}

// A word of the command line as characters, byte for byte: the names it is compared with
// are ASCII.
std::u32string asCharacters(std::string_view word) {
    std::u32string characters;
    for (const char byte : word) {
        characters += static_cast<char32_t>(static_cast<unsigned char>(byte));
    }
    return characters;
}

// "; did you mean NAME?" when one is close, else nothing.
std::string suggestion(std::string_view typed, const std::vector<std::string>& names) {
    std::string meant = closestName(typed, names);
    return meant.empty() ? std::string() : "; did you mean " + meant + "?";
}

std::string seeHelp(const CLI::App* command) {
    return command == nullptr ? " (see tarnwick --help)"
                              : " (see tarnwick " + command->get_name() + " --help)";
}

// The words of the command line after the subcommand's name (all of them without one).
std::vector<std::string> wordsAfter(const CLI::App* command, int argc, char** argv) {
    std::vector<std::string> words;
    bool after = command == nullptr;
    for (int k = 1; k < argc; ++k) {
        if (after) {
            words.emplace_back(argv[k]);
        } else if (command->get_name() == argv[k]) {
            after = true;
        }
    }
    return words;
}

// An option or an argument that the command does not take, the first as typed.
std::string unexpectedWord(CLI::App& app, CLI::App* command, int argc, char** argv) {
    const std::vector<std::string> extras = app.remaining(true);
    for (const std::string& word : wordsAfter(command, argc, argv)) {
        if (std::find(extras.begin(), extras.end(), word) == extras.end()) {
            continue;
        }
        if (word.size() > 1 && word.starts_with('-')) {
            const std::string name = word.substr(0, word.find('='));
            return "unknown option '" + name + "'" +
                   suggestion(name, optionNames(command == nullptr ? app : *command));
        }
        return "unexpected argument '" + word + "'";
    }
    return "unexpected arguments " + joined(extras);
}

// The first argument that the command needs and did not get.
std::string missingArgument(CLI::App& command) {
    for (const CLI::Option* option : command.get_options()) {
        if (option->get_required() && option->count() == 0) {
            return option->get_name(true) + " is missing";
        }
    }
    return "an argument is missing";
}

// An option that wants a value and got none, or a flag given one; CLI11 names the option
// before a colon.
std::string mismatchedOption(CLI::App& command, const CLI::ParseError& error) {
    std::string text = error.what();
    const std::string name = text.substr(0, text.find(':'));
    const CLI::Option* option = command.get_option_no_throw(name);
    if (option == nullptr) {
        return text;
    }
    if (option->get_expected_max() == 0) {
        return name + " takes no value";
    }
    return name + " needs a value: " + option->get_type_name();
}

// Our message for what CLI11 refused, without the subcommand's name and the pointer to
// the help.
std::string refusalText(CLI::App& app, CLI::App* command, const CLI::ParseError& error, int argc,
                        char** argv) {
    if (command == nullptr) {
        if (argc < 2) {
            return "a subcommand is required: " + joined(subcommandNames(app));
        }
        const std::string word = argv[1];
        if (word.starts_with('-')) {
            return "unknown option '" + word + "'" + suggestion(word, optionNames(app));
        }
        if (subcommandNamed(app, word) == nullptr) {
            const std::string meant = closestName(word, subcommandNames(app));
            return "unknown subcommand '" + word + "'" +
                   (meant.empty() ? "; the subcommands are " + joined(subcommandNames(app))
                                  : "; did you mean " + meant + "?");
        }
    }
    CLI::App& where = command == nullptr ? app : *command;
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        return unexpectedWord(app, command, argc, argv);
    }
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        return missingArgument(where);
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr ||
        dynamic_cast<const CLI::ConversionError*>(&error) != nullptr) {
        return mismatchedOption(where, error);
    }
    return error.what();
}

// Options that take one value keep the last one given, so that the parse gets through
// and optionGivenTwice can name a repeated one.
void keepLastValues(CLI::App& app) {
    for (CLI::App* command : allSubcommands(app)) {
        for (CLI::Option* option : command->get_options()) {
            if (option->nonpositional() && option->get_expected_max() > 0 &&
                option->get_multi_option_policy() == CLI::MultiOptionPolicy::Throw) {
                option->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
            }
        }
    }
}

std::string optionGivenTwice(CLI::App& command) {
    for (const CLI::Option* option : command.get_options()) {
        if (option->get_multi_option_policy() == CLI::MultiOptionPolicy::TakeLast &&
            option->count() > 1) {
            return option->get_name() + " is given more than once; give it once";
        }
    }
    return {};
}

// A flag given a value (--yes=no), which CLI11 would read as a yes or a no.
std::string flagGivenValue(CLI::App& command, int argc, char** argv) {
    for (const std::string& word : wordsAfter(&command, argc, argv)) {
        const std::size_t equals = word.find('=');
        if (!word.starts_with("--") || equals == std::string::npos) {
            continue;
        }
        const std::string name = word.substr(0, equals);
        const CLI::Option* option = command.get_option_no_throw(name);
        if (option != nullptr && option->get_expected_max() == 0) {
            return name + " takes no value";
        }
    }
    return {};
}

std::size_t helpWidth() {
    const std::size_t columns = standardOutputColumns();
    return columns == 0 ? pipedHelpWidth : std::max(columns, narrowestHelp);
}

// The help of the command itself (not of a subcommand chosen under it); above is the
// name of the command it belongs to.
int writeHelp(const CLI::App& command, const std::string& above,
              CLI::AppFormatMode mode = CLI::AppFormatMode::Normal) {
    const std::string name = above.empty() ? command.get_name() : above + " " + command.get_name();
    standardOutputWrite(
        fittedHelp(command.get_formatter()->make_help(&command, name, mode), helpWidth()));
    flushStandardOutput();
    return 0;
}

// The help of the subcommand chosen on the command line, or tarnwick's.
int writeChosenHelp(CLI::App& app, CLI::AppFormatMode mode) {
    std::vector<CLI::App*> chosen = app.get_subcommands();
    return chosen.empty() ? writeHelp(app, "", mode)
                          : writeHelp(*chosen.front(), app.get_name(), mode);
}

// tarnwick help [SUBCOMMAND]: the text of --help at that level.
int answerHelpCommand(CLI::App& app) {
    if (helpTopic.empty()) {
        return writeHelp(app, "");
    }
    const std::string& name = helpTopic;
    CLI::App* command = subcommandNamed(app, name);
    if (command == nullptr) {
        const std::string meant = closestName(name, subcommandNames(app));
        return refuseCommand(std::string(helpCommandName) + ": unknown subcommand '" + name + "'" +
                             (meant.empty()
                                  ? "; the subcommands are " + joined(subcommandNames(app))
                                  : "; did you mean " + meant + "?") +
                             seeHelp(nullptr));
    }
    return writeHelp(*command, app.get_name());
}

// One line of the help wrapped to width, its further lines indented by hang.
void appendWrapped(std::string& out, std::string_view line, std::size_t width) {
    const std::size_t lead = std::min(line.find_first_not_of(' '), line.size());
    std::size_t start = lead;
    // An option's description starts after a gap of two blanks or more.
    if (lead > 0) {
        const std::size_t gap = line.find("  ", lead);
        if (gap != std::string_view::npos) {
            start = std::min(line.find_first_not_of(' ', gap), line.size());
        }
    }
    std::size_t hang = start;
    std::string current(line.substr(0, start));
    if (start + narrowestHelp / 2 > width) {
        // A name too wide to leave room beside it: its description goes below.
        hang = lead + 4;
        out += current.substr(0, current.find_last_not_of(' ') + 1);
        out += '\n';
        current.assign(hang, ' ');
    }
    bool lineHasWord = false;
    std::string_view rest = line.substr(start);
    while (!rest.empty()) {
        const std::size_t end = std::min(rest.find(' '), rest.size());
        const std::string_view word = rest.substr(0, end);
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (word.empty()) {
            continue;
        }
        if (lineHasWord && current.size() + 1 + word.size() > width) {
            out += current;
            out += '\n';
            current.assign(hang, ' ');
            lineHasWord = false;
        }
        if (lineHasWord) {
            current += ' ';
        }
        current += word;
        lineHasWord = true;
    }
    out += current;
    out += '\n';
}

}  // namespace

void addExamples(CLI::App& command, const Examples& examples) {
    std::string text = command.get_footer();
    text += text.empty() ? "Examples:" : "\n\nExamples:";
    for (const Example& example : examples) {
        if (example.command == nullptr) {
            break;
        }
        text += "\n  ";
        text += example.command;
        text += "\n      ";
        text += example.purpose;
    }
    command.footer(text);
}

void addCourseArgument(CLI::App& command, std::string& course) {
    command
        .add_option("COURSE", course,
                    "The course as CARDBOOK names it, maybe with a directory part, or its "
                    "records file COURSE.REC, which is found in any letter case")
        ->required()
        ->transform([](const std::string& typed) { return courseOfTypedName(typed); })
        ->type_name("");
}

void addQuietFlag(CLI::App& command, bool& quiet) {
    command.add_flag("-q,--quiet", quiet,
                     "No messages on standard error, only errors: data and the exit code alone");
}

void addHelpCommand(CLI::App& app) {
    CLI::App* help = app.add_subcommand(helpCommandName, "Show this help, or a subcommand's");
    help->add_option("SUBCOMMAND", helpTopic, "The subcommand whose help to show")->type_name("");
    addExamples(*help, {{{"tarnwick help", "the subcommands, each with what it does"},
                         {"tarnwick help export",
                          "the options of export and its examples, as tarnwick export --help "
                          "shows them"}}});
}

std::optional<int> parseCommandLine(CLI::App& app, int argc, char** argv) {
    app.get_formatter()->column_width(optionColumn);
    app.get_formatter()->label("REQUIRED", "");
    keepLastValues(app);
    if (argc == 2 && argv[1] == completionTableWord) {
        standardOutputWrite(completionTable(app));
        flushStandardOutput();
        return 0;
    }
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        return writeChosenHelp(app, CLI::AppFormatMode::Normal);
    } catch (const CLI::CallForAllHelp&) {
        return writeChosenHelp(app, CLI::AppFormatMode::All);
    } catch (const CLI::CallForVersion& version) {
        standardOutputWrite(std::string(version.what()) + "\n");
        flushStandardOutput();
        return 0;
    } catch (const CLI::ParseError& error) {
        std::vector<CLI::App*> chosen = app.get_subcommands();
        CLI::App* command = chosen.empty() ? nullptr : chosen.front();
        const std::string where = command == nullptr ? "" : command->get_name() + ": ";
        return refuseCommand(where + refusalText(app, command, error, argc, argv) +
                             seeHelp(command));
    }
    CLI::App* command = app.get_subcommands().front();
    if (command->get_name() == helpCommandName) {
        return answerHelpCommand(app);
    }
    std::string problem = optionGivenTwice(*command);
    if (problem.empty()) {
        problem = flagGivenValue(*command, argc, argv);
    }
    if (!problem.empty()) {
        return refuseCommand(command->get_name() + ": " + problem + seeHelp(command));
    }
    return std::nullopt;
}

std::string fittedHelp(std::string_view help, std::size_t width) {
    std::string out;
    while (!help.empty()) {
        const std::size_t end = std::min(help.find('\n'), help.size());
        std::string_view line = help.substr(0, end);
        help.remove_prefix(std::min(end + 1, help.size()));
        while (line.ends_with(' ')) {
            line.remove_suffix(1);
        }
        if (line.size() <= width) {
            out += line;
            out += '\n';
        } else {
            appendWrapped(out, line, width);
        }
    }
    return out;
}

std::string closestName(std::string_view typed, const std::vector<std::string>& names) {
    const std::u32string word = asCharacters(withoutDashes(typed));
    std::string best;
    std::size_t bestFit = beginningFit + 1;
    std::size_t beginnings = 0;
    for (const std::string& name : names) {
        const std::optional<std::size_t> fit = wordFit(word, asCharacters(withoutDashes(name)));
        if (!fit) {
            continue;
        }
        beginnings += *fit == beginningFit ? 1 : 0;
        if (*fit < bestFit) {
            best = name;
            bestFit = *fit;
        }
    }
    // A beginning that several names share means none of them.
    return bestFit == beginningFit && beginnings > 1 ? std::string() : best;
}
