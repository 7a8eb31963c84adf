// The check subcommand.
#include "tarnwick/check_command.h"

#include <CLI/CLI.hpp>
#include <vector>

#include "platform/program_stop.h"
#include "platform/standard_output.h"
#include "tarnwick/archive_faults.h"
#include "tarnwick/command_line.h"
#include "tarnwick/course_archive.h"
#include "tarnwick/diagnostics.h"

namespace {

// Adds a plain s for every count but 1: "0 rounds", "1 round", "2 rounds". A noun with another
// plural does not fit here.
std::string counted(std::uint64_t count, const std::string& noun) {
    return std::to_string(count) + " " + noun + (count == 1 ? "" : "s");
}

// where is either empty or a prefix that brings its own colon and blank, such as "round 17: ".
void writeFault(LinesTo to, const std::string& fileName, const std::string& where,
                const std::string& fault) {
    writeLines(to, fileName + ": " + where + fault + "\n");
}

}  // namespace

void addCheckOptions(CLI::App& command, CheckOptions& options) {
    command.footer(
        "Reads the whole archive and writes one line per fault on standard output: an "
        "incomplete last record, pars outside 3 to 5, and each round's fields outside their "
        "values (month, day, a year before 1980, tee, gender or condition code, a hole of 0 "
        "strokes), then the number of rounds and faults. Never writes to the archive. Exit "
        "code 0 when the archive is sound, 210 when it is not.");
    addCourseArgument(command, options.course);
}

std::string archiveSummary(const CourseArchive& archive, std::uint64_t faults) {
    return archive.file.name + ": " + counted(archive.roundCount, "round") + ", " +
           (faults == 0 ? std::string("no faults") : counted(faults, "fault"));
}

std::uint64_t writeArchiveFaults(CourseArchive& archive, LinesTo to) {
    const std::string& name = archive.file.name;
    std::uint64_t count = 0;
    // Without a complete header there are no pars or rounds to judge, so only the length check at
    // the end has anything to report.
    if (archive.headerComplete) {
        for (const std::string& fault : parFaults(archive.pars)) {
            writeFault(to, name, "", fault);
            ++count;
        }
        std::vector<std::string> faults;
        RoundRecord round;
        // The walk sets its own starting place, so it does not matter where the caller left the
        // file position.
        seekArchiveRound(archive, 1);
        for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
            readRound(archive.file, round);
            // appendRoundFaults adds to the list, so without clearing it the faults of earlier
            // rounds would be written and counted again under this number.
            faults.clear();
            appendRoundFaults(faults, round);
            for (const std::string& fault : faults) {
                writeFault(to, name, "round " + std::to_string(number) + ": ", fault);
                ++count;
            }
        }
    }
    // Stands outside the header check so that a file too short for its header is looked at too. It
    // adds at most one fault.
    std::string incomplete = incompleteRecordsFileText(archive.size);
    if (!incomplete.empty()) {
        writeFault(to, name, "", incomplete);
        ++count;
    }
    // Counts faults, not faulty rounds: a round with a bad month and a bad tee adds 2.
    return count;
}

int runCheckCommand(const CheckOptions& options) {
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    // The archive is not required to be whole here, unlike in the commands that stop for it,
    // because an incomplete last record is one of the faults to list. The fault lines come first,
    // as the summary needs their number.
    std::uint64_t faults = writeArchiveFaults(archive, LinesTo::data);
    standardOutputWrite(archiveSummary(archive, faults) + "\n");
    flushStandardOutput();
    closeCourseArchive(archive);
    return faults == 0 ? 0 : archiveHasFaults;
}
