// tarnwick SUBCOMMAND COURSE [options]: looks after CARDBOOK's records archive of a
// course (lists, checks, repairs and corrects it, renames a player, merges, restores and
// lists its backups), answers a golfer's questions of it, and exports and charts it. Data
// goes to standard output, messages to standard error; each subcommand returns its exit
// code.
#include <CLI/CLI.hpp>

#include "platform/program_stop.h"
#include "platform/standard_output.h"
#include "tarnwick/commands/backups_command.h"
#include "tarnwick/commands/card_command.h"
#include "tarnwick/commands/chart_command.h"
#include "tarnwick/commands/check_command.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/commands/export_command.h"
#include "tarnwick/commands/holes_command.h"
#include "tarnwick/commands/list_command.h"
#include "tarnwick/commands/merge_command.h"
#include "tarnwick/commands/players_command.h"
#include "tarnwick/commands/remove_command.h"
#include "tarnwick/commands/rename_command.h"
#include "tarnwick/commands/repair_command.h"
#include "tarnwick/commands/restore_command.h"
#include "tarnwick/commands/trend_command.h"
#include "tarnwick/commands/versus_command.h"
#include "tarnwick/output/diagnostics.h"

namespace {

// Every subcommand's options, which the parse fills.
struct SubcommandOptions {
    // Each subcommand has a member of its own, so an option that several of them take, such as
    // --since, is stored separately for each. The members of subcommands that the user does not
    // call exist all the same and keep their initial values.
    ListOptions list;
    CheckOptions check;
    RepairOptions repair;
    RemoveOptions remove;
    RenameOptions rename;
    MergeOptions merge;
    RestoreOptions restore;
    BackupsOptions backups;
    // Not named after its subcommand like the others, because export is a C++ keyword.
    ExportOptions exportRounds;
    ChartOptions chart;
    PlayersOptions players;
    TrendOptions trend;
    HolesOptions holes;
    VersusOptions versus;
    CardOptions card;
    // One flag for the whole program: the loop in main hands this same bool to every subcommand,
    // so main can read it without knowing which one was called.
    bool quiet = false;
};

// A subcommand: its name, what it does in a line, the examples its help ends with, how it
// adds its options, how it runs.
struct Subcommand {
    // The word the user types. It has to differ from every other entry's name, and main also
    // passes it to setSubcommandName before the run.
    const char* name;
    const char* summary;
    // Two or three pairs of a command line and its purpose. Both counts fit the one type (list
    // gives three, check two), so a missing example is no type error; everySubcommandHasExamples
    // looks for it instead.
    Examples examples;
    // A plain function pointer. The table's lambdas capture nothing and so convert to it, which
    // lets the whole table be constexpr. It gets all the options, and the entry picks its own
    // member.
    void (*add)(CLI::App& command, SubcommandOptions& options);
    // Called after the parse, with the same SubcommandOptions that add was given. The result
    // becomes the exit code of the program.
    int (*run)(const SubcommandOptions& options);
};

// The subcommands, in the order of the help.
constexpr Subcommand subcommands[] = {
    {"list",
     "List the stored rounds, or the best or worst, as text, CSV or JSON",
     {{{"tarnwick list BRAMBLE --player ben --last 3", "BEN's last three rounds"},
       {"tarnwick list BRAMBLE --since 1993-07-01 --ids",
        "the rounds added from 1 July 1993 on, with the ids that remove takes"},
       {"tarnwick list BRAMBLE -p alice --best 5", "ALICE's five best rounds, the best first"}}},
     [](CLI::App& command, SubcommandOptions& options) { addListOptions(command, options.list); },
     [](const SubcommandOptions& options) { return runListCommand(options.list); }},
    {"check",
     "Name everything in the archive that CARDBOOK would not write",
     {{{"tarnwick check BRAMBLE", "every fault of the archive, a line each, and a count"},
       {"tarnwick check golf/MEADOW >/dev/null || echo faults",
        "the exit status alone: 0 for a sound archive, 210 for one with faults"}}},
     [](CLI::App& command, SubcommandOptions& options) { addCheckOptions(command, options.check); },
     [](const SubcommandOptions& options) { return runCheckCommand(options.check); }},
    {"repair",
     "Cut off an incomplete last record, keeping a backup",
     {{{"tarnwick repair BRAMBLE",
        "cut off the incomplete last record that a crash left, keeping BRAMBLE.REC.bak"},
       {"tarnwick repair golf/MEADOW -q",
        "the same without messages; the exit status says whether faults remain"}}},
     [](CLI::App& command, SubcommandOptions& options) {
         // The member bound here has to be the one that the run function below reads, or the
         // parsed words would never reach the command. The same pairing holds in every entry.
         addRepairOptions(command, options.repair);
     },
     [](const SubcommandOptions& options) { return runRepairCommand(options.repair); }},
    {"remove",
     "Remove rounds by their numbers or ids, keeping a backup",
     {{{"tarnwick remove BRAMBLE 318-319", "rounds 318 and 319, after asking"},
       {"tarnwick remove BRAMBLE 19930727hrfvr --yes",
        "the round of that id (see list --ids), without asking"}}},
     [](CLI::App& command, SubcommandOptions& options) {
         addRemoveOptions(command, options.remove);
     },
     [](const SubcommandOptions& options) { return runRemoveCommand(options.remove); }},
    {"rename",
     "Give a player's rounds another name, keeping a backup",
     {{{"tarnwick rename BRAMBLE ALCIE ALICE",
        "the rounds stored as ALCIE named ALICE, after asking"},
       {"tarnwick rename BRAMBLE alice ALICE --match --yes",
        "every stored spelling of alice (Alice, ALICE, ...) made ALICE, without asking"},
       {"tarnwick rename golf/MEADOW BEN BENJAMIN --ids > moved-ids.txt",
        "BEN's rounds named BENJAMIN, each old id and its new one into moved-ids.txt"}}},
     [](CLI::App& command, SubcommandOptions& options) {
         addRenameOptions(command, options.rename);
     },
     [](const SubcommandOptions& options) { return runRenameCommand(options.rename); }},
    {"merge",
     "Add the rounds of another records file of the course, keeping a backup",
     {{{"tarnwick merge BRAMBLE laptop/BRAMBLE.REC --dry-run",
        "the rounds that the laptop's archive would add, changing nothing"},
       {"tarnwick merge BRAMBLE /mnt/usb/golf/BRAMBLE",
        "the rounds of the course's archive on a USB stick added, after asking"},
       {"tarnwick merge golf/MEADOW old/MEADOW.REC --yes --quiet",
        "the same from an old copy, without asking and without messages"}}},
     [](CLI::App& command, SubcommandOptions& options) { addMergeOptions(command, options.merge); },
     [](const SubcommandOptions& options) { return runMergeCommand(options.merge); }},
    {"restore",
     "Write an archive from its JSON export, or put a backup back",
     {{{"tarnwick restore BRAMBLE bramble.json",
        "BRAMBLE.REC, which is gone, written again from its JSON export"},
       {"tarnwick restore BRAMBLE bramble.json -o old/BRAMBLE.REC",
        "the export's archive written to a new file, old/BRAMBLE.REC"},
       {"tarnwick restore BRAMBLE --backup BRAMBLE.REC.bak.2",
        "backup 2 put back in the archive's place, after asking"}}},
     [](CLI::App& command, SubcommandOptions& options) {
         addRestoreOptions(command, options.restore);
     },
     [](const SubcommandOptions& options) { return runRestoreCommand(options.restore); }},
    {"backups",
     "List the archive's backups and how the archive differs from each",
     {{{"tarnwick backups BRAMBLE",
        "the backups, newest first, with the rounds added and removed since each"},
       {"tarnwick backups golf/MEADOW | head -3", "the newest two backups under the heading"}}},
     [](CLI::App& command, SubcommandOptions& options) {
         addBackupsOptions(command, options.backups);
     },
     [](const SubcommandOptions& options) { return runBackupsCommand(options.backups); }},
    {"export",
     "Write the rounds as CSV, JSON or an SQLite database",
     {{{"tarnwick export BRAMBLE -o bramble.csv", "every round as CSV, into bramble.csv"},
       {"tarnwick export BRAMBLE --format json -p alice | jq '.rounds | length'",
        "ALICE's rounds as JSON, counted by jq"},
       {"tarnwick export BRAMBLE --format sqlite -o bramble.db",
        "an SQLite database of the rounds and their holes"}}},
     [](CLI::App& command, SubcommandOptions& options) {
         addExportOptions(command, options.exportRounds);
     },
     [](const SubcommandOptions& options) { return runExportCommand(options.exportRounds); }},
    {"chart",
     "Draw the rounds as charts in one page a browser opens",
     {{{"tarnwick chart BRAMBLE", "the page BRAMBLE.html beside the archive"},
       {"tarnwick chart BRAMBLE -p alice -p ben --since 1993-01-01 -o duel.html",
        "ALICE and BEN from 1993 on, into duel.html"}}},
     [](CLI::App& command, SubcommandOptions& options) { addChartOptions(command, options.chart); },
     [](const SubcommandOptions& options) { return runChartCommand(options.chart); }},
    {"players",
     "Each player's rounds, average, best and worst, and index against par, as text, CSV or "
     "JSON",
     {{{"tarnwick players BRAMBLE", "every player's figures, most rounds first"},
       {"tarnwick players BRAMBLE -p ben --since 1993-01-01 --format json",
        "BEN's figures of the rounds from 1993 on, as JSON"}}},
     [](CLI::App& command, SubcommandOptions& options) {
         addPlayersOptions(command, options.players);
     },
     [](const SubcommandOptions& options) { return runPlayersCommand(options.players); }},
    {"trend",
     "Each player's rounds, average, best and index by year or month, as text, CSV or JSON",
     {{{"tarnwick trend BRAMBLE -p alice", "ALICE's years, and whether each was better"},
       {"tarnwick trend BRAMBLE -p ben --by month --since 1993", "BEN's months from 1993 on"},
       {"tarnwick trend BRAMBLE --format csv > trend.csv", "every player's years as CSV"}}},
     [](CLI::App& command, SubcommandOptions& options) { addTrendOptions(command, options.trend); },
     [](const SubcommandOptions& options) { return runTrendCommand(options.trend); }},
    {"holes",
     "Each hole's average, score classes and difficulty, as text, CSV or JSON",
     {{{"tarnwick holes BRAMBLE -p alice", "ALICE's holes, her three hardest marked"},
       {"tarnwick holes BRAMBLE --since 1993", "every player's holes in the rounds from 1993 on"},
       {"tarnwick holes BRAMBLE --format csv > holes.csv", "the same figures as CSV"}}},
     [](CLI::App& command, SubcommandOptions& options) { addHolesOptions(command, options.holes); },
     [](const SubcommandOptions& options) { return runHolesCommand(options.holes); }},
    {"versus",
     "Head to head of each pair of players, gross and net, as text, CSV or JSON",
     {{{"tarnwick versus BRAMBLE", "each pair of the chart's six players"},
       {"tarnwick versus BRAMBLE -p alice -p ben", "who wins when ALICE and BEN play together"},
       {"tarnwick versus BRAMBLE -p alice -p ben --since 1993 --format json",
        "the same for the rounds from 1993 on, as JSON"}}},
     [](CLI::App& command, SubcommandOptions& options) {
         addVersusOptions(command, options.versus);
     },
     [](const SubcommandOptions& options) { return runVersusCommand(options.versus); }},
    {"card",
     "One round hole by hole with the player's averages, as text, CSV or JSON",
     {{{"tarnwick card BRAMBLE 196", "round 196 as a score card"},
       {"tarnwick card BRAMBLE 19920717cjcsc --last 20",
        "the round of that id, beside the player's averages of the last twenty rounds"},
       {"tarnwick card BRAMBLE 196 --format json", "the same as JSON"}}},
     [](CLI::App& command, SubcommandOptions& options) { addCardOptions(command, options.card); },
     [](const SubcommandOptions& options) { return runCardCommand(options.card); }},
};

// Every subcommand's help ends with its examples.
constexpr bool everySubcommandHasExamples() {
    // Runs while compiling, which works because the table and the function are both constexpr.
    for (const Subcommand& subcommand : subcommands) {
        if (!examplesAreComplete(subcommand.examples)) {
            // One incomplete entry decides the result, and the entries after it are not looked at.
            return false;
        }
    }
    return true;
}
// Stops the build when an entry is added without its examples, so the help needs no check at run
// time.
static_assert(everySubcommandHasExamples(),
              "each subcommand gives two or three examples, each with its purpose");

}  // namespace

// CLI11 throws while it parses, and parseCommandLine catches that; an exhausted heap stops
// the program through the new-handler rather than throwing.
int main(int argc, char** argv) {  // NOLINT(bugprone-exception-escape)
    // The process-wide setup comes before the parser is built, since building it already allocates
    // memory and parsing may already print a help text.
    startProgram("tarnwick");
    // Output is often piped into a reader that stops early, as in the example "tarnwick backups
    // golf/MEADOW | head -3". This too comes before the parse, whose help text can be piped the
    // same way.
    endQuietlyWhenTheReaderCloses();
    // The name is given outright because CLI11 otherwise takes it from argv[0], and the usage line
    // would then vary with the path the program was started by.
    CLI::App app("Looks after CARDBOOK's records archive of a course.", "tarnwick");
    // The two literals are joined by the compiler, so TARNWICK_VERSION must be defined as a quoted
    // string and not as a bare number.
    app.set_version_flag("--version", "tarnwick " TARNWICK_VERSION);
    // Exactly one: a bare "tarnwick" is a parse error, and the loop at the end never has two
    // parsed commands to choose between.
    app.require_subcommand(1);
    // CLI11 copies the footer into subcommands created after this call, so each one begins with
    // this text until it is given a footer of its own.
    app.footer(
        "Run 'tarnwick help SUBCOMMAND' or 'tarnwick SUBCOMMAND --help' for a subcommand's "
        "options, and man tarnwick for how names match and for the exit codes.");

    // CLI11 keeps references to the variables its options are bound to and writes them during the
    // parse. This object therefore has to stay in place, neither moved nor replaced by a copy,
    // from the first add to the end of the run.
    SubcommandOptions options;
    // Runs parallel to the table: commands[k] is the parser of subcommands[k]. The pointers are
    // not owned here; app owns the subcommands and outlives this vector.
    std::vector<CLI::App*> commands;
    for (const Subcommand& subcommand : subcommands) {
        // CLI11 throws when a name is added twice, and this call lies outside parseCommandLine,
        // which is the one that catches. The names in the table must therefore differ.
        CLI::App* command = app.add_subcommand(subcommand.name, subcommand.summary);
        subcommand.add(*command, options);
        addExamples(*command, subcommand.examples);
        addQuietFlag(*command, options.quiet);
        // Exactly one push for each table entry, with none skipped, keeps the indexes of the two
        // sequences equal.
        commands.push_back(command);
    }
    // Added outside the loop and not stored in commands, since help has no table entry; storing it
    // would leave an index without a counterpart in the table.
    addHelpCommand(app);

    // The test asks whether there is a value, not what it is: an exit code of 0 also ends the
    // program here, as a finished help request needs. An empty optional means that a subcommand is
    // to run.
    if (std::optional<int> ended = parseCommandLine(app, argc, argv)) {
        return *ended;
    }
    // Has to follow the parse, before which quiet is still false, and precede the run, whose
    // messages it governs. A parse that fails has returned before this line.
    setQuietMessages(options.quiet);
    // Counts by index because k selects from both commands and the table. For "tarnwick check
    // BRAMBLE", k = 0 (list) is not parsed and k = 1 (check) is, so runCheckCommand gets
    // options.check.
    for (std::size_t k = 0; k < commands.size(); ++k) {
        if (commands[k]->parsed()) {
            // Set before the run so that the name is known during all of it. The pointer is to a
            // literal in the table and stays valid until the program ends.
            setSubcommandName(subcommands[k].name);
            // Returned unchanged, so a status such as the 210 that check's help gives for an
            // archive with faults reaches the shell.
            return subcommands[k].run(options);
        }
    }
    // Reached when none of the table's entries was parsed, which leaves nothing to run.
    return 0;
}
