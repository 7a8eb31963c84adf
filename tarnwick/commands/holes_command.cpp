// The holes subcommand.
#include "tarnwick/commands/holes_command.h"

#include <CLI/CLI.hpp>
#include <deque>
#include <optional>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "platform/standard_output.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/commands/figures_run.h"
#include "tarnwick/figures/hole_tally.h"
#include "tarnwick/figures/stored_names.h"
#include "tarnwick/output/data_format.h"
#include "tarnwick/output/data_rows.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/output/text_table.h"

namespace {

// The text marks each player's hardest holes, as the chart page names them.
constexpr int hardestMarked = 3;

// The figures of all the chosen players together (no name), or of one stored name.
struct HolesGroup {
    std::optional<std::string> name;
    HoleFigures figures;
};

DataItem holeItem(const HolesGroup& group, const HoleCard& pars, int hole) {
    const StatsTotals& totals = group.figures.totals;
    const std::int64_t rounds = totals.roundsCount;
    // The classes run from eagles or better (0) to double bogeys or worse (4), the order of
    // groupText's shares as well. farUnderPar is indexed by the hole's number, which starts at 1.
    const std::array<std::int64_t, scoreClassCount> classes =
        holeClassCounts(totals, group.figures.farUnderPar[static_cast<std::size_t>(hole)], hole);
    // The order of these fields is the order of the CSV columns, since writeHoles takes the header
    // row from the same items.
    return {
        {"player", group.name ? dataText(cp437AsUtf8(*group.name)) : dataNull()},
        {"hole", dataNumber(hole)},
        {"par", dataNumber(pars.holes[hole])},
        {"rounds", dataNumber(rounds)},
        {"average", dataDecimal(totals.scoreSums.holes[hole], rounds, 2)},
        {"average_to_par", dataDecimal(holeStrokesOverPar(totals, pars, hole), rounds, 2)},
        {"eagles_or_better", dataNumber(classes[0])},
        {"birdies", dataNumber(classes[1])},
        {"pars", dataNumber(classes[2])},
        {"bogeys", dataNumber(classes[3])},
        {"double_bogeys_or_worse", dataNumber(classes[4])},
        {"difficulty_rank", rounds == 0 ? dataNull() : dataNumber(totals.handicapRank[hole])},
    };
}

// "+0.21", "-0.05", "0.00"; "-" without rounds.
std::string signedAverage(std::int64_t sum, std::int64_t count) {
    if (count == 0) {
        return "-";
    }
    std::string text = realField(sum, count, 0, 2);
    // Only a value that does not round to zero takes a plus: 21 strokes over par in 100 rounds
    // give "+0.21", while 1 in 1000 gives "0.00" and stays bare.
    return text[0] != '-' && text != "0.00" ? "+" + text : text;
}

std::string percentOf(std::int64_t count, std::int64_t rounds) {
    // The count is scaled before the division: 3 birdies in 8 rounds are 300 / 8, "37.5". Without
    // rounds there is nothing to divide by, hence the dash.
    return rounds == 0 ? "-" : realField(count * 100, rounds, 0, 1);
}

// Every block of the text has the same columns: a share is at most "100.0".
constexpr std::size_t shareWidth = 5;
// groupText fills its rows in this order, so a column added here needs its cell there. The last
// column has no heading and holds the star.
const std::vector<TableColumn> holeColumns = {
    {"Hole"},
    {"Par"},
    {"Average"},
    {"To par"},
    {"Eagle%", Align::right, shareWidth},
    {"Birdie%", Align::right, shareWidth},
    {"Par%", Align::right, shareWidth},
    {"Bogey%", Align::right, shareWidth},
    {"Double%", Align::right, shareWidth},
    {"Rank"},
    {"", Align::left},
};

std::string groupText(const HolesGroup& group, const HoleCard& pars, bool playersNamed) {
    const StatsTotals& totals = group.figures.totals;
    const std::int64_t rounds = totals.roundsCount;
    // Without a name the block is everyone's; playersNamed tells whether players were chosen by
    // name and changes nothing but this heading.
    std::string out = group.name ? cp437AsUtf8(*group.name)
                                 : (playersNamed ? "All chosen players" : "All players");
    out += ", " + countedNoun(static_cast<std::uint64_t>(rounds), "round", DigitGroups::thousands) +
           "\n";
    std::vector<TableRow> rows;
    for (int h = 1; h <= holeCount; ++h) {
        const std::array<std::int64_t, scoreClassCount> classes =
            holeClassCounts(totals, group.figures.farUnderPar[static_cast<std::size_t>(h)], h);
        TableRow row = {std::to_string(h), std::to_string(pars.holes[h]),
                        rounds == 0 ? "-" : realField(totals.scoreSums.holes[h], rounds, 0, 2),
                        signedAverage(holeStrokesOverPar(totals, pars, h), rounds)};
        for (std::int64_t count : classes) {
            row.push_back(percentOf(count, rounds));
        }
        const int rank = totals.handicapRank[h];
        row.push_back(rounds == 0 ? "-" : std::to_string(rank));
        // Ranks 1 to 3 get the star. Without rounds a rank says nothing about the hole, so there
        // is neither rank nor star.
        row.push_back(rounds != 0 && rank <= hardestMarked ? "*" : "");
        rows.push_back(std::move(row));
    }
    return out + textTable(holeColumns, rows);
}

// The legend under the text.
constexpr std::string_view holesLegend =
    "\nEagle% to Double%: the rounds that ended the hole an eagle or better, a birdie,\n"
    "par, a bogey, a double bogey or worse, in per cent. Rank: 1 for the hole that\n"
    "costs most over its par; * the three hardest.\n";

// Text is gathered to about this size before it goes out.
constexpr std::size_t outputBlock = 64 * 1024;

// Writes the groups one at a time, each made when it is written: all the players together
// (the tally given with no name), then each player of the tallies in the order given.
void writeHoles(const HoleTally& together, const std::deque<HoleTally>& tallies,
                const StoredNames& names, const std::vector<std::size_t>& order,
                const HoleCard& pars, DataFormat format, const DataItem& head, bool playersNamed) {
    std::string out;
    if (format == DataFormat::json) {
        out = jsonDocumentHead(head, "holes");
    }
    bool first = true;
    // One group is refilled on every turn, so the finished figures of a single group are held at a
    // time, however many names there are.
    HolesGroup group;
    // Turn 0 is everyone together and turn g is the player order[g - 1], so the loop runs once
    // more than there are players. With no round chosen, order is empty and the joint group is
    // still written, its averages and shares as dashes in the text.
    for (std::size_t g = 0; g <= order.size(); ++g) {
        // With one player, all together are that player: the text shows the block once.
        if (g == 0 && order.size() == 1 && format == DataFormat::text) {
            // Skipping leaves first true, so the player's own block opens the text without a blank
            // line above it. CSV and JSON keep both groups, the joint one with a null player.
            continue;
        }
        group.name.reset();
        if (g > 0) {
            // order holds positions that have to be valid in names and tallies alike, since the
            // two run in step.
            group.name = names.names[order[g - 1]];
        }
        makeHoleFigures(group.figures, g == 0 ? together : tallies[order[g - 1]], pars);
        if (format == DataFormat::text) {
            out += first ? "" : "\n";
            out += groupText(group, pars, playersNamed);
        }
        for (int h = 1; h <= holeCount && format != DataFormat::text; ++h) {
            const DataItem item = holeItem(group, pars, h);
            if (format == DataFormat::json) {
                // The condition holds for the very first item of the document alone, not for the
                // first hole of each later group.
                appendJsonItem(out, item, first && h == 1);
            } else {
                // The header row comes from the keys of the first item, so headings and values
                // cannot drift apart.
                out += first && h == 1 ? csvHeaderRow(itemKeys(item)) : "";
                appendCsvRow(out, item);
            }
        }
        first = false;
        // The size is looked at between groups, so out can pass 65,536 bytes by up to one group
        // before it is written and emptied.
        if (out.size() >= outputBlock) {
            standardOutputWrite(out);
            out.clear();
        }
    }
    // JSON is closed by its tail, the text ends in its legend and CSV needs nothing. The write
    // that follows also sends whatever stayed below outputBlock.
    out += format == DataFormat::json   ? jsonDocumentTail(true)
           : format == DataFormat::text ? std::string(holesLegend)
                                        : std::string();
    standardOutputWrite(out);
}

}  // namespace

void addHolesOptions(CLI::App& command, HolesOptions& options) {
    command.footer(
        "For each hole 1 to 18, of all the chosen players together and then of each player "
        "(one per name as stored, most rounds first): the par, the rounds, the average "
        "strokes, the average to par, how the rounds ended the hole (eagles or better, "
        "birdies, pars, bogeys, double bogeys or worse: shares in the text, counts in CSV and "
        "JSON), and its rank of difficulty, 1 for the hole that costs most over its par, as "
        "CARDBOOK's totals report ranks them; the text marks each player's three hardest "
        "holes. The figures are those of CARDBOOK's report and of the chart page for the same "
        "rounds.");
    addCourseArgument(command, options.course);
    addRoundFilterOptions(command, options.rounds);
    // These words match the list that startFiguresRun accepts, and the completion offers them from
    // the type name, so they have to change together.
    command.add_option("--format", options.format, "text (the default), csv or json")
        ->type_name("text|csv|json");
}

int runHolesCommand(const HolesOptions& options) {
    FiguresRun run;
    if (std::optional<int> refused =
            startFiguresRun(run, "holes", options.format, options.rounds, options.course)) {
        return *refused;
    }
    const DataFormat format = run.format;
    const RoundFilter& filter = run.filter;
    CourseArchive& archive = run.archive;
    StoredNames names;
    // A deque, which grows without moving what it holds: one tally a name.
    std::deque<HoleTally> tallies;
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    while (nextSelectedRecord(walk)) {
        const RecordedRound round = selectedRecord(walk);
        const std::size_t index = storedNameIndex(names, recordedSpelling(round));
        // A name met for the first time has to get the next free index, equal to the number of
        // tallies, and a tally is appended for it. Rounds of A, B and A get 0, 1 and 0 and leave
        // two tallies.
        if (index == tallies.size()) {
            tallies.emplace_back();
        }
        addRoundToHoleTally(tallies[index], round);
    }
    // archive refers to run.archive, so what is needed after the close is copied out first.
    const std::string archiveName = archive.file.name;
    const std::string title = archive.title;
    const HoleCard pars = archive.pars;
    closeCourseArchive(archive);

    HoleTally together;
    std::vector<std::uint64_t> rounds;
    rounds.reserve(tallies.size());
    for (const HoleTally& tally : tallies) {
        // The joint tally is summed from the players' tallies, so one walk over the archive is
        // enough. rounds collects each count at the player's own index.
        addHoleTally(together, tally);
        rounds.push_back(tally.rounds);
    }
    // mostRoundsFirst turns the counts into an order of indices: 3, 9 and 5 rounds give 1, 2, 0.
    writeHoles(together, tallies, names, mostRoundsFirst(rounds), pars, format,
               courseFields(courseDataName(archiveName), title), !filter.players.empty());
    // The flush comes before the exit code, so that output still buffered goes out first.
    flushStandardOutput();
    return 0;
}
