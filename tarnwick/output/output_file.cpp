// Where an output that the user names goes, and the writes into it.
#include "tarnwick/output/output_file.h"

#include <cerrno>
#include <optional>
#include <utility>

#include "common/course_files.h"
#include "common/letter_case.h"
#include "platform/block_writer.h"
#include "platform/dir_search.h"
#include "platform/path_target.h"
#include "platform/program_stop.h"
#include "platform/standard_output.h"
#include "tarnwick/output/diagnostics.h"

namespace {

// The names that no output may take, wherever they are: those of the game's files and the
// records file, the backups of a records file, and DATE.TMP.
enum class KeptName { none, gameOrArchive, backup, savedDate };

// Only the last part of the path is judged, in upper case, so neither the directory nor the letter
// case lets a kept name through: "old/date.tmp" is compared as "DATE.TMP".
KeptName keptNameOf(std::string_view path) {
    const std::string last = upperCase(path.substr(directoryPart(path).size()));
    if (endsInKeptExtension(last)) {
        return KeptName::gameOrArchive;
    }
    if (namesARecordsBackup(last)) {
        return KeptName::backup;
    }
    return last == savedDateFileName ? KeptName::savedDate : KeptName::none;
}

// The subject tells the user which name is at fault. When a link or its end matched, as "out.csv"
// that leads to "DATE.TMP", the sentence reads "out.csv leads to DATE.TMP, the name of ...". A
// kept value of none would get the saved date's words, so callers pass another one.
std::string keptNameReason(const std::string& name, const std::string& matched, KeptName kept) {
    std::string what =
        kept == KeptName::gameOrArchive ? "a name of the game's or the archive's files"
        : kept == KeptName::backup ? "a name of the archive's backups, which are never written over"
                                   : "the name of the date that datemark saves";
    std::string subject = matched == name ? name + " is " : name + " leads to " + matched + ", ";
    return subject + what + "; choose another";
}

// Why the output is refused as one of the course's kept files, by its name, the names of
// the links it passes, or the file it is; empty when it is none.
std::string keptFileReason(const std::string& name, const PathTarget& target,
                           const std::optional<FileIdentity>& identity, const std::string& course) {
    // The names are tried in the order they are passed: the one the user gave, each link, then the
    // end of the links. The first kept one gives the reason.
    std::vector<std::string> names = {name};
    names.insert(names.end(), target.links.begin(), target.links.end());
    // An output that stands for a descriptor is not opened by its path, so that path is no name to
    // judge.
    if (target.descriptor < 0) {
        names.push_back(target.path);
    }
    for (const std::string& passed : names) {
        if (KeptName kept = keptNameOf(passed); kept != KeptName::none) {
            return keptNameReason(name, passed, kept);
        }
    }
    // Names cannot show a hard link or a redirected descriptor, so the file itself is compared
    // with each kept file on disk. Without an identity (no file there yet) the names alone decide.
    if (identity) {
        for (const std::string& kept : existingKeptFiles(course)) {
            if (fileIdentityOf(kept) == identity) {
                std::string reason = name + " is the course's file ";
                reason += kept;
                reason += " under another name; choose another";
                return reason;
            }
        }
    }
    return {};
}

std::string descriptorWords(int descriptor) {
    if (descriptor == standardOutputDescriptor) {
        return "standard output";
    }
    if (descriptor == standardErrorDescriptor) {
        return "standard error";
    }
    return "descriptor " + std::to_string(descriptor);
}

// The descriptor is asked first, since a name such as /dev/stdout is described by what it stands
// for and not by the kind of its entry. Missing names, regular files and directories are dealt
// with by openOutputFile before it asks for these words.
std::string kindWords(const PathTarget& target) {
    if (target.descriptor >= 0) {
        return descriptorWords(target.descriptor);
    }
    switch (target.kind) {
        case EntryKind::characterDevice:
            return "a character device";
        case EntryKind::blockDevice:
            return "a block device";
        case EntryKind::fifo:
            return "a FIFO";
        case EntryKind::socket:
            return "a socket";
        default:
            return "a special file";
    }
}

// Sets the way as well as opening the file, since the later writes and the close choose
// output.special by it.
void openSpecialFile(OutputFile& output, const PathTarget& target) {
    output.way = OutputWay::special;
    if (target.descriptor >= 0) {
        openDescriptorOutput(output.special, output.name, target.descriptor);
        return;
    }
    // The first try does not wait, so the note can be said before the program blocks on a FIFO
    // without a reader; the second try, with true, does the waiting.
    if (!openSpecialOutput(output.special, output.name, target.path, target.kind, false)) {
        sayNote("waiting for a reader of " + output.name);
        openSpecialOutput(output.special, output.name, target.path, target.kind, true);
    }
}

}  // namespace

// Each kept name is looked up as a pattern in its directory instead of being taken as written, so
// the list holds the entries as the directory has them and leaves out files that do not exist.
std::vector<std::string> existingKeptFiles(const std::string& course) {
    std::vector<std::string> names;
    auto addEntries = [&](std::string_view directory, const std::string& pattern) {
        for (const std::string& entry : findEntries(directory, pattern)) {
            // The search gives the entry alone. Nothing is put between the two, so the directory
            // part has to bring its own closing separator, or be empty.
            names.push_back(std::string(directory) + entry);
        }
    };
    for (const std::string& kept : keptCourseFileNames(course)) {
        const std::string_view directory = directoryPart(kept);
        addEntries(directory, kept.substr(directory.size()));
    }
    addEntries(directoryPart(course), recordsBackupPattern(course));
    return names;
}

// The order of the checks matters: a kept file is refused first, then come the stops and the
// refusals by kind, and the special file is opened last, so that no refused output is opened or
// waited for. An output that is to be replaced is only recorded here.
std::string openOutputFile(OutputFile& output, const std::string& name, const std::string& course,
                           OutputKind kind) {
    // Starts from a fresh value, so begun, blockError and the descriptors of an earlier use do not
    // carry over; the way is then standardOutput until a branch below changes it.
    output = OutputFile{};
    output.name = name;
    const bool regularOnly = kind == OutputKind::regularFileOnly;
    if (name == "-") {
        PathTarget standardOutput;
        standardOutput.descriptor = standardOutputDescriptor;
        // The shell may have sent standard output into one of the course's files. There is no path
        // to judge, so the identity of the open descriptor has to show it.
        if (std::string why = keptFileReason("standard output", standardOutput,
                                             descriptorIdentity(standardOutputDescriptor), course);
            !why.empty()) {
            return why;
        }
        // A format that needs a regular file refuses "-" even when the shell has redirected
        // standard output into one.
        return regularOnly ? "- is standard output, not a regular file" : std::string();
    }

    const PathTarget target = followPath(name);
    std::optional<FileIdentity> identity;
    if (target.kind != EntryKind::missing) {
        identity = target.identity;
    }
    if (std::string why = keptFileReason(name, target, identity, course); !why.empty()) {
        return why;
    }
    // A link that belongs to another user is not followed: the program stops with the error the
    // system gives for a denied open.
    if (target.linkOfAnotherUser) {
        stopOnSystemError(EACCES, "opening", name);
    }
    if (target.descriptor < 0 &&
        (target.kind == EntryKind::missing || target.kind == EntryKind::regularFile)) {
        // The end of the links is kept as the target, not the name typed, so that the replacement
        // takes the place of the file and the links stay.
        output.way = OutputWay::replacement;
        output.target = target.path;
        return {};
    }
    if (target.descriptor < 0 && target.kind == EntryKind::directory) {
        stopOnSystemError(EISDIR, "creating", name);
    }
    // Asked before anything is opened, so that a FIFO is refused at once instead of being waited
    // for.
    if (regularOnly) {
        return name + " is " + kindWords(target) + ", not a regular file";
    }
    // A descriptor is taken whatever it leads to, since it is open already. Among the paths, a
    // block device or a kind not listed here is refused below.
    bool writable = target.descriptor >= 0 || target.kind == EntryKind::characterDevice ||
                    target.kind == EntryKind::fifo || target.kind == EntryKind::socket;
    if (!writable) {
        return name + " is " + kindWords(target) +
               ", which tarnwick does not write into; choose a file, a pipe or a character device";
    }
    openSpecialFile(output, target);
    return {};
}

namespace {

// The descriptor that the output's text goes to, the replacement begun and what standard
// output holds written first.
int outputDescriptor(OutputFile& output) {
    switch (output.way) {
        case OutputWay::standardOutput:
            // A block goes straight to the descriptor, past the buffer of standardOutputWrite, so
            // text still in that buffer must go out first or it would land after the block.
            flushStandardOutput();
            return standardOutputDescriptor;
        case OutputWay::replacement:
            if (!output.begun) {
                // An empty write begins the replacement, so that beginReplacement is called in one
                // place and the descriptor exists before it is returned.
                writeOutputFile(output, {});
            }
            return output.replacement.descriptor;
        case OutputWay::special:
            break;
    }
    return output.special.descriptor;
}

// A block that the output refused, of those whose outcome the writing thread has given,
// stops the program as the failed write of writeOutputFile would.
void stopOnRefusedOutputBlock(OutputFile& output) {
    // The error is taken and cleared in one step, so the stop below reports this one whatever
    // settling the remaining blocks puts into blockError.
    const int error = std::exchange(output.blockError, 0);
    if (error == 0) {
        return;
    }
    // The blocks still in hand go first, before the output they go to is dropped.
    settleBlockWrite();
    // Each case ends in a stop, which is why none has a break. A reader that closed the pipe ends
    // the program in its own way before the general error is reported; a replacement has no
    // reader, and is abandoned first so that the target stays as it was.
    switch (output.way) {
        case OutputWay::standardOutput:
            endWhenTheReaderClosed(error);
            stopOnSystemError(error, "writing", "standard output");
        case OutputWay::replacement:
            abandonReplacement(output.replacement);
            stopOnSystemError(error, "writing", output.replacement.name);
        case OutputWay::special:
            endWhenTheReaderClosed(error);
            stopOnSystemError(error, "writing", output.special.name);
    }
}

// Every block in the writing thread's hand written, and the stop of one the output refused.
void settleOutputBlock(OutputFile& output) {
    // Waiting comes first: only then has every block its outcome, and the check that follows
    // misses none.
    settleBlockWrite();
    stopOnRefusedOutputBlock(output);
}

}  // namespace

// Looks only at the errors already reported and does not wait for blocks in hand, so a refused
// block may show up some calls later, at the latest when the output is written into or closed.
BlockTicket writeOutputFileBlock(OutputFile& output, std::string_view block) {
    stopOnRefusedOutputBlock(output);
    const int descriptor = outputDescriptor(output);
    // Only a file that replaces a regular one is flushed at its rename.
    const bool replacesAFile =
        output.way == OutputWay::replacement && output.replacement.takesOwnerAndMode;
    // The thread reports into output.blockError, so the OutputFile must stay where it is until its
    // blocks are settled.
    const BlockTicket ticket = startBlockWrite(descriptor, block, output.blockError, replacesAFile);
    // The thread did not take the block, so it is written here. writeOutputFile settles the
    // earlier blocks first, which keeps the bytes in order.
    if (ticket == 0) {
        writeOutputFile(output, block);
    }
    return ticket;
}

void writeOutputFile(OutputFile& output, std::string_view text) {
    // Blocks handed over before this text must reach the output before it, and a refused one must
    // stop the program before more is written.
    settleOutputBlock(output);
    switch (output.way) {
        case OutputWay::standardOutput:
            standardOutputWrite(text);
            break;
        case OutputWay::replacement:
            if (!output.begun) {
                beginReplacement(output.replacement, output.target);
                output.begun = true;
            }
            writeReplacement(output.replacement, text);
            break;
        case OutputWay::special:
            writeSpecialOutput(output.special, text);
            break;
    }
}

void closeOutputFile(OutputFile& output) {
    // The commit must not put a file in place while blocks are still being written or after one
    // was refused, so they are settled and checked first.
    settleOutputBlock(output);
    switch (output.way) {
        case OutputWay::standardOutput:
            flushStandardOutput();
            break;
        case OutputWay::replacement:
            // Begins the replacement if nothing was ever written, so that an output without data
            // still leaves an empty file.
            writeOutputFile(output, {});
            commitReplacement(output.replacement, false);
            break;
        case OutputWay::special:
            closeSpecialOutput(output.special);
            break;
    }
}
