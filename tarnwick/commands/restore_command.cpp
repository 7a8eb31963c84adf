// The restore subcommand.
#include "tarnwick/commands/restore_command.h"

#include <CLI/CLI.hpp>

#include "common/course_files.h"
#include "common/cp437_text.h"
#include "common/number_text.h"
#include "platform/byte_file.h"
#include "platform/dir_search.h"
#include "platform/replacement_file.h"
#include "tarnwick/archive/archive_backups.h"
#include "tarnwick/archive/archive_rewrite.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/archive_change.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/export/json_records.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/rounds/round_id.h"

namespace {

// The refusal of a target that is there already; empty when the name is free.
std::string takenTarget(const std::string& target, bool named) {
    // Checked by restoreExport before the export is read and again when the commit fails, so both
    // refusals carry the same words.
    if (!entryExists(target)) {
        return {};
    }
    // Only the default target, COURSE.REC, gets the hint about --backup; whoever typed a name
    // after -o is told just to choose another.
    return "restore: " + resolveExistingName(target) +
           (named ? " exists; restore writes only a new file: name another with -o"
                  : " exists; restore never replaces an archive: name a new file with -o, or "
                    "put a backup back with --backup");
}

// The export's bytes, mapped into memory: an export of a big archive runs to hundreds of
// megabytes, which are read in place, without a copy.
struct ExportBytes {
    ByteFile file;
    MappedBytes mapped;
    std::string_view text() const {
        // The view borrows the mapping, so neither it nor a part of it may be used after
        // unmapExport.
        return {reinterpret_cast<const char*>(mapped.bytes), mapped.size};
    }
};

void mapExport(ExportBytes& document, const std::string& name) {
    openByteFileForReadingOrStop(document.file, name);
    document.mapped = mapByteFile(document.file);
}

// Undoes mapExport in reverse: the mapping goes first, then the file under it. Each mapExport
// needs one such call.
void unmapExport(ExportBytes& document) {
    unmapByteFile(document.mapped);
    closeByteFile(document.file);
}

// The first round whose round_id is not the id of the round made from its fields.
std::string changedRound(const JsonArchive& archive) {
    // The ids of all records are made in one call, in the order of the records, so ids[k] belongs
    // to archive.roundIds[k]. That pairing needs one round_id for each record in the export.
    const std::vector<RoundId> ids = roundIdsOfRecords(archive.records);
    for (std::size_t k = 0; k < ids.size(); ++k) {
        const std::string made = roundIdText(ids[k]);
        if (made != archive.roundIds[k]) {
            // People count rounds from 1, so a difference at k = 0 is reported as round 1. The
            // walk stops at the first difference; later ones are not named.
            return "round " + std::to_string(k + 1) + " has the round_id '" + archive.roundIds[k] +
                   "', but its fields make the round " + made +
                   ": the export was changed after it was made";
        }
    }
    return {};
}

// Everything that can refuse the export (a taken target, unreadable JSON, a round_id that does not
// fit) is settled before beginNewFile, so a refusal up to there has written nothing.
int restoreExport(const RestoreOptions& options) {
    const bool named = !options.output.empty();
    const std::string target = named ? options.output : recordsFileName(options.course);
    if (!named) {
        // Looked up only for the name made from the course; a name given with -o is used as typed.
        // One entry found is enough to refuse, and the first is the one named.
        if (std::vector<std::string> twins = entriesOfDoubtfulName(target); !twins.empty()) {
            return refuseCommand("restore: " + twins.front() +
                                 " exists; restore never replaces an archive: name a new file "
                                 "with -o");
        }
    }
    if (std::string refused = takenTarget(target, named); !refused.empty()) {
        return refuseCommand(refused);
    }
    ExportBytes document;
    mapExport(document, options.exportFile);
    JsonArchive archive;
    std::string problem = readJsonArchive(document.text(), archive);
    // Released before the problem is looked at, so that one call serves both the refusal and the
    // success. What is used from here on, archive and problem, must therefore not point into the
    // mapped bytes.
    unmapExport(document);
    // The ids are compared only after a clean read, because changedRound relies on records and ids
    // that were both filled in completely.
    if (problem.empty()) {
        problem = changedRound(archive);
    }
    if (!problem.empty()) {
        return refuseCommand("restore: " + options.exportFile + ": " + problem +
                             "; nothing restored");
    }
    ReplacementFile file;
    beginNewFile(file, target);
    // A records file is its header followed directly by the records, so these two writes must stay
    // in this order.
    writeReplacement(file, archive.header);
    writeReplacement(file, archive.records);
    // The name was free at the start, but another program may have taken it while the export was
    // read. The commit then fails instead of replacing that file, and what was written so far is
    // abandoned.
    if (!tryCommitAsNewFile(file, target, true)) {
        abandonReplacement(file);
        return refuseCommand(takenTarget(target, named));
    }
    sayMessage("Restored " + countedNoun(archive.roundIds.size(), "round") + " into " + target +
               "\n");
    return 0;
}

// Works in the order open, find the backup, check it, ask, compare, rewrite. Each refusal comes
// before beginArchiveRewrite, so the archive is still as it was.
int restoreBackup(const RestoreOptions& options) {
    const ArchiveChange change{"restore", "restored", "run it again", options.yes};
    CourseArchive archive;
    if (std::string refused = openArchiveToChange(archive, options.course, change);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    // An empty answer means that the name is not among this archive's backups, so an arbitrary
    // file cannot be put in the archive's place.
    const std::string backup = archiveBackupNamed(archive, options.backup);
    if (backup.empty()) {
        return refuseCommand("restore: " + options.backup + " is no backup of " +
                             archive.file.name + " (tarnwick backups " + options.course +
                             " lists them)");
    }
    // The whole backup is held in memory from here on: the bytes checked and counted below are the
    // very ones written after the answer, even if the file changes during the question.
    const std::vector<std::uint8_t> bytes = readWholeRecordsFile(backup);
    if (!isWholeRecordsFile(bytes.size())) {
        return refuseCommand("restore: " + backup + " ends in an " +
                             incompleteRecordsFileText(bytes.size()) +
                             ", which CARDBOOK would stop at; copy it and repair the copy");
    }
    // Taken before the question, so that it records the archive the user is asked about. After the
    // answer, archive.size is compared with the size kept here.
    const ArchiveSnapshot shown = takeArchiveSnapshot(archive);
    // The size check above makes this division exact: a header and three records give 3.
    const std::uint64_t rounds = (bytes.size() - recordsHeaderSize) / roundRecordSize;
    const std::string question = "Put back " + backup + " (" + countedNoun(rounds, "round") +
                                 ") as " + archive.file.name + " (" +
                                 countedNoun(archive.roundCount, "round") + ") (y/n)?";
    // An empty result means go ahead; a text is the reason to stop. The --yes option reaches this
    // call inside change.
    if (std::string refused = confirmArchiveChange(archive, shown, change, question);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    // The backup would take the place of rounds appended meanwhile, which were not shown.
    if (archive.size != shown.size) {
        return refuseCommand("restore: " + archive.file.name +
                             " was changed by another program meanwhile; nothing restored (run "
                             "it again)");
    }
    ArchiveRewrite rewrite;
    beginArchiveRewrite(rewrite, archive);
    writeArchiveRewrite(rewrite, bytes);
    // The returned name is where the old archive is kept, and the message passes it on so that the
    // user can put that file back in turn.
    const std::string kept = finishArchiveRewrite(rewrite, archive);
    sayMessage("Put back " + backup + " as " + archive.file.name + "; the old file is kept as " +
               kept + "\n");
    return 0;
}

}  // namespace

void addRestoreOptions(CLI::App& command, RestoreOptions& options) {
    command.footer(
        "From FILE.json, an export of tarnwick (export --format json), writes the records "
        "file it was made from, byte for byte: the title, the pars and every round's stored "
        "fields, names and title back in code page 437. The round_id of each round is "
        "checked against the round its fields make, so that an export changed since is "
        "refused. It never replaces a file: COURSE.REC must not exist, or -o names a new "
        "file. With --backup FILE, a backup as backups lists it, it puts that backup back in the "
        "archive's place instead, as remove rewrites the archive: the current archive is "
        "kept as a backup in turn.");
    addCourseArgument(command, options.course);
    // Not marked as required, because --backup can stand in its place; runRestoreCommand checks
    // that exactly one of them is given.
    command.add_option("FILE", options.exportFile, "The JSON export to restore")->type_name("");
    command.add_option("--backup", options.backup, "Put this backup of the archive back")
        ->type_name("FILE");
    command
        .add_option("-o,--output", options.output,
                    "Write the restored records file to FILE, a new file, instead of "
                    "COURSE.REC")
        ->type_name("FILE");
    // Only restoreBackup looks at this flag. Restoring an export asks no question, since it writes
    // only a new file.
    command.add_flag("-y,--yes", options.yes, "Put the backup back without asking");
}

int runRestoreCommand(const RestoreOptions& options) {
    // The two tests are equal when both names are missing or both are given, and either case is
    // refused. With only FILE.json they are false and true, and the command goes on.
    if (options.exportFile.empty() == options.backup.empty()) {
        return refuseCommand(
            "restore: name an export (FILE.json) or a backup (--backup FILE), one of them");
    }
    if (!options.backup.empty() && !options.output.empty()) {
        return refuseCommand(
            "restore: -o is for an export; a backup goes back in the archive's place");
    }
    // Exactly one of the two names is set by now, so an empty exportFile means that a backup was
    // named.
    return options.exportFile.empty() ? restoreBackup(options) : restoreExport(options);
}
