// tarnwick SUBCOMMAND COURSE [options]: looks after CARDBOOK's records archive of a
// course: lists, checks, repairs, corrects, exports and charts it, and sums up its
// players. Data goes to standard output, messages to standard error; each subcommand
// returns its exit code.
#include <CLI/CLI.hpp>

#include "platform/program_stop.h"
#include "tarnwick/chart_command.h"
#include "tarnwick/check_command.h"
#include "tarnwick/command_line.h"
#include "tarnwick/export_command.h"
#include "tarnwick/list_command.h"
#include "tarnwick/players_command.h"
#include "tarnwick/remove_command.h"
#include "tarnwick/repair_command.h"

// CLI11 throws while it parses, and parseCommandLine catches that; an exhausted heap stops
// the program through the new-handler rather than throwing.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    startProgram("tarnwick");
    CLI::App app("Looks after CARDBOOK's records archive of a course.", "tarnwick");
    app.set_version_flag("--version", "tarnwick " TARNWICK_VERSION);
    app.require_subcommand(1);
    app.footer(
        "Run 'tarnwick SUBCOMMAND --help' for a subcommand's options; man tarnwick for "
        "the exit codes.");

    ListOptions list;
    CLI::App* listCommand = addListCommand(app, list);
    CheckOptions check;
    CLI::App* checkCommand = addCheckCommand(app, check);
    RepairOptions repair;
    CLI::App* repairCommand = addRepairCommand(app, repair);
    RemoveOptions remove;
    CLI::App* removeCommand = addRemoveCommand(app, remove);
    ExportOptions exportOptions;
    CLI::App* exportCommand = addExportCommand(app, exportOptions);
    ChartOptions chart;
    CLI::App* chartCommand = addChartCommand(app, chart);
    PlayersOptions players;
    CLI::App* playersCommand = addPlayersCommand(app, players);

    if (std::optional<int> ended = parseCommandLine(app, argc, argv)) {
        return *ended;
    }
    if (listCommand->parsed()) {
        return runListCommand(list);
    }
    if (checkCommand->parsed()) {
        return runCheckCommand(check);
    }
    if (repairCommand->parsed()) {
        return runRepairCommand(repair);
    }
    if (removeCommand->parsed()) {
        return runRemoveCommand(remove);
    }
    if (exportCommand->parsed()) {
        return runExportCommand(exportOptions);
    }
    if (chartCommand->parsed()) {
        return runChartCommand(chart);
    }
    if (playersCommand->parsed()) {
        return runPlayersCommand(players);
    }
    return 0;
}
