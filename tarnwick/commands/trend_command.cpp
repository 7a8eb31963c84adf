// The trend subcommand.
#include "tarnwick/commands/trend_command.h"

#include <CLI/CLI.hpp>
#include <deque>
#include <vector>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "platform/standard_output.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/commands/figures_run.h"
#include "tarnwick/figures/par_index.h"
#include "tarnwick/figures/stored_names.h"
#include "tarnwick/figures/trend_figures.h"
#include "tarnwick/output/data_format.h"
#include "tarnwick/output/data_rows.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/output/text_table.h"

namespace {

// The change is kept as a whole number of tenths: 13 becomes 1.3. A missing change becomes null
// rather than 0, which would say that nothing changed.
DataValue tenthsValue(const std::optional<std::int64_t>& tenths) {
    return tenths ? dataDecimal(*tenths, 10, 1) : dataNull();
}

// The keys and their order are also the columns of the CSV, whose heading is taken from an item
// made here. So every row must give the same keys, with null for a missing figure instead of
// leaving the key out.
DataItem trendItem(const TrendRow& row, TrendPeriod by) {
    const PlayerSummary& rounds = row.period->rounds;
    const std::optional<ParIndex>& index = row.index;
    return {{"player", dataText(cp437AsUtf8(*row.name))},
            {"period", dataText(periodText(by, row.key))},
            {"rounds", dataNumber(static_cast<std::int64_t>(rounds.rounds))},
            {"average", dataDecimal(static_cast<std::int64_t>(rounds.totalSum),
                                    static_cast<std::int64_t>(rounds.rounds), 1)},
            {"best_total", dataNumber(rounds.bestTotal)},
            {"index", index ? dataDecimal(index->sum, index->count, 1) : dataNull()},
            {"average_change", tenthsValue(row.averageChange)},
            {"index_change", tenthsValue(row.indexChange)}};
}

// "+1.3", "-0.4", "0.0"; "-" when there is none.
std::string changeText(const std::optional<std::int64_t>& tenths) {
    if (!tenths) {
        return "-";
    }
    std::string text = realField(*tenths, 10, 0, 1);
    // Only a rise needs a sign added: 13 gives "1.3" and then "+1.3", while -4 already comes with
    // its minus and 0 stays without a sign.
    return *tenths > 0 ? "+" + text : text;
}

std::string trendText(const std::vector<TrendRow>& rows, TrendPeriod by) {
    // The cells below are filled by position, so both lists must change together. The first Change
    // belongs to the average, the second to the index.
    const std::vector<TableColumn> columns = {
        {"Player", Align::left, playerNameWidth},
        {"Period", Align::left},
        {"Rounds"},
        {"Average"},
        {"Change"},
        {"Best"},
        {"Index"},
        {"Change"},
    };
    std::vector<TableRow> cells;
    cells.reserve(rows.size());
    for (const TrendRow& row : rows) {
        const PlayerSummary& rounds = row.period->rounds;
        cells.push_back({cp437AsUtf8(*row.name), periodText(by, row.key),
                         std::to_string(rounds.rounds), summaryAverage(rounds),
                         changeText(row.averageChange), std::to_string(rounds.bestTotal),
                         row.index ? parIndexText(*row.index) : "-", changeText(row.indexChange)});
    }
    return textTable(columns, cells);
}

}  // namespace

void addTrendOptions(CLI::App& command, TrendOptions& options) {
    command.footer(
        "For each player (one per name as stored, most rounds first) and each year or month "
        "with rounds: the rounds, the average total (one decimal, halves away from zero, as "
        "CARDBOOK rounds), the best total, and the index against par as it stood after the "
        "player's last round of the period (as players reckons it: not an official handicap), "
        "each with its change against the player's period before, the difference of the two "
        "figures as shown. A round whose date is off the calendar counts in the index but in no "
        "period.");
    addCourseArgument(command, options.course);
    // Taken as plain text here; runTrendCommand refuses anything but the two words.
    command.add_option("--by", options.by, "year (the default) or month")->type_name("year|month");
    addRoundFilterOptions(command, options.rounds);
    command.add_option("--format", options.format, "text (the default), csv or json")
        ->type_name("text|csv|json");
}

int runTrendCommand(const TrendOptions& options) {
    // Checked before startFiguresRun is given the course, so a mistyped period is refused without
    // any work on the archive. After this test, whatever is not "year" must be "month".
    if (options.by != "year" && options.by != "month") {
        return refuseCommand("trend: --by is year or month, not '" + options.by + "'");
    }
    const TrendPeriod by = options.by == "year" ? TrendPeriod::year : TrendPeriod::month;
    FiguresRun run;
    // A value is the exit code of a refusal and ends the command; no value means that run holds
    // the format, the filter and the archive used below.
    if (std::optional<int> refused =
            startFiguresRun(run, "trend", options.format, options.rounds, options.course)) {
        return *refused;
    }
    const DataFormat format = run.format;
    const RoundFilter& filter = run.filter;
    CourseArchive& archive = run.archive;
    StoredNames names;
    // A deque, which grows without moving what it holds: one trend a name; and where each
    // stands, at hand for every round.
    std::deque<PlayerTrend> trends;
    std::vector<PlayerTrend*> trendOf;
    const DifferentialPars pars = differentialPars(archive.pars);
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    while (nextSelectedRecord(walk)) {
        const RecordedRound round = selectedRecord(walk);
        const std::size_t index = storedNameIndex(names, recordedSpelling(round));
        // A new name gets the next free index, which is then equal to the number of trends. The
        // first name gets 0 and finds no trends, so one is added; the second gets 1 and adds
        // another; the first name met again gets 0 and adds nothing. This keeps names.names,
        // trends and trendOf in step.
        if (index == trends.size()) {
            trendOf.push_back(&trends.emplace_back());
        }
        // Rounds are added in the order of the walk, and the index after a period's last round
        // depends on that order.
        addRoundToTrend(*trendOf[index], by, round, pars);
    }
    // Copied, since the archive is closed before the JSON head, which needs both, is made.
    const std::string archiveName = archive.file.name;
    const std::string title = archive.title;
    closeCourseArchive(archive);

    std::vector<std::uint64_t> rounds;
    rounds.reserve(trends.size());
    for (PlayerTrend& trend : trends) {
        // Each trend is finished before its count is read and before appendTrendRows takes rows
        // from it.
        finishTrend(trend);
        rounds.push_back(trend.all.rounds);
    }
    std::vector<TrendRow> rows;
    // Yields places, not counts: for counts 4, 9 and 6 the order is 1, 2, 0. The same place then
    // picks the name and the trend.
    for (std::size_t index : mostRoundsFirst(rounds)) {
        // A row refers to its name and period through pointers, so names and trends must stay
        // alive and unchanged until the output is written.
        appendTrendRows(rows, names.names[index], trends[index]);
    }
    if (format == DataFormat::text) {
        standardOutputWrite(trendText(rows, by));
    } else {
        std::vector<DataItem> items;
        items.reserve(rows.size());
        for (const TrendRow& row : rows) {
            items.push_back(trendItem(row, by));
        }
        if (format == DataFormat::json) {
            DataItem head = courseFields(courseDataName(archiveName), title);
            // The periods are labelled only by their text, so the head says whether they are years
            // or months.
            head.push_back({"by", dataText(options.by)});
            standardOutputWrite(jsonDocument(head, "periods", items));
        } else {
            const std::string noName;
            const PeriodFigures noPeriod;
            // The heading comes from the keys of an empty row, so it is written even when no round
            // was chosen. The row needs a real name and period to point to, because trendItem
            // follows both pointers; its values are not used.
            standardOutputWrite(
                csvTable(itemKeys(trendItem({&noName, 0, &noPeriod, {}, {}, {}}, by)), items));
        }
    }
    flushStandardOutput();
    return 0;
}
