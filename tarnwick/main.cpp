// tarnwick SUBCOMMAND COURSE [options]: looks after CARDBOOK's records archive of a
// course: lists, checks, repairs, corrects, exports and charts it, and sums up its
// players. Data goes to standard output, messages to standard error; each subcommand
// returns its exit code.
#include <CLI/CLI.hpp>

#include "platform/program_stop.h"
#include "platform/standard_output.h"
#include "tarnwick/commands/backups_command.h"
#include "tarnwick/commands/chart_command.h"
#include "tarnwick/commands/check_command.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/commands/export_command.h"
#include "tarnwick/commands/list_command.h"
#include "tarnwick/commands/merge_command.h"
#include "tarnwick/commands/players_command.h"
#include "tarnwick/commands/remove_command.h"
#include "tarnwick/commands/rename_command.h"
#include "tarnwick/commands/repair_command.h"
#include "tarnwick/commands/restore_command.h"
#include "tarnwick/output/diagnostics.h"

namespace {

// Every subcommand's options, which the parse fills.
struct SubcommandOptions {
    ListOptions list;
    CheckOptions check;
    RepairOptions repair;
    RemoveOptions remove;
    ExportOptions exportRounds;
    ChartOptions chart;
    PlayersOptions players;
    RenameOptions rename;
    MergeOptions merge;
    RestoreOptions restore;
    BackupsOptions backups;
    bool quiet = false;
};

// A subcommand: its name, what it does in a line, how it adds its options, how it runs.
struct Subcommand {
    const char* name;
    const char* summary;
    void (*add)(CLI::App& command, SubcommandOptions& options);
    int (*run)(const SubcommandOptions& options);
};

// The subcommands, in the order of the help.
constexpr Subcommand subcommands[] = {
    {"list", "List the stored rounds",
     [](CLI::App& command, SubcommandOptions& options) { addListOptions(command, options.list); },
     [](const SubcommandOptions& options) { return runListCommand(options.list); }},
    {"check", "Name everything in the archive that CARDBOOK would not write",
     [](CLI::App& command, SubcommandOptions& options) { addCheckOptions(command, options.check); },
     [](const SubcommandOptions& options) { return runCheckCommand(options.check); }},
    {"repair", "Cut off an incomplete last record, keeping a backup",
     [](CLI::App& command, SubcommandOptions& options) {
         addRepairOptions(command, options.repair);
     },
     [](const SubcommandOptions& options) { return runRepairCommand(options.repair); }},
    {"remove", "Remove rounds by their numbers or ids, keeping a backup",
     [](CLI::App& command, SubcommandOptions& options) {
         addRemoveOptions(command, options.remove);
     },
     [](const SubcommandOptions& options) { return runRemoveCommand(options.remove); }},
    {"export", "Write the rounds as CSV or JSON",
     [](CLI::App& command, SubcommandOptions& options) {
         addExportOptions(command, options.exportRounds);
     },
     [](const SubcommandOptions& options) { return runExportCommand(options.exportRounds); }},
    {"chart", "Draw the rounds as charts in one page a browser opens",
     [](CLI::App& command, SubcommandOptions& options) { addChartOptions(command, options.chart); },
     [](const SubcommandOptions& options) { return runChartCommand(options.chart); }},
    {"players", "Each player's rounds, average, best and worst, and index against par",
     [](CLI::App& command, SubcommandOptions& options) {
         addPlayersOptions(command, options.players);
     },
     [](const SubcommandOptions& options) { return runPlayersCommand(options.players); }},
    {"rename", "Give a player's rounds another name, keeping a backup",
     [](CLI::App& command, SubcommandOptions& options) {
         addRenameOptions(command, options.rename);
     },
     [](const SubcommandOptions& options) { return runRenameCommand(options.rename); }},
    {"merge", "Add the rounds of another records file of the course, keeping a backup",
     [](CLI::App& command, SubcommandOptions& options) { addMergeOptions(command, options.merge); },
     [](const SubcommandOptions& options) { return runMergeCommand(options.merge); }},
    {"restore", "Write an archive from its JSON export, or put a backup back",
     [](CLI::App& command, SubcommandOptions& options) {
         addRestoreOptions(command, options.restore);
     },
     [](const SubcommandOptions& options) { return runRestoreCommand(options.restore); }},
    {"backups", "List the archive's backups and how the archive differs from each",
     [](CLI::App& command, SubcommandOptions& options) {
         addBackupsOptions(command, options.backups);
     },
     [](const SubcommandOptions& options) { return runBackupsCommand(options.backups); }},
};

}  // namespace

// CLI11 throws while it parses, and parseCommandLine catches that; an exhausted heap stops
// the program through the new-handler rather than throwing.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    startProgram("tarnwick");
    endQuietlyWhenTheReaderCloses();
    CLI::App app("Looks after CARDBOOK's records archive of a course.", "tarnwick");
    app.set_version_flag("--version", "tarnwick " TARNWICK_VERSION);
    app.require_subcommand(1);
    app.footer(
        "Run 'tarnwick help SUBCOMMAND' or 'tarnwick SUBCOMMAND --help' for a subcommand's "
        "options, and man tarnwick for how names match and for the exit codes.");

    SubcommandOptions options;
    std::vector<CLI::App*> commands;
    for (const Subcommand& subcommand : subcommands) {
        CLI::App* command = app.add_subcommand(subcommand.name, subcommand.summary);
        subcommand.add(*command, options);
        addQuietFlag(*command, options.quiet);
        commands.push_back(command);
    }
    addHelpCommand(app);

    if (std::optional<int> ended = parseCommandLine(app, argc, argv)) {
        return *ended;
    }
    setQuietMessages(options.quiet);
    for (std::size_t k = 0; k < commands.size(); ++k) {
        if (commands[k]->parsed()) {
            return subcommands[k].run(options);
        }
    }
    return 0;
}
