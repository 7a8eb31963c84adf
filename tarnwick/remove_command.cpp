// The remove subcommand.
#include "tarnwick/remove_command.h"

#include <CLI/CLI.hpp>

#include "common/letter_case.h"
#include "common/number_text.h"
#include "platform/replacement_file.h"
#include "platform/terminal_question.h"
#include "tarnwick/archive_rewrite.h"
#include "tarnwick/backup_copy.h"
#include "tarnwick/command_line.h"
#include "tarnwick/course_archive.h"
#include "tarnwick/diagnostics.h"
#include "tarnwick/round_listing.h"
#include "tarnwick/round_selection.h"

namespace {

// The new archive goes to the replacement in blocks of about this size.
constexpr std::size_t writeBlock = 1024 * 1024;

// The table of the rounds to remove, as a message.
void listSelectedRounds(CourseArchive& archive, const RoundSelection& selection) {
    RoundFilter numbered;
    numbered.numbers = selection;
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, numbered);
    writeRoundListing(walk, LinesTo::messages);
}

bool confirmed(const CourseArchive& archive, const RoundSelection& selection) {
    std::string answer =
        askOnTerminal("Remove " + countedNoun(selectedRoundCount(selection), "round") + " from " +
                      archive.file.name + " (y/n)? ");
    std::string word = upperCase(answer);
    return word == "Y" || word == "YES";
}

// The header and every round but the selected ones, into the replacement of the archive.
void writeArchiveWithout(CourseArchive& archive, const RoundSelection& selection,
                         ReplacementFile& replacement) {
    std::vector<std::uint8_t> bytes(recordsHeaderSize);
    seekByteFile(archive.file, 0);
    readFileBytes(archive.file, bytes);
    std::vector<std::uint8_t> record(roundRecordSize);
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        readFileBytes(archive.file, record);
        if (!roundSelected(selection, number)) {
            bytes.insert(bytes.end(), record.begin(), record.end());
        }
        if (bytes.size() >= writeBlock) {
            writeReplacement(replacement, bytes);
            bytes.clear();
        }
    }
    writeReplacement(replacement, bytes);
}

}  // namespace

void addRemoveOptions(CLI::App& command, RemoveOptions& options) {
    command.footer(
        "Lists the rounds on standard error and asks on the terminal before it removes them; "
        "without a terminal it refuses unless --yes is given. The whole old file is kept as "
        "COURSE.REC.bak (or .bak.1, .bak.2, ... when that exists), and the new archive is "
        "written complete beside the old one and renamed over it under the archive's lock. "
        "The rounds after a removed one move up: run list again before another remove.");
    addCourseArgument(command, options.course);
    command
        .add_option("NUMBER", options.rounds,
                    "Round numbers as list shows them, or ranges such as 17-18")
        ->required()
        ->type_name("");
    command.add_flag("-y,--yes", options.yes, "Remove without asking");
}

int runRemoveCommand(const RemoveOptions& options) {
    RoundSelection selection;
    std::string problem = parseRoundSelection(options.rounds, selection);
    if (!problem.empty()) {
        return refuseCommand("remove: " + problem);
    }
    if (!options.yes && !terminalAvailable()) {
        return refuseCommand(
            "remove: there is no terminal to ask on; give --yes to remove "
            "without asking");
    }
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    stopUnlessArchiveIsWhole(archive);
    if (lastSelectedRound(selection) > archive.roundCount) {
        return refuseCommand(
            "remove: there is no round " + std::to_string(lastSelectedRound(selection)) + ": " +
            archive.file.name + " holds " + countedNoun(archive.roundCount, "round"));
    }
    listSelectedRounds(archive, selection);
    const ArchiveSnapshot listed = takeArchiveSnapshot(archive);

    // No lock while the question waits: CARDBOOK may read and append meanwhile.
    unlockByteFile(archive.file);
    if (!options.yes && !confirmed(archive, selection)) {
        return refuseCommand("remove: nothing removed");
    }
    lockArchive(archive, FileLock::exclusive);
    // Rounds appended meanwhile are kept; an archive replaced or rewritten meanwhile may
    // hold other rounds under the numbers listed.
    if (!archiveStillHolds(archive, listed)) {
        return refuseCommand("remove: " + archive.file.name +
                             " was changed by another program meanwhile; nothing removed "
                             "(list it again)");
    }
    stopUnlessArchiveIsWhole(archive);
    // Begun first, so that an archive made read-only, or a directory that takes no new
    // file, refuses the remove before a backup is made.
    ReplacementFile replacement;
    beginReplacement(replacement, archiveFileName(archive));
    std::string backup = makeBackupCopy(archive.file);
    writeArchiveWithout(archive, selection, replacement);
    commitReplacement(replacement, true);
    closeCourseArchive(archive);
    // Said when the archive is replaced: a reader that is gone by now changes nothing.
    sayMessage("Removed " + countedNoun(selectedRoundCount(selection), "round") + " from " +
               archive.file.name + "; the old file is kept as " + backup + "\n");
    return 0;
}
