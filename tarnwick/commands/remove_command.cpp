// The remove subcommand.
#include "tarnwick/commands/remove_command.h"

#include <CLI/CLI.hpp>

#include "common/number_text.h"
#include "tarnwick/archive/archive_rewrite.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/archive_change.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/rounds/round_listing.h"
#include "tarnwick/rounds/round_selection.h"

namespace {

// The table of the rounds to remove, as a message; with their ids when rounds were named
// by id, so that the ids typed are there to compare.
void listSelectedRounds(CourseArchive& archive, const RoundSelection& selection, bool withIds) {
    RoundFilter numbered;
    numbered.numbers = selection;
    SelectedRounds walk;
    if (withIds) {
        beginSelectedRoundsWithIds(walk, archive, numbered);
    } else {
        beginSelectedRounds(walk, archive, numbered);
    }
    writeRoundListing(walk, LinesTo::messages);
}

// Adds the rounds that bear the ids to the selection. Returns an empty text, or the refusal
// of the first id that no round of the archive has.
std::string selectRoundsOfIds(CourseArchive& archive, const std::vector<RoundId>& ids,
                              RoundSelection& selection) {
    if (ids.empty()) {
        return {};
    }
    std::vector<std::uint64_t> numbers = roundNumbersOfIds(archive, ids);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        if (numbers[k] == 0) {
            return "remove: " + archive.file.name + " holds no round with the id " +
                   roundIdText(ids[k]) + " (list --ids shows the ids)";
        }
    }
    selectRoundNumbers(selection, numbers);
    return {};
}

// The header and every round but the selected ones, into the new archive.
void writeArchiveWithout(CourseArchive& archive, const RoundSelection& selection,
                         ArchiveRewrite& rewrite) {
    copyArchiveHeader(archive, rewrite);
    std::array<std::uint8_t, roundRecordSize> record{};
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        readFileBytes(archive.file, record);
        if (!roundSelected(selection, number)) {
            writeArchiveRewrite(rewrite, record);
        }
    }
}

}  // namespace

void addRemoveOptions(CLI::App& command, RemoveOptions& options) {
    command.footer(
        "Lists the rounds on standard error and asks on the terminal before it removes them, "
        "for one key, y or n; "
        "without a terminal it refuses unless --yes is given. The whole old file is kept as "
        "COURSE.REC.bak (or .bak.1, .bak.2, ... when that exists), and the new archive is "
        "written complete beside the old one and renamed over it under the archive's lock. "
        "The rounds after a removed one move up, but keep their ids: run list again before "
        "another remove by number, or name the rounds by their ids (list --ids).");
    addCourseArgument(command, options.course);
    command
        .add_option("ROUND", options.rounds,
                    "Round numbers as list shows them, ranges such as 17-18, or round ids as "
                    "list --ids shows them")
        ->required()
        ->type_name("");
    command.add_flag("-y,--yes", options.yes, "Remove without asking");
}

int runRemoveCommand(const RemoveOptions& options) {
    RoundSelection selection;
    std::vector<RoundId> ids;
    std::string problem = parseRoundSelection(options.rounds, selection, ids);
    if (!problem.empty()) {
        return refuseCommand("remove: " + problem);
    }
    const ArchiveChange change{"remove", "removed", "list it again", options.yes};
    CourseArchive archive;
    if (std::string refused = openArchiveToChange(archive, options.course, change);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    // The ids' numbers are found under the same lock as the listing and the look it takes,
    // so that the numbers removed are those of the rounds listed.
    if (std::string refused = selectRoundsOfIds(archive, ids, selection); !refused.empty()) {
        return refuseCommand(refused);
    }
    if (lastSelectedRound(selection) > archive.roundCount) {
        return refuseCommand(
            "remove: there is no round " + std::to_string(lastSelectedRound(selection)) + ": " +
            archive.file.name + " holds " + countedNoun(archive.roundCount, "round"));
    }
    listSelectedRounds(archive, selection, !ids.empty());
    const ArchiveSnapshot listed = takeArchiveSnapshot(archive);

    const std::string question = "Remove " + countedNoun(selectedRoundCount(selection), "round") +
                                 " from " + archive.file.name + " (y/n)?";
    if (std::string refused = confirmArchiveChange(archive, listed, change, question);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    ArchiveRewrite rewrite;
    beginArchiveRewrite(rewrite, archive);
    writeArchiveWithout(archive, selection, rewrite);
    const std::string backup = finishArchiveRewrite(rewrite, archive);
    // Said when the archive is replaced: a reader that is gone by now changes nothing.
    sayMessage("Removed " + countedNoun(selectedRoundCount(selection), "round") + " from " +
               archive.file.name + "; the old file is kept as " + backup + "\n");
    return 0;
}
