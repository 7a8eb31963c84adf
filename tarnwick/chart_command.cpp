// The chart subcommand: reads the archive under the shared lock of course_archive.h (twice
// or more when no player is named), gathers the figures, and writes the page.
#include "tarnwick/chart_command.h"

#include <CLI/CLI.hpp>

#include "cardbook/files/records_file.h"
#include "common/letter_case.h"
#include "platform/standard_output.h"
#include "tarnwick/chart/chart_figures.h"
#include "tarnwick/chart/chart_page.h"
#include "tarnwick/chart/page_text.h"
#include "tarnwick/command_line.h"
#include "tarnwick/course_archive.h"
#include "tarnwick/diagnostics.h"
#include "tarnwick/output_file.h"

namespace {

// Every round of the archive into the figures, in the order of the file.
void addEveryRound(CourseArchive& archive, ChartFigures& figures) {
    // A pass leaves the file position after the last round, so each pass has to seek back to round
    // 1 before it reads.
    seekArchiveRound(archive, 1);
    RoundRecord round;
    // Rounds are numbered from 1, hence the inclusive end; an archive of 0 rounds skips the loop.
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        readRound(archive.file, round);
        addRoundToChart(figures, round);
    }
}

// The whole archive into the figures, as many times as they ask; an archive that is not
// whole stops the program before anything is written.
void readArchive(CourseArchive& archive, ChartFigures& figures, const ChartSelection& selection) {
    stopUnlessArchiveIsWhole(archive);
    // The figures get the title, the pars and the selection before the first round is added.
    beginChartFigures(figures, archive.title, archive.pars, selection);
    addEveryRound(archive, figures);
    // The figures themselves decide after each pass whether the rounds must be read again. Every
    // further pass is announced by beginNextPass before its first round, and finishChartFigures
    // runs once, after the last.
    while (needsAnotherPass(figures)) {
        beginNextPass(figures);
        addEveryRound(archive, figures);
    }
    finishChartFigures(figures);
}

// Why the figures make no page: no rounds to chart, or a named player without any.
std::string nothingToChart(const ChartFigures& figures, const std::string& archiveName) {
    // Starts with a blank, or is empty without --since, so that it can be put straight after
    // either message below.
    const std::string since = figures.selection.since
                                  ? " added on or after " + dateInWords(*figures.selection.since)
                                  : std::string();
    // Players without a round are looked for before the overall count, so the message can name
    // them. One is enough to refuse the page: with ANN and BOB asked for and only BOB having
    // rounds, the answer names ANN.
    std::vector<std::string> missing;
    for (const PlayerFigures* player : chartedPlayers(figures)) {
        if (player->totals.roundsCount == 0) {
            missing.push_back(player->name);
        }
    }
    if (!missing.empty()) {
        return archiveName + " holds no round of " + joinedWords(missing) + since;
    }
    if (figures.chartedRounds == 0) {
        return archiveName + " holds no round" + since;
    }
    // An empty text tells the caller that the page can be drawn.
    return {};
}

}  // namespace

// The parsed words are stored straight into options, so it must outlive the parse. The returned
// subcommand belongs to app, and the caller must not delete it.
CLI::App* addChartCommand(CLI::App& app, ChartOptions& options) {
    CLI::App* command =
        app.add_subcommand("chart", "Draw the archive as charts in one page a browser opens");
    command->footer(
        "Writes one self-contained HTML page (inline SVG and CSS, no script, nothing loaded\n"
        "from anywhere): scoring over time, the holes, score classes per hole and the\n"
        "weather, each with a table of its figures, which are those of CARDBOOK's reports\n"
        "for the same rounds. Player names match without regard to letter case. The page\n"
        "goes to COURSE.html beside the archive unless -o names another file, which is\n"
        "replaced whole; -o - writes it to standard output.");
    addCourseArgument(*command, options.course);
    // Each -p takes exactly one word and TakeAll gathers the repeats. Without expected(1) the list
    // option could also swallow the words after the name, so "-p ANN HILL" would take the course
    // for a player.
    command
        ->add_option("-p,--player", options.players,
                     "Chart this player (give it up to four times); without it, the four players "
                     "with most rounds")
        ->type_name("NAME")
        ->expected(1)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
    command
        ->add_option("--since", options.since, "Chart only the rounds added on or after that day")
        ->type_name("YYYY-MM-DD");
    command
        ->add_option("-o,--output", options.output,
                     "Write the page to FILE (- for standard output) instead of COURSE.html")
        ->type_name("FILE");
    return command;
}

int runChartCommand(const ChartOptions& options) {
    ChartSelection selection;
    for (const std::string& name : options.players) {
        if (name.empty() || name.size() > playerNameWidth) {
            return refuseCommand("chart: a player's name has 1 to 8 characters, not '" + name +
                                 "'");
        }
        // A name that differs from an earlier one in letter case alone is dropped and the first
        // spelling stays: ann, ANN, Bob becomes ann, Bob. The limit of four is checked after this,
        // so repeats don't count towards it.
        bool named = false;
        for (const std::string& earlier : selection.players) {
            named = named || upperCase(earlier) == upperCase(name);
        }
        if (!named) {
            selection.players.push_back(name);
        }
    }
    if (selection.players.size() > maxChartedPlayers) {
        return refuseCommand("chart: the page charts at most four players, not " +
                             std::to_string(selection.players.size()));
    }
    if (!options.since.empty()) {
        selection.since = parseIsoDate(options.since);
        if (!selection.since) {
            return refuseCommand("chart: --since takes a day as YYYY-MM-DD, not '" + options.since +
                                 "'");
        }
    }

    // A directory part in the course stays in front, which puts the page beside the archive:
    // rounds/HILL gives rounds/HILL.html.
    const std::string name = options.output.empty() ? options.course + ".html" : options.output;
    OutputFile output;
    // The output is opened before the archive is read, so a name that cannot be used is refused
    // without a pass over the rounds.
    if (std::string why = openOutputFile(output, name, options.course, OutputKind::anyFile);
        !why.empty()) {
        return refuseCommand("chart: " + why);
    }
    CourseArchive archive;
    if (!openCourseArchive(archive, options.course, ArchiveAccess::reading)) {
        return commandRefused;
    }
    ChartFigures figures;
    readArchive(archive, figures, selection);
    // Copied while the archive is open, since the messages and the page need it after the close.
    const std::string archiveName = archive.file.name;
    closeCourseArchive(archive);

    // This has to come before writeOutputFile, as the refusal promises that nothing is written.
    if (std::string why = nothingToChart(figures, archiveName); !why.empty()) {
        return refuseCommand("chart: " + why + "; nothing is written");
    }
    writeOutputFile(output, chartPage(figures, archiveName));
    closeOutputFile(output);
    // With the page itself on standard output, the closing line would end up after the HTML in the
    // same stream, so it is left out.
    if (output.way == OutputWay::standardOutput) {
        return 0;
    }
    const std::size_t players = figures.charted.size();
    standardOutputWrite("Wrote " + name + ": the charts of " + roundsText(figures.chartedRounds) +
                        " of " + std::to_string(players) +
                        (players == 1 ? " player.\n" : " players.\n"));
    flushStandardOutput();
    return 0;
}
