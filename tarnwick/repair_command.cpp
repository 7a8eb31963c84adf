// The repair subcommand.
#include "tarnwick/repair_command.h"

#include <CLI/CLI.hpp>

#include "platform/program_stop.h"
#include "platform/standard_output.h"
#include "tarnwick/backup_copy.h"
#include "tarnwick/check_command.h"
#include "tarnwick/command_line.h"
#include "tarnwick/course_archive.h"
#include "tarnwick/diagnostics.h"

CLI::App* addRepairCommand(CLI::App& app, RepairOptions& options) {
    CLI::App* command =
        app.add_subcommand("repair", "Cut off an incomplete last record, keeping a backup");
    command->footer(
        "A crash in the middle of an append leaves an incomplete last record, which stops\n"
        "every run of CARDBOOK. repair copies the whole file to COURSE.REC.bak (or .bak.1,\n"
        ".bak.2, ... when that exists), syncs the copy, and cuts the incomplete record off\n"
        "under the archive's lock. Whatever else check reports is named and left alone.\n"
        "Exit code 0 when the archive is sound afterwards, 210 when faults remain.");
    addCourseArgument(*command, options.course);
    return command;
}

namespace {

bool endsInIncompleteRecord(const CourseArchive& archive) {
    return archive.headerComplete && !isWholeRecordsFile(archive.size);
}

// Why nothing is cut off an archive that does not end in an incomplete record.
void sayThatNothingIsCut(const CourseArchive& archive) {
    standardOutputWrite(archive.file.name + (archive.headerComplete
                                                 ? ": no incomplete record to cut off\n"
                                                 : ": too short for its header, which cannot be "
                                                   "made up; left as it is\n"));
}

}  // namespace

int runRepairCommand(const RepairOptions& options) {
    CourseArchive archive;
    if (!openCourseArchive(archive, options.course, ArchiveAccess::reading)) {
        return commandRefused;
    }
    const std::string& name = archive.file.name;
    if (endsInIncompleteRecord(archive)) {
        // Opened again for writing, under the exclusive lock, and looked at again: what
        // was seen under the shared lock may have changed since.
        closeCourseArchive(archive);
        if (!openCourseArchive(archive, options.course, ArchiveAccess::cutting)) {
            return commandRefused;
        }
        if (endsInIncompleteRecord(archive)) {
            std::string cut = incompleteRecordsFileText(archive.size);
            std::string backup = makeBackupCopy(archive.file);
            truncateByteFile(archive.file, roundOffset(archive.roundCount + 1));
            syncByteFile(archive.file);
            standardOutputWrite(name + ": cut off the " + cut + "; the old file is kept as " +
                                backup + "\n");
        } else {
            sayThatNothingIsCut(archive);  // completed or cut by another program meanwhile
        }
        // The rest is only read, so CARDBOOK may read beside it.
        unlockByteFile(archive.file);
        lockArchive(archive, FileLock::shared);
    } else {
        sayThatNothingIsCut(archive);
    }
    std::uint64_t faults = writeArchiveFaults(archive);
    std::string summary = archiveSummary(archive, faults);
    standardOutputWrite(summary + (faults == 0 ? "\n" : ", left for you to correct\n"));
    flushStandardOutput();
    closeCourseArchive(archive);
    return faults == 0 ? 0 : archiveHasFaults;
}
