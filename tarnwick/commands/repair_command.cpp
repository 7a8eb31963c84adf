// The repair subcommand.
#include "tarnwick/commands/repair_command.h"

#include <CLI/CLI.hpp>

#include "common/number_text.h"
#include "platform/program_stop.h"
#include "tarnwick/archive/archive_faults.h"
#include "tarnwick/archive/backup_copy.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/output/suggested_command.h"
#include "tarnwick/rounds/round_selection.h"

void addRepairOptions(CLI::App& command, RepairOptions& options) {
    command.footer(
        "A crash in the middle of an append leaves an incomplete last record, which stops "
        "every run of CARDBOOK. repair copies the whole file to COURSE.REC.bak (or .bak.1, "
        ".bak.2, ... when that exists), syncs the copy, and cuts the incomplete record off "
        "under the archive's lock. Whatever else check reports is named and left alone. It "
        "says what it did on standard error. Exit code 0 when the archive is sound "
        "afterwards, 210 when faults remain.");
    addCourseArgument(command, options.course);
}

namespace {

bool endsInIncompleteRecord(const CourseArchive& archive) {
    return archive.headerComplete && !isWholeRecordsFile(archive.size);
}

// Why nothing is cut off an archive that does not end in an incomplete record.
void sayThatNothingIsCut(const CourseArchive& archive) {
    sayMessage(archive.file.name + (archive.headerComplete
                                        ? ": no incomplete record to cut off\n"
                                        : ": too short for its header, which cannot be made "
                                          "up; left as it is\n"));
}

// The command that takes out the rounds with faults, which no repair can correct without
// guessing; the pars and a header cut short no subcommand changes.
void sayHowToRemove(const CourseArchive& archive, const ArchiveFaults& faults) {
    if (faults.faultyRounds == 0) {
        return;
    }
    if (faults.faultyRounds > faults.faultyRoundNumbers.size()) {
        sayMessage(archive.file.name + ": " + countedNoun(faults.faultyRounds, "round") +
                   " hold faults; " + suggestedCommand({"check", archive.course}) +
                   " names them, and tarnwick remove takes them out by their numbers\n");
        return;
    }
    RoundSelection rounds;
    selectRoundNumbers(rounds, faults.faultyRoundNumbers);
    std::vector<std::string> words = {"remove", archive.course};
    for (std::string& word : roundSelectionWords(rounds)) {
        words.push_back(std::move(word));
    }
    sayMessage(archive.file.name + ": to take out the faulty " +
               (faults.faultyRounds == 1 ? "round" : "rounds") + ", run " +
               suggestedCommand(words) + "\n");
}

}  // namespace

int runRepairCommand(const RepairOptions& options) {
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    const std::string& name = archive.file.name;
    if (endsInIncompleteRecord(archive)) {
        // Opened again for writing, under the exclusive lock, and looked at again: what
        // was seen under the shared lock may have changed since.
        closeCourseArchive(archive);
        if (std::string refused =
                openCourseArchive(archive, options.course, ArchiveAccess::cutting);
            !refused.empty()) {
            return refuseCommand(refused);
        }
        if (endsInIncompleteRecord(archive)) {
            std::string cut = incompleteRecordsFileText(archive.size);
            std::string backup = makeBackupCopy(archive.file);
            truncateByteFile(archive.file, roundOffset(archive.roundCount + 1));
            syncByteFile(archive.file);
            sayMessage(name + ": cut off the " + cut + "; the old file is kept as " + backup +
                       "\n");
        } else {
            sayThatNothingIsCut(archive);  // completed or cut by another program meanwhile
        }
        // The rest is only read, so CARDBOOK may read beside it.
        unlockByteFile(archive.file);
        lockArchive(archive, FileLock::shared);
    } else {
        sayThatNothingIsCut(archive);
    }
    const ArchiveFaults faults = writeArchiveFaults(archive, LinesTo::messages);
    std::string summary = archiveSummary(archive, faults.count);
    sayMessage(summary + (faults.count == 0 ? "\n" : ", left for you to correct\n"));
    sayHowToRemove(archive, faults);
    closeCourseArchive(archive);
    return faults.count == 0 ? 0 : archiveHasFaults;
}
