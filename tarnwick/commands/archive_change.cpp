// The question before a change of the archive, and the look at it again under the lock.
#include "tarnwick/commands/archive_change.h"

#include <cstdint>

#include "common/key_input.h"
#include "platform/byte_file.h"
#include "platform/console.h"
#include "platform/terminal_question.h"

namespace {

std::string missingTerminalRefusal(const ArchiveChange& change) {
    if (change.yes || terminalAvailable()) {
        return {};
    }
    std::string refusal(change.command);
    refusal.append(": there is no terminal to ask on; give --yes to ")
        .append(change.command)
        .append(" without asking");
    return refusal;
}

// Why the archive cannot be rewritten: a file with more than one name (a hard link), of
// which the new file would replace this name alone, the other names keeping every round.
// Empty when it has one name. (A symbolic link is followed to the file it leads to.)
std::string oneNameOnly(const CourseArchive& archive, const ArchiveChange& change) {
    const std::uint64_t names = byteFileLinkCount(archive.file);
    if (names <= 1) {
        return {};
    }
    std::string refusal(change.command);
    refusal.append(": ")
        .append(archive.file.name)
        .append(" is one file with ")
        .append(std::to_string(names))
        .append(
            " names (hard links), of which a new archive would replace this one alone; "
            "nothing ")
        .append(change.done)
        .append(": keep one name (find -samefile ")
        .append(archive.file.name)
        .append(" shows the others) and ")
        .append(change.command)
        .append(" again");
    return refusal;
}

}  // namespace

std::string openArchiveToChange(CourseArchive& archive, const std::string& course,
                                const ArchiveChange& change) {
    if (std::string refused = missingTerminalRefusal(change); !refused.empty()) {
        return refused;
    }
    if (std::string refused = openCourseArchive(archive, course, ArchiveAccess::reading);
        !refused.empty()) {
        return refused;
    }
    stopUnlessArchiveIsWhole(archive);
    return oneNameOnly(archive, change);
}

bool confirmedOnTerminal(std::string_view question) {
    startConsole();
    consoleWrite(question);
    KeyState keys;
    const bool yes = readYesNo(keys);
    restoreConsole();
    return yes;
}

std::string confirmArchiveChange(CourseArchive& archive, const ArchiveSnapshot& shown,
                                 const ArchiveChange& change, std::string_view question) {
    // No lock while the question waits: CARDBOOK may read and append meanwhile.
    unlockByteFile(archive.file);
    std::string refusal(change.command);
    if (!change.yes && !confirmedOnTerminal(question)) {
        return refusal.append(": nothing ").append(change.done);
    }
    // Rounds appended meanwhile are kept; an archive replaced or rewritten meanwhile may
    // hold other rounds than those shown.
    if (!relockUnchanged(archive, shown)) {
        return refusal.append(": ")
            .append(archive.file.name)
            .append(" was changed by another program meanwhile; nothing ")
            .append(change.done)
            .append(" (")
            .append(change.again)
            .append(")");
    }
    return oneNameOnly(archive, change);
}
