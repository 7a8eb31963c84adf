// What tarnwick says on standard error, and the exit code of a command it refuses. Data
// goes to standard output; everything else to standard error: the messages that say what
// a command did or is about to do (what was written, what was removed, the rounds a
// remove lists before its question, repair's account, a wait for the archive's lock),
// which --quiet drops, and the refusals and stops, which it never drops.
//
// The one rule for failures: whatever the user asked that cannot be done is found before
// any file is touched where it can be, and refused by the subcommand returning
// refuseCommand's code; the checks that find it return the sentence that says why (empty
// when there is nothing to refuse). A file operation that fails stops the program
// (platform/program_stop.h). Every exit code is in the suite's one table
// (platform/exit_codes.h): commandRefused for a refusal, system errors as their errno
// value, 200 for an archive that ends in an incomplete record, 210 when check or repair
// leaves faults in the archive, outputClosed when a reader closed the pipe.
#pragma once

#include <string_view>

#include "platform/exit_codes.h"

// Where a subcommand's lines go: standard output, as its data, or standard error, as
// messages.
enum class LinesTo { data, messages };
void writeLines(LinesTo to, std::string_view text);

// Set once, after the command line is read: whether the messages are dropped, and the
// subcommand that runs.
void setQuietMessages(bool quiet);
void setSubcommandName(std::string_view name);

// A message: the text as it is (its line ends included) on standard error, unless the
// messages are dropped.
void sayMessage(std::string_view text);
// A note from tarnwick itself: "tarnwick: ", the note and a line end, as a message.
void sayNote(std::string_view note);
// "tarnwick: " and the message, on standard error, whether or not messages are dropped.
void sayOnStandardError(std::string_view message);
// Says why the command is refused and returns commandRefused: a command line that names no
// known subcommand, option or round, a course without a records file, a remove that was
// not confirmed.
int refuseCommand(std::string_view message);
// The same refusal from where the subcommand cannot return it (a name that the archive
// shows to be no player's, found by the walk over its rounds): says
// "tarnwick: SUBCOMMAND: " and the sentence, and ends the program with commandRefused,
// removing what it began to write.
[[noreturn]] void stopRefusingCommand(std::string_view sentence);
