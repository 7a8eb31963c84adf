// The file that a subcommand writes its data into when the user names it (-o FILE), as the
// tools the user knows write theirs: "-" is standard output; a regular file, or a name
// with no file yet, is replaced whole once the data is complete, through symbolic links
// at their end (the links stay, the file keeps its mode); a character device, a FIFO or a
// socket is written into, and a name such as /dev/stdout into the descriptor it stands
// for; a directory stops the program with its error and a block device is refused. No
// output is ever one of the course's kept files (its records file and the backups of it,
// its results, course and high-score files) or DATE.TMP, whatever leads to it: its name in
// another letter case, a link, "." or "..", or a hard link. Used by export and chart.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/block_writer.h"
#include "platform/replacement_file.h"
#include "platform/special_output.h"

// What an output may be: any of the above, or only a regular file (or a name with no
// file yet), for a format that is written as a file and not as a stream.
enum class OutputKind { anyFile, regularFileOnly };

enum class OutputWay { standardOutput, replacement, special };

struct OutputFile {
    OutputWay way = OutputWay::standardOutput;
    std::string name;    // as the user named it, for messages
    std::string target;  // the regular file that the output replaces: the end of the links
    bool begun = false;  // whether the replacement of target is begun
    ReplacementFile replacement;
    SpecialOutput special;
    int blockError = 0;  // the errno of a block the writing thread could not write
};

// Settles where the output of that name goes, for a subcommand on the course, and opens
// the special file it is written into, if any; a FIFO that has no reader yet is waited for,
// which is said once on standard error. Returns why the output is refused, one sentence
// that names it, or an empty text when it is ready. Nothing is created or written before
// the first write.
std::string openOutputFile(OutputFile& output, const std::string& name, const std::string& course,
                           OutputKind kind);

// Writes at the end of the output; the replacement of a regular file is begun at the first
// write. A failure stops the program, the file to be replaced as it was.
void writeOutputFile(OutputFile& output, std::string_view text);

// The same write for a large output made a block at a time: the block goes to the
// platform's writing thread (platform/block_writer.h) while the caller builds the next
// ones. Its bytes must stay as they are until its ticket is settled, blocksInHand more
// blocks are handed, or the output is written into or closed; a block that the output
// refused stops the program at a later call, as a failed write does. The ticket is 0 for a
// block written at once.
BlockTicket writeOutputFileBlock(OutputFile& output, std::string_view block);

// Ends the output: a regular file is replaced whole by what was written (not synced, as an
// output is made again from the archive at will), standard output is flushed, a special
// file is closed.
void closeOutputFile(OutputFile& output);

// The kept files of the course that exist, by the names found in its directory: its
// records file and every backup of it, its results, course and high-score files, and
// DATE.TMP of the current directory.
std::vector<std::string> existingKeptFiles(const std::string& course);
