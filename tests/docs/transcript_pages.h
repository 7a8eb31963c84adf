// The transcripts of a page of the documentation (README.md, docs/*.md): each a fenced
// block of commands and what they print, under a comment that names the scene it was made
// in (transcript_scenes.h):
//
//   <!-- transcript: after the import -->
//   ```console
//   $ tarnwick list BRAMBLE -p ben --last 3
//     #  Date        Player     OUT    IN  Total ...
//   ```
//
// A line that begins with "$ " is a command; a command line that ends in a backslash goes
// on to the next line, as in the shell. The lines after a command, up to the next command
// or the end of the block, are what it printed. scripts/transcripts rewrites those lines
// with what the programs print now, and the docs tests compare them.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TranscriptCommand {
    std::string command;         // as the shell takes it, its lines joined with "\n"
    std::size_t firstLine = 0;   // the index of the page's line with its "$ "
    std::size_t shownBegin = 0;  // the page's lines [shownBegin, shownEnd) are its output
    std::size_t shownEnd = 0;
    std::vector<std::string> shown;
};

struct Transcript {
    std::size_t commentLine = 0;  // the index of the line "<!-- transcript: ... -->"
    std::string scene;            // the words after "transcript:"
    std::vector<TranscriptCommand> commands;
};

// A page's text as its lines, without their line ends.
std::vector<std::string> pageLines(const std::string& text);

// The transcripts of a page. False, with what is wrong and on which line, for a comment
// that no fenced block follows, a block that does not begin with a command or never ends,
// or a command whose last line ends in a backslash.
bool readTranscripts(const std::vector<std::string>& lines, std::vector<Transcript>& transcripts,
                     std::string& problem);

// The lines that begin with "$ " in fenced blocks that are no transcript: commands shown
// with what they print that no run checks.
std::vector<std::size_t> unmadeCommandLines(const std::vector<std::string>& lines);

// What each command printed, in the order of the page's transcripts and their commands.
using TranscriptOutputs = std::vector<std::vector<std::vector<std::string>>>;

// The page's text with each command's output lines replaced by the outputs.
std::string pageWithOutputs(const std::vector<std::string>& lines,
                            const std::vector<Transcript>& transcripts,
                            const TranscriptOutputs& outputs);
