// The backups subcommand.
#include "tarnwick/commands/backups_command.h"

#include <CLI/CLI.hpp>
#include <algorithm>

#include "common/number_text.h"
#include "platform/standard_output.h"
#include "tarnwick/archive/archive_backups.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/output/diagnostics.h"

namespace {

// Keeps the last two digits of a value that must not be negative: 5 gives "05", 14 gives "14", 123
// gives "23".
std::string twoDigits(int value) {
    return std::string(1, static_cast<char>('0' + value / 10 % 10)) +
           static_cast<char>('0' + value % 10);
}

// "2024-05-01 14:03"
std::string changedText(const FileChangeTime& changed) {
    // With a four-digit year this is always 16 characters, which the columns of the table count
    // on.
    return std::to_string(changed.year) + "-" + twoDigits(changed.month) + "-" +
           twoDigits(changed.day) + " " + twoDigits(changed.hour) + ":" + twoDigits(changed.minute);
}

// The text right-aligned in width characters.
std::string right(const std::string& text, std::size_t width) {
    // The sizes are unsigned, so the comparison keeps the subtraction from wrapping round to a
    // huge width. A text longer than the column is written whole and pushes the rest of its line
    // to the right.
    return std::string(width > text.size() ? width - text.size() : 0, ' ') + text;
}

std::string left(const std::string& text, std::size_t width) {
    return text + std::string(width > text.size() ? width - text.size() : 0, ' ');
}

}  // namespace

void addBackupsOptions(CLI::App& command, BackupsOptions& options) {
    command.footer(
        "Lists the backups that repair, remove, rename, merge and restore kept beside the "
        "archive (COURSE.REC.bak, .bak.1, ...), the most recently changed first: when each "
        "was last changed, its bytes and rounds, and how the archive differs from it, in "
        "rounds added since (the archive holds them, the backup does not) and removed since "
        "(the backup holds them, the archive does not). restore --backup FILE puts one "
        "back.");
    addCourseArgument(command, options.course);
}

int runBackupsCommand(const BackupsOptions& options) {
    CourseArchive archive;
    if (std::string refused = openCourseArchive(archive, options.course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    stopUnlessArchiveIsWhole(archive);
    // Each backup is compared with the archive while that is still open; the list is all the table
    // needs, so the archive can be closed before anything is printed.
    const std::vector<ArchiveBackup> backups = archiveBackups(archive);
    closeCourseArchive(archive);
    // Having no backups is not a refusal: it gives a note, no table heading and exit code 0.
    if (backups.empty()) {
        sayNote(archive.file.name + " has no backups");
        return 0;
    }
    // 6 is the length of the heading "Backup", the least width of the first column.
    std::size_t nameWidth = 6;
    for (const ArchiveBackup& backup : backups) {
        nameWidth = std::max(nameWidth, backup.name.size());
    }
    // The heading must match the widths below: after the name come 2 blanks, 16 characters of date
    // and 12 of bytes, 30 together, which is where "Bytes" ends; then three columns of 9.
    std::string table =
        left("Backup", nameWidth) + "  Changed                Bytes   Rounds    Added  Removed\n";
    // The rows keep the order in which archiveBackups returns them.
    for (const ArchiveBackup& backup : backups) {
        table += left(backup.name, nameWidth) + "  " + changedText(backup.changed) +
                 right(std::to_string(backup.size), 12) + right(std::to_string(backup.rounds), 9) +
                 right(std::to_string(backup.added), 9) + right(std::to_string(backup.removed), 9);
        // A backup cut off within a record is still listed with its figures, and marked at the end
        // of its row.
        if (!backup.whole) {
            table += "  (ends in an incomplete record)";
        }
        table += '\n';
    }
    writeLines(LinesTo::data, table);
    flushStandardOutput();
    return 0;
}
