// What the end-to-end tests of tarnwick share: running the real program with plain pipes
// in a scratch directory, and the small course they mostly run it on.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/csv_reader.h"
#include "tests/support/game_files.h"
#include "tests/support/hill_course.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/text_lines.h"

inline CommandRun runTarnwick(const std::vector<std::string>& arguments, const ScratchDir& dir,
                              const std::string& input = "") {
    return runCommand(programPath("tarnwick"), arguments, dir.path.string(), input);
}

// The archive minus its last bytes, as a crash in the middle of an append leaves it.
inline Bytes cutShort(Bytes bytes, std::size_t missing) {
    bytes.resize(bytes.size() - missing);
    return bytes;
}

// The archive's bytes without the records of the numbered rounds (1 for the first).
inline Bytes withoutRounds(const Bytes& archive, const std::vector<std::size_t>& numbers) {
    Bytes kept(archive.begin(), archive.begin() + 40);
    for (std::size_t number = 1; 40 + 37 * number <= archive.size(); ++number) {
        if (std::find(numbers.begin(), numbers.end(), number) == numbers.end()) {
            auto start = archive.begin() + static_cast<long>(40 + 37 * (number - 1));
            kept.insert(kept.end(), start, start + 37);
        }
    }
    return kept;
}

// The entries of a section of a help text ("Subcommands:", "Options:"), up to the blank
// line after it: the names each entry begins with, such as "list", or "-p" and "--player"
// for "  -p,--player NAME  ...". The lines that go on with a description are passed by.
inline std::vector<std::string> helpEntries(const std::string& help, const std::string& title) {
    std::vector<std::string> names;
    bool inSection = false;
    for (const std::string& line : textLines(help)) {
        if (line == title) {
            inSection = true;
        } else if (inSection && line.empty()) {
            break;
        } else if (inSection && line.starts_with("  ") && line[2] != ' ') {
            std::string entry = line.substr(2, line.find(' ', 2) - 2);
            for (std::size_t start = 0; start <= entry.size();) {
                const std::size_t comma = std::min(entry.find(',', start), entry.size());
                names.push_back(entry.substr(start, comma - start));
                start = comma + 1;
            }
        }
    }
    return names;
}

// The subcommands of tarnwick's one table, as tarnwick --help lists them, in their order;
// help, which is not one of the table's, left out.
inline const std::vector<std::string>& tarnwickSubcommands() {
    static const std::vector<std::string> subcommands = [] {
        CommandRun run = runCommand(programPath("tarnwick"), {"--help"}, "/");
        std::vector<std::string> names = helpEntries(run.standardOutput, "Subcommands:");
        std::erase(names, "help");
        return names;
    }();
    return subcommands;
}

// The options of a subcommand, as its --help lists them.
inline std::vector<std::string> subcommandOptions(const std::string& subcommand) {
    CommandRun run = runCommand(programPath("tarnwick"), {subcommand, "--help"}, "/");
    return helpEntries(run.standardOutput, "Options:");
}

// The subcommands that choose rounds with the common options (-p, --since, --until,
// --last): those of the table whose help lists --player.
inline const std::vector<std::string>& subcommandsChoosingRounds() {
    static const std::vector<std::string> subcommands = [] {
        std::vector<std::string> choosing;
        for (const std::string& subcommand : tarnwickSubcommands()) {
            const std::vector<std::string> options = subcommandOptions(subcommand);
            if (std::find(options.begin(), options.end(), "--player") != options.end()) {
                choosing.push_back(subcommand);
            }
        }
        return choosing;
    }();
    return subcommands;
}

// What a subcommand that chooses rounds chose: its exit status, the numbers of the rounds
// for a subcommand that shows them (list, export), how many there were, and what it wrote
// on standard output and said on standard error.
inline bool showsRoundNumbers(const std::string& subcommand) {
    return subcommand == "list" || subcommand == "export";
}
struct ChosenRounds {
    int exitStatus = -1;
    std::vector<std::size_t> numbers;
    std::size_t count = 0;
    std::string data;
    std::string said;
};

// Runs "tarnwick SUBCOMMAND HILL OPTIONS" (the chart into page.html, players as CSV) and
// reads back the rounds it chose. A subcommand of the table that takes -p and that this
// does not know how to read fails the test that asks: each one is to be tested here.
inline ChosenRounds roundsChosenBy(const std::string& subcommand,
                                   const std::vector<std::string>& options, const ScratchDir& dir) {
    std::vector<std::string> arguments = {subcommand, "HILL"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    if (subcommand == "chart") {
        arguments.insert(arguments.end(), {"-o", "page.html"});
    } else if (subcommand == "players") {
        arguments.insert(arguments.end(), {"--format", "csv"});
    }
    CommandRun run = runTarnwick(arguments, dir);
    ChosenRounds chosen;
    chosen.exitStatus = run.exitStatus;
    chosen.data = run.standardOutput;
    chosen.said = run.standardError;
    if (run.exitStatus != 0) {
        return chosen;
    }
    if (subcommand == "list") {
        std::vector<std::string> lines = textLines(run.standardOutput);
        for (std::size_t k = 1; k < lines.size(); ++k) {
            chosen.numbers.push_back(std::stoul(lines[k]));
        }
    } else if (subcommand == "export" || subcommand == "players") {
        // The export's round numbers, or the rounds of every player's entry.
        const bool exported = subcommand == "export";
        std::vector<CsvRecord> records = readCsv(run.standardOutput);
        const CsvRecord& names = records.at(0);
        const auto column = static_cast<std::size_t>(
            std::find(names.begin(), names.end(), exported ? "number" : "rounds") - names.begin());
        for (std::size_t k = 1; k < records.size(); ++k) {
            const std::size_t value = std::stoul(records[k].at(column));
            if (exported) {
                chosen.numbers.push_back(value);
            } else {
                chosen.count += value;
            }
        }
        if (!exported) {
            return chosen;
        }
    } else if (subcommand == "chart") {
        // "Wrote page.html: the charts of N rounds of M players.", or no page.
        const std::string said = run.standardError + run.standardOutput;
        const std::size_t count = said.find("charts of ");
        chosen.count = count == std::string::npos ? 0 : std::stoul(said.substr(count + 10));
        return chosen;
    } else {
        ADD_FAILURE() << "no way to read the rounds that " << subcommand
                      << " chooses; add one to roundsChosenBy";
    }
    chosen.count = chosen.numbers.size();
    return chosen;
}
