// The check subcommand.
#include "tarnwick/commands/check_command.h"

#include <CLI/CLI.hpp>

#include "platform/program_stop.h"
#include "platform/standard_output.h"
#include "tarnwick/archive/archive_faults.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/output/diagnostics.h"

void addCheckOptions(CLI::App& command, CheckOptions& options) {
    // footer() replaces the whole text while addExamples appends to what is there, so examples for
    // this command have to be added after this call.
    command.footer(
        "Reads the whole archive and writes one line per fault on standard output: an "
        "incomplete last record, pars outside 3 to 5, and each round's fields outside their "
        "values (month, day, a year before 1980, tee, gender or condition code, a hole of 0 "
        "strokes), then the number of rounds and faults. Never writes to the archive. Exit "
        "code 0 when the archive is sound, 210 when it is not.");
    // CLI11 fills options.course during the parse, through a reference, so options must outlive
    // it.
    addCourseArgument(command, options.course);
}

int runCheckCommand(const CheckOptions& options) {
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    // The call writes the fault lines itself, so it comes before the summary; its count feeds both
    // the summary and the exit code: 0 gives 0, 3 gives archiveHasFaults.
    const std::uint64_t faults = writeArchiveFaults(archive, LinesTo::data).count;
    standardOutputWrite(archiveSummary(archive, faults) + "\n");
    flushStandardOutput();
    closeCourseArchive(archive);
    return faults == 0 ? 0 : archiveHasFaults;
}
