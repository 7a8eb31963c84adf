// The rename subcommand.
#include "tarnwick/commands/rename_command.h"

#include <CLI/CLI.hpp>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "platform/standard_output.h"
#include "tarnwick/archive/archive_rewrite.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/archive/player_rename.h"
#include "tarnwick/commands/archive_change.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/rounds/round_filter.h"
#include "tarnwick/rounds/round_id.h"

namespace {

// The new name as the game stores it, or the refusal.
std::string storedNewName(const std::string& typed, std::string& stored) {
    // The empty name is caught first, to get a sentence of its own. The caller may use stored only
    // when the returned text is empty.
    if (typed.empty()) {
        return "rename: the new name is empty; a player's name has 1 to 8 characters";
    }
    if (std::string problem = typedNameProblem(typed); !problem.empty()) {
        return "rename: " + problem;
    }
    if (!utf8AsCp437(typed, stored)) {
        return "rename: '" + typed +
               "' holds a character that the game cannot store (its names are code page 437)";
    }
    return {};
}

// "ALCIE (2 rounds), Alcie (1 round)"
std::string spellingsText(const std::vector<NameSpelling>& spellings) {
    std::string text;
    for (const NameSpelling& spelling : spellings) {
        if (!text.empty()) {
            text += ", ";
        }
        // The spellings are kept in code page 437, as the records hold them, and are turned into
        // UTF-8 only to be shown.
        text += cp437AsUtf8(spelling.stored) + " (" + countedNoun(spelling.rounds, "round") + ")";
    }
    return text;
}

// The old and the new id of every round whose id the rename changes, a line each.
std::string changedIds(CourseArchive& archive, const std::vector<NameSpelling>& spellings,
                       std::string_view newName) {
    // The renaming is tried on a copy in memory, and the archive's file is left alone. It has to
    // be the whole archive, because an id holds a round's place among the rounds of the same key,
    // which depends on the other records.
    std::vector<std::uint8_t> records = readArchiveRecords(archive);
    const std::vector<RoundId> before = roundIdsOfRecords(records);
    std::vector<bool> renamed(before.size());
    for (std::size_t k = 0; k < before.size(); ++k) {
        std::span<std::uint8_t, roundRecordSize> record(records.data() + k * roundRecordSize,
                                                        roundRecordSize);
        const std::string_view stored = recordedName(RecordedRound{record});
        for (const NameSpelling& spelling : spellings) {
            if (spelling.stored == stored) {
                // This overwrites the name that stored was taken from, so the loop must end at the
                // first match rather than compare further spellings.
                renameRecord(record, newName);
                renamed[k] = true;
                break;
            }
        }
    }
    const std::vector<RoundId> after = roundIdsOfRecords(records);
    std::string lines;
    for (std::size_t k = 0; k < before.size(); ++k) {
        // A round that keeps its name can still get a new id. If an earlier round becomes
        // identical to a later one, it takes the first place and the later round moves to the
        // second, so both have a line.
        if (renamed[k] || before[k] != after[k]) {
            lines += roundIdText(before[k]) + ' ' + roundIdText(after[k]) + '\n';
        }
    }
    return lines;
}

}  // namespace

void addRenameOptions(CLI::App& command, RenameOptions& options) {
    command.footer(
        "Gives every round whose stored name is OLD, spelled exactly as stored, the name "
        "NEW; with --match, every stored spelling that OLD matches by the name rule (as -p "
        "matches), all listed before the question. NEW is stored as typed, at most 8 "
        "characters that code page 437 holds: CARDBOOK matches names exactly, so type it as "
        "you type it in the game. The archive is rewritten as remove rewrites it, the old "
        "file kept as a backup. A renamed round gets a new id (ids come from a round's bytes); "
        "--ids prints each old id and its new one.");
    addCourseArgument(command, options.course);
    // OLD and NEW are kept as typed, in UTF-8; runRenameCommand makes the stored forms.
    command.add_option("OLD", options.oldName, "The stored name whose rounds are renamed")
        ->required()
        ->type_name("");
    command.add_option("NEW", options.newName, "The new name, as the game will store it")
        ->required()
        ->type_name("");
    command.add_flag("--match", options.match,
                     "Rename every stored spelling that OLD matches by the name rule");
    command.add_flag("--ids", options.ids,
                     "Print each renamed round's old id and new id on standard output");
    command.add_flag("-y,--yes", options.yes, "Rename without asking");
}

int runRenameCommand(const RenameOptions& options) {
    std::string newName;
    // Both names are checked before the archive is opened, so a bad name is refused without
    // touching it.
    if (std::string refused = storedNewName(options.newName, newName); !refused.empty()) {
        return refuseCommand(refused);
    }
    if (std::string problem = typedNameProblem(options.oldName); !problem.empty()) {
        return refuseCommand("rename: " + problem);
    }
    const NamedPlayer typedOld = namedPlayer(options.oldName);
    // Holds both ways to search: the key for the name rule, used with --match, and the exact
    // stored bytes otherwise.
    NameToRename oldName;
    oldName.byRule = options.match;
    oldName.key = typedOld.key;
    // A name that code page 437 cannot hold is no stored spelling: it finds no round.
    const bool storable = utf8AsCp437(options.oldName, oldName.stored);
    const ArchiveChange change{"rename", "renamed", "run it again", options.yes};
    CourseArchive archive;
    if (std::string refused = openArchiveToChange(archive, options.course, change);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    std::vector<NameSpelling> spellings;
    // Without --match the search compares stored bytes, which a name outside code page 437 does
    // not have, so it is skipped. With --match the key is enough. The last argument is the number
    // of the first round to look at, here the start of the archive.
    if (storable || options.match) {
        addSpellingsToRename(spellings, archive, oldName, newName, 1);
    }
    if (spellings.empty()) {
        // OLD names NEW itself, whose rounds are left as they are.
        const bool sameName = options.match ? storedNameKey(newName) == oldName.key
                                            : storable && oldName.stored == newName;
        // An empty result has two meanings. When OLD and NEW are the same name there is nothing to
        // do and the command succeeds; otherwise OLD was not found and the command is refused.
        if (sameName) {
            sayNote("rename: no round of " + archive.file.name + " has another name that " +
                    options.oldName + " finds; nothing renamed");
            return 0;
        }
        // As -p answers a name that matches none, with the nearest stored spellings.
        return refuseCommand("rename: " + unknownPlayerRefusal(archive, typedOld));
    }
    const std::uint64_t rounds = roundsOfSpellings(spellings);
    sayMessage("Stored names to rename: " + spellingsText(spellings) + "\n");
    // The round count is noted before the question because confirmArchiveChange can raise it. The
    // second search starts just after it: with 40 rounds shown it begins at round 41, so the first
    // 40 are not counted twice.
    const ArchiveSnapshot shown = takeArchiveSnapshot(archive);
    const std::uint64_t roundsShown = archive.roundCount;

    const std::string question = "Rename " + countedNoun(rounds, "round") + " to " +
                                 options.newName + " in " + archive.file.name + " (y/n)?";
    if (std::string refused = confirmArchiveChange(archive, shown, change, question);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    // Rounds appended meanwhile may hold one of the spellings too: they are renamed with
    // the others and counted.
    addSpellingsToRename(spellings, archive, oldName, newName, roundsShown + 1);
    // Must come before the rewrite, as it reads the old names from the archive, and after the
    // second search, so that appended rounds get their lines too.
    const std::string ids = options.ids ? changedIds(archive, spellings, newName) : "";
    ArchiveRewrite rewrite;
    beginArchiveRewrite(rewrite, archive);
    writeRenamedArchive(archive, spellings, newName, rewrite);
    const std::string backup = finishArchiveRewrite(rewrite, archive);
    // Printed only once the archive has been replaced, so that a rename that was refused or failed
    // leaves no list of new ids behind. Without --ids the text is empty.
    standardOutputWrite(ids);
    flushStandardOutput();
    // Counted afresh, since the second search may have added rounds: if three were asked about and
    // one more was appended, this says four.
    sayMessage("Renamed " + countedNoun(roundsOfSpellings(spellings), "round") + " to " +
               options.newName + " in " + archive.file.name + "; the old file is kept as " +
               backup + "\n");
    return 0;
}
