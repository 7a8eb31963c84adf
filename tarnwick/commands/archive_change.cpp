// The question before a change of the archive, and the look at it again under the lock.
#include "tarnwick/commands/archive_change.h"

#include "common/letter_case.h"
#include "platform/terminal_question.h"

namespace {

std::string missingTerminalRefusal(std::string_view command, std::string_view verb, bool yes) {
    if (yes || terminalAvailable()) {
        return {};
    }
    std::string refusal(command);
    refusal += ": there is no terminal to ask on; give --yes to ";
    refusal += verb;
    refusal += " without asking";
    return refusal;
}

}  // namespace

std::string openArchiveToChange(CourseArchive& archive, const std::string& course,
                                std::string_view command, std::string_view verb, bool yes) {
    if (std::string refused = missingTerminalRefusal(command, verb, yes); !refused.empty()) {
        return refused;
    }
    if (std::string refused = openCourseArchive(archive, course, ArchiveAccess::reading);
        !refused.empty()) {
        return refused;
    }
    stopUnlessArchiveIsWhole(archive);
    return {};
}

bool confirmedOnTerminal(std::string_view question) {
    std::string word = upperCase(askOnTerminal(question));
    return word == "Y" || word == "YES";
}

std::string confirmArchiveChange(CourseArchive& archive, const ArchiveSnapshot& shown,
                                 const ArchiveChange& change) {
    // No lock while the question waits: CARDBOOK may read and append meanwhile.
    unlockByteFile(archive.file);
    std::string refusal(change.command);
    if (!change.yes && !confirmedOnTerminal(change.question)) {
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
    return {};
}
