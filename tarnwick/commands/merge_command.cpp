// The merge subcommand.
#include "tarnwick/commands/merge_command.h"

#include <CLI/CLI.hpp>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "platform/standard_output.h"
#include "tarnwick/archive/archive_merge.h"
#include "tarnwick/archive/archive_rewrite.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/commands/archive_change.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/rounds/round_table.h"

namespace {

// What the merge adds: the other file's records and which of them the archive lacks.
struct MergeAdditions {
    // Both vectors hold raw records end to end, roundRecordSize bytes each. added has one flag for
    // each record of other, in that file's order, and count is the number of flags set.
    std::vector<std::uint8_t> own;
    std::vector<std::uint8_t> other;
    std::vector<bool> added;
    std::uint64_t count = 0;
};

// Needs other to be filled first, by readOtherFile. It replaces own, added and count together, so
// it can be run again when the archive has grown.
void findAdditions(MergeAdditions& additions, CourseArchive& archive) {
    additions.own = readArchiveRecords(archive);
    additions.added = roundsNotHeld(additions.own, additions.other);
    additions.count = static_cast<std::uint64_t>(
        std::count(additions.added.begin(), additions.added.end(), true));
}

// The table of the rounds to add, with the numbers they get in the merged archive.
std::string additionsTable(const MergeAdditions& additions, const HoleCard& pars) {
    // numbers has one entry for each flag set, not for each record of other, so next moves only
    // when a round is listed. With the flags false, true, true, the record at k = 1 takes
    // numbers[0] and the one at k = 2 takes numbers[1].
    const std::vector<std::uint64_t> numbers =
        mergedNumbers(additions.own, additions.other, additions.added);
    // back() on an empty vector is undefined, so no additions give 0.
    const std::uint64_t last = numbers.empty() ? 0 : numbers.back();
    std::string table = roundTableHeader(last, false) + "\n";
    std::size_t next = 0;
    RoundRecord round;
    for (std::size_t k = 0; k < additions.added.size(); ++k) {
        if (additions.added[k]) {
            decodeRound(std::span<const std::uint8_t, roundRecordSize>(
                            additions.other.data() + k * roundRecordSize, roundRecordSize),
                        round);
            appendRoundTableLine(table, numbers[next++], last, round, pars, nullptr);
            table += '\n';
        }
    }
    return table;
}

// Reads the other file whole, under its shared lock. Returns an empty text or the refusal.
std::string readOtherFile(CourseArchive& other, MergeAdditions& additions,
                          const CourseArchive& archive, const std::string& path) {
    // runMergeCommand prints the refusals of this function as they are, so the command's name is
    // put in front here.
    if (std::string refused = openRecordsFileAt(other, path); !refused.empty()) {
        return "merge: " + refused;
    }
    // The identities of the two open files are compared, not their paths, since one file can be
    // reached by several paths.
    if (byteFileIdentity(other.file) == byteFileIdentity(archive.file)) {
        closeCourseArchive(other);
        return "merge: " + path + " is " + archive.file.name +
               " itself; name another records file of the course";
    }
    // The check comes before the read, so that the records merged are those of a file that passed
    // it.
    stopUnlessArchiveIsWhole(other);
    additions.other = readArchiveRecords(other);
    // Only the file is done with here: runMergeCommand still takes the pars, the title and the
    // file name from other after the close.
    closeCourseArchive(other);
    return {};
}

}  // namespace

// CLI11 keeps references to these fields and fills them while it parses, so options must outlive
// the parse.
void addMergeOptions(CLI::App& command, MergeOptions& options) {
    command.footer(
        "Adds the rounds of OTHER, another records file of the course (a path, or a course as "
        "COURSE is named), that the archive does not hold yet: a round is held when an "
        "identical record is there, counted with multiplicity. The merged archive is in the "
        "order of play: by stored date, the archive's own rounds first within a day, each "
        "file's order kept. The pars must be the same; the archive keeps its title. The rounds "
        "to add are listed with the numbers they get; rounds after them move, ids stay (but "
        "the -N of identical records). The archive is rewritten as remove rewrites it, the "
        "old file kept as a backup; OTHER is only read.");
    addCourseArgument(command, options.course);
    command.add_option("OTHER", options.other, "The records file whose rounds are added")
        ->required()
        ->type_name("");
    command.add_flag("-n,--dry-run", options.dryRun,
                     "List the rounds that would be added on standard output; change nothing");
    command.add_flag("-y,--yes", options.yes, "Merge without asking");
}

int runMergeCommand(const MergeOptions& options) {
    // A dry run asks nothing.
    const ArchiveChange change{"merge", "merged", "run it again", options.yes || options.dryRun};
    // Opened before OTHER, because readOtherFile compares the other file with this one.
    CourseArchive archive;
    if (std::string refused = openArchiveToChange(archive, options.course, change);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    CourseArchive other;
    MergeAdditions additions;
    if (std::string refused = readOtherFile(other, additions, archive, options.other);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    // Stops before any round is compared or listed: the table scores the added rounds against the
    // archive's pars, and the new file gets the archive's header, so rounds played to other pars
    // would be shown wrongly.
    if (std::string difference = parsDifference(archive, other); !difference.empty()) {
        return refuseCommand("merge: the pars differ: " + difference +
                             "; these are not archives of one course");
    }
    if (other.title != archive.title) {
        sayNote("merge: the title of " + other.file.name + ", '" + cp437AsUtf8(other.title) +
                "', differs; " + archive.file.name + " keeps its own, '" +
                cp437AsUtf8(archive.title) + "'");
    }
    findAdditions(additions, archive);
    // Having nothing to add counts as success and ends before the question, so no rewrite is begun
    // and no backup made.
    if (additions.count == 0) {
        sayNote("merge: " + archive.file.name + " holds every round of " + other.file.name +
                "; nothing merged");
        return 0;
    }
    const std::string table = additionsTable(additions, archive.pars);
    const std::string what = countedNoun(additions.count, "round") + " of " + other.file.name +
                             " to " + archive.file.name;
    // The table goes out as data and the sentence as a message, so redirected output holds the
    // table alone.
    if (options.dryRun) {
        writeLines(LinesTo::data, table);
        flushStandardOutput();
        sayMessage("Would add " + what + "; nothing changed\n");
        return 0;
    }
    writeLines(LinesTo::messages, table);
    // Both are taken before the question, because confirmArchiveChange can let in appended rounds
    // and raise archive.roundCount.
    const ArchiveSnapshot shown = takeArchiveSnapshot(archive);
    const std::uint64_t roundsShown = archive.roundCount;

    if (std::string refused =
            confirmArchiveChange(archive, shown, change, "Add " + what + " (y/n)?");
        !refused.empty()) {
        return refuseCommand(refused);
    }
    // Rounds that CARDBOOK appended meanwhile may be some of those to add.
    if (archive.roundCount != roundsShown) {
        // own must be read again as well, since the new archive is written from it and the
        // appended rounds would otherwise be lost. The count can fall: if three rounds were listed
        // and one of them was appended meanwhile, two are added, and the closing message says two.
        findAdditions(additions, archive);
    }
    ArchiveRewrite rewrite;
    // The header goes first and the records follow it, the order they have in the file. The
    // backup's name is known only once finishArchiveRewrite has returned.
    beginArchiveRewrite(rewrite, archive);
    copyArchiveHeader(archive, rewrite);
    writeMergedRecords(additions.own, additions.other, additions.added, rewrite);
    const std::string backup = finishArchiveRewrite(rewrite, archive);
    sayMessage("Added " + countedNoun(additions.count, "round") + " of " + other.file.name +
               " to " + archive.file.name + "; the old file is kept as " + backup + "\n");
    return 0;
}
