// The chart subcommand: reads the archive under a shared lock (twice when no player is
// named), gathers the figures, and writes the page.
#include "tarnwick/chart_command.h"

#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <cstdio>

#include "cardbook/files/records_file.h"
#include "common/letter_case.h"
#include "platform/byte_file.h"
#include "platform/dir_search.h"
#include "platform/program_stop.h"
#include "platform/replacement_file.h"
#include "tarnwick/chart/chart_figures.h"
#include "tarnwick/chart/chart_page.h"
#include "tarnwick/chart/page_text.h"

namespace {

constexpr int commandRefused = 1;

int refuse(const std::string& message) {
    std::fputs(("tarnwick: chart: " + message + "\n").c_str(), stderr);
    return commandRefused;
}

// The course's records file opened for reading under a shared lock; when another program
// holds the archive, that is said once before the wait.
bool openArchive(ByteFile& file, const std::string& course) {
    const std::string name = course + ".REC";
    if (!entryExists(name)) {
        return false;
    }
    openByteFileForReadingOrStop(file, resolveExistingName(name));
    if (!lockByteFile(file, FileLock::shared, false)) {
        std::fputs(
            ("tarnwick: another program is using " + file.name + "; waiting for it to finish\n")
                .c_str(),
            stderr);
        lockByteFile(file, FileLock::shared, true);
    }
    return true;
}

// The whole archive into the figures; an archive that is not whole stops the program
// before anything is written.
void readArchive(ByteFile& file, ChartFigures& figures, const ChartSelection& selection) {
    const std::uint64_t size = byteFileSize(file);
    if (size < recordsHeaderSize) {
        stopProgram(unexpectedEndOfFile, "reading", file.name,
                    "the file is shorter than its 40-byte header");
    }
    if ((size - recordsHeaderSize) % roundRecordSize != 0) {
        const std::uint64_t whole = (size - recordsHeaderSize) / roundRecordSize;
        stopProgram(unexpectedEndOfFile, "reading", file.name,
                    "incomplete round record at offset " +
                        std::to_string(recordsHeaderSize + whole * roundRecordSize) +
                        " (tarnwick repair cuts it off)");
    }
    std::string title;
    HoleCard pars;
    seekByteFile(file, 0);
    readRecordsHeader(file, title, pars);
    beginChartFigures(figures, title, pars, selection);
    const std::uint64_t roundsStart = file.position;
    for (int pass = 0; pass < 2; ++pass) {
        seekByteFile(file, roundsStart);
        RoundRecord round;
        while (!byteFileAtEnd(file)) {
            readRound(file, round);
            addRoundToChart(figures, round);
        }
        if (!needsGatheringPass(figures)) {
            break;
        }
        beginGatheringPass(figures);
    }
    finishChartFigures(figures);
}

// Why the figures make no page: no rounds to chart, or a named player without any.
std::string nothingToChart(const ChartFigures& figures, const std::string& archiveName) {
    const std::string since = figures.selection.since
                                  ? " added on or after " + dateInWords(*figures.selection.since)
                                  : std::string();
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
    return {};
}

void writeStandardOutput(const std::string& text) {
    std::size_t done = 0;
    while (done < text.size()) {
        ssize_t count = ::write(STDOUT_FILENO, text.data() + done, text.size() - done);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count <= 0) {
            stopOnSystemError(count == 0 ? ENOSPC : errno, "writing", "standard output");
        }
        done += static_cast<std::size_t>(count);
    }
}

// Whether a name ends in the extension of one of the game's or the archive's files, which
// the page must never take the place of.
bool namesAKeptFile(const std::string& name) {
    constexpr std::string_view keptExtensions[] = {".REC", ".RES", ".HI", ".H18"};
    std::string upper = upperCase(name);
    for (std::string_view extension : keptExtensions) {
        if (upper.ends_with(extension)) {
            return true;
        }
    }
    return false;
}

}  // namespace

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
    command
        ->add_option("COURSE", options.course,
                     "The course as CARDBOOK names it, maybe with a directory part; its records "
                     "file COURSE.REC is found in any letter case")
        ->required()
        ->type_name("");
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
            return refuse("a player's name has 1 to 8 characters, not '" + name + "'");
        }
        bool named = false;
        for (const std::string& earlier : selection.players) {
            named = named || upperCase(earlier) == upperCase(name);
        }
        if (!named) {
            selection.players.push_back(name);
        }
    }
    if (selection.players.size() > maxChartedPlayers) {
        return refuse("the page charts at most four players, not " +
                      std::to_string(selection.players.size()));
    }
    if (!options.since.empty()) {
        selection.since = parseIsoDate(options.since);
        if (!selection.since) {
            return refuse("--since takes a day as YYYY-MM-DD, not '" + options.since + "'");
        }
    }

    const std::string output = options.output.empty() ? options.course + ".html" : options.output;
    if (namesAKeptFile(output)) {
        return refuse(output + " is a name of the game's or the archive's files; choose another");
    }
    ByteFile archive;
    if (!openArchive(archive, options.course)) {
        return refuse("no records file " + options.course + ".REC for the course " +
                      options.course);
    }
    ChartFigures figures;
    readArchive(archive, figures, selection);
    const std::string archiveName = archive.name;
    closeByteFile(archive);

    if (std::string why = nothingToChart(figures, archiveName); !why.empty()) {
        return refuse(why + "; nothing is written");
    }
    const std::string page = chartPage(figures, archiveName);
    if (output == "-") {
        writeStandardOutput(page);
        return 0;
    }
    replaceFileWhole(
        output, std::span(reinterpret_cast<const std::uint8_t*>(page.data()), page.size()), false);
    const std::size_t players = figures.charted.size();
    writeStandardOutput("Wrote " + output + ": the charts of " + roundsText(figures.chartedRounds) +
                        " of " + std::to_string(players) +
                        (players == 1 ? " player.\n" : " players.\n"));
    return 0;
}
