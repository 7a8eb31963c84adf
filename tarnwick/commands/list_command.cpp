// The list subcommand.
#include "tarnwick/commands/list_command.h"

#include <CLI/CLI.hpp>
#include <optional>

#include "platform/standard_output.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/export/round_rows.h"
#include "tarnwick/output/data_format.h"
#include "tarnwick/output/data_rows.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/rounds/ranked_rounds.h"
#include "tarnwick/rounds/round_listing.h"

namespace {

// Items are gathered to about this size before they go out.
constexpr std::size_t dataBlock = 64 * 1024;

// Ranked rounds are named after the ranking while they are at most one in this many of the
// archive's rounds.
constexpr std::uint64_t idsAfterRankingShare = 8;

// What --best or --worst asks for, if either.
struct RankRequest {
    RoundRank rank = RoundRank::best;
    std::uint64_t count = 0;
};

// Reads --best and --worst; returns the sentence that says what is wrong with them, or an
// empty text.
std::string parseRankRequest(const ListOptions& options, std::optional<RankRequest>& request) {
    if (!options.best.empty() && !options.worst.empty()) {
        return "--best and --worst cannot be given together";
    }
    const bool best = !options.best.empty();
    const std::string& text = best ? options.best : options.worst;
    if (text.empty()) {
        return {};
    }
    RankRequest asked{best ? RoundRank::best : RoundRank::worst, 0};
    if (!parseWholeNumber(text, asked.count)) {
        return std::string(best ? "--best" : "--worst") + " takes a whole number, not '" + text +
               "'";
    }
    request = asked;
    return {};
}

std::string listHead(const ExportCourse& course, const CourseArchive& archive) {
    return jsonDocumentHead(courseFields(course.name, archive.title), "rounds");
}

// The rounds as CSV or JSON: those the walk yields, or the ranked ones when given.
void writeRoundData(CourseArchive& archive, DataFormat format, SelectedRounds& walk,
                    const std::vector<RankedRound>* ranked) {
    ExportCourse course;
    startExportCourse(course, archive);
    std::string text;
    if (format == DataFormat::json) {
        text = listHead(course, archive);
    } else {
        text = csvHeaderRow(roundItemKeys());
    }
    bool first = true;
    auto add = [&](std::span<const std::uint8_t, roundRecordSize> record, std::uint64_t number,
                   const RoundId& id) {
        DataItem item = roundItem(course, record, number, id);
        if (format == DataFormat::json) {
            appendJsonItem(text, item, first);
        } else {
            appendCsvRow(text, item);
        }
        first = false;
        if (text.size() >= dataBlock) {
            standardOutputWrite(text);
            text.clear();
        }
    };
    if (ranked != nullptr) {
        for (const RankedRound& round : *ranked) {
            add(round.record, round.number, round.id);
        }
    } else {
        while (nextSelectedRound(walk)) {
            add(roundRecordBytes(walk.round), walk.number, walk.id);
        }
    }
    if (format == DataFormat::json) {
        text += jsonDocumentTail(!first);
    }
    standardOutputWrite(text);
    flushStandardOutput();
}

// The place of each ranked round's id among the rounds of its key, which the ranking made.
void placeRankedIds(CourseArchive& archive, std::vector<RankedRound>& ranked) {
    std::vector<std::uint64_t> numbers;
    std::vector<std::uint64_t> keys;
    numbers.reserve(ranked.size());
    keys.reserve(ranked.size());
    for (const RankedRound& round : ranked) {
        numbers.push_back(round.number);
        keys.push_back(round.id.key);
    }
    const std::vector<std::uint32_t> places = roundKeyPlaces(archive, numbers, keys);
    for (std::size_t i = 0; i < ranked.size(); ++i) {
        ranked[i].id.place = places[i];
    }
}

}  // namespace

void addListOptions(CLI::App& command, ListOptions& options) {
    command.footer(
        "One line per round under a header line: its number (1 for the first record), date, "
        "player, OUT, IN, total, the score against par (+3, E, -2), tee, condition, and the "
        "wind's direction and speed in knots; with --ids, the round's id last. The rounds "
        "keep their numbers and ids when options choose some of them. --best N lists the N "
        "chosen rounds of the lowest totals, lowest first, and --worst N those of the highest, "
        "highest first; on equal totals the earlier round comes first. CSV and JSON hold the "
        "same columns with each round's number and id, named as the export names them.");
    addCourseArgument(command, options.course);
    addRoundFilterOptions(command, options.rounds);
    command.add_flag("--ids", options.ids,
                     "Show each round's id, which remove takes and which stays when other "
                     "rounds are removed");
    command.add_option("--best", options.best, "Only the N chosen rounds of the lowest totals")
        ->type_name("N");
    command.add_option("--worst", options.worst, "Only the N chosen rounds of the highest totals")
        ->type_name("N");
    command.add_option("--format", options.format, "text (the default), csv or json")
        ->type_name("text|csv|json");
}

int runListCommand(const ListOptions& options) {
    DataFormat format = DataFormat::text;
    if (std::string problem = parseDataFormat(
            options.format, {DataFormat::text, DataFormat::csv, DataFormat::json}, format);
        !problem.empty()) {
        return refuseCommand("list: " + problem);
    }
    RoundFilter filter;
    if (std::string problem = parseRoundFilter(options.rounds, filter); !problem.empty()) {
        return refuseCommand("list: " + problem);
    }
    std::optional<RankRequest> rank;
    if (std::string problem = parseRankRequest(options, rank); !problem.empty()) {
        return refuseCommand("list: " + problem);
    }
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    if (!archive.headerComplete) {
        stopUnlessArchiveIsWhole(archive);
    }
    // The data always names each round's id.
    const bool withIds = options.ids || format != DataFormat::text;
    // The ids of a few ranked rounds are found once the rounds are known, from the rounds
    // before them; for many (an eighth of the archive's or more), the walk making every id
    // takes less time and memory.
    const bool idsAfterRanking =
        withIds && rank && rank->count <= archive.roundCount / idsAfterRankingShare;
    SelectedRounds walk;
    if (withIds && !idsAfterRanking) {
        beginSelectedRoundsWithIds(walk, archive, filter);
    } else {
        beginSelectedRounds(walk, archive, filter);
    }
    std::optional<std::vector<RankedRound>> ranked;
    if (rank) {
        RankedRounds kept;
        beginRankedRounds(kept, rank->rank, rank->count, idsAfterRanking);
        while (nextSelectedRecord(walk)) {
            const RecordedRound round = selectedRecord(walk);
            offerRankedRound(kept, walk.number, walk.id, round);
        }
        ranked = takeRankedRounds(kept);
        if (idsAfterRanking) {
            placeRankedIds(archive, *ranked);
        }
    }
    if (format != DataFormat::text) {
        writeRoundData(archive, format, walk, ranked ? &*ranked : nullptr);
    } else if (ranked) {
        writeRankedListing(*ranked, archive.roundCount, archive.pars, withIds);
    } else {
        writeRoundListing(walk, LinesTo::data);
    }
    // The complete rounds are listed; an incomplete record after them is named.
    stopUnlessArchiveIsWhole(archive);
    closeCourseArchive(archive);
    return 0;
}
