/*
 * Splits a page into lines, finds the transcripts in them and joins the page again with new
 * output. Everything is located by index into the one vector of lines: readTranscripts records the
 * range of output lines for each command, and pageWithOutputs copies what lies between those
 * ranges and puts the new output in their place. So the lines, transcripts and outputs passed to
 * pageWithOutputs must belong together, with an output list for each command.
 */
#include "tests/docs/transcript_pages.h"

#include <string_view>

namespace {

constexpr std::string_view commentStart = "<!-- transcript:";
constexpr std::string_view commentEnd = "-->";
constexpr std::string_view fence = "```";
constexpr std::string_view prompt = "$ ";

bool startsWith(std::string_view text, std::string_view start) {
    return text.substr(0, start.size()) == start;
}

bool endsWith(std::string_view text, std::string_view end) {
    return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

std::string lineProblem(std::size_t line, const std::string& what) {
    return "line " + std::to_string(line + 1) + ": " + what;
}

// The words of a transcript comment, trimmed.
std::string sceneWords(std::string_view line) {
    // Needs a line that readTranscripts has checked at both ends. The two marks cannot overlap, as
    // the first ends in a colon, so the subtraction below cannot wrap.
    std::string_view words = line.substr(commentStart.size());
    words = words.substr(0, words.size() - commentEnd.size());
    const std::size_t first = words.find_first_not_of(' ');
    const std::size_t last = words.find_last_not_of(' ');
    return first == std::string_view::npos ? std::string()
                                           : std::string(words.substr(first, last - first + 1));
}

}  // namespace

std::vector<std::string> pageLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    // A final line end adds no empty line: "a\n\nb\n" gives "a", "" and "b", the same as "a\n\nb".
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos) {
            end = text.size();
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

bool readTranscripts(const std::vector<std::string>& lines, std::vector<Transcript>& transcripts,
                     std::string& problem) {
    transcripts.clear();
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (!startsWith(lines[k], commentStart)) {
            continue;
        }
        if (!endsWith(lines[k], commentEnd)) {
            problem = lineProblem(k, "a transcript comment ends on its own line with -->");
            return false;
        }
        Transcript transcript;
        transcript.commentLine = k;
        transcript.scene = sceneWords(lines[k]);
        if (k + 1 >= lines.size() || !startsWith(lines[k + 1], fence)) {
            problem = lineProblem(k, "no fenced block follows the transcript comment");
            return false;
        }
        std::size_t line = k + 2;
        if (line >= lines.size() || !startsWith(lines[line], prompt)) {
            problem = lineProblem(k + 1, "a transcript begins with a command (\"$ ...\")");
            return false;
        }
        for (; line < lines.size() && !startsWith(lines[line], fence);) {
            if (!startsWith(lines[line], prompt)) {
                ++line;
                continue;
            }
            TranscriptCommand command;
            command.firstLine = line;
            command.command = lines[line].substr(prompt.size());
            // The backslash stays in the command, so the shell itself joins the lines when it runs
            // them.
            while (endsWith(lines[line], "\\")) {
                if (++line >= lines.size() || startsWith(lines[line], fence)) {
                    problem = lineProblem(line - 1, "the command goes on after the block's end");
                    return false;
                }
                command.command += "\n" + lines[line];
            }
            // A command that printed nothing gets shownBegin equal to shownEnd, an empty range
            // that still marks where new output goes.
            command.shownBegin = ++line;
            while (line < lines.size() && !startsWith(lines[line], fence) &&
                   !startsWith(lines[line], prompt)) {
                command.shown.push_back(lines[line]);
                ++line;
            }
            command.shownEnd = line;
            transcript.commands.push_back(command);
        }
        if (line >= lines.size()) {
            problem = lineProblem(k + 1, "the transcript's block never ends");
            return false;
        }
        transcripts.push_back(transcript);
        // Goes on after the closing fence. With the comment at index 4, the opening fence at 5, a
        // command at 6 and output at 7 and 8, the range is [7, 9) and k becomes 9.
        k = line;
    }
    return true;
}

std::vector<std::size_t> unmadeCommandLines(const std::vector<std::string>& lines) {
    std::vector<std::size_t> unmade;
    bool inBlock = false;
    bool inTranscript = false;
    for (std::size_t k = 0; k < lines.size(); ++k) {
        if (startsWith(lines[k], fence)) {
            // Decided at the opening fence by the line above it; at a closing fence inBlock is
            // still true, which makes this false again.
            inTranscript = !inBlock && k > 0 && startsWith(lines[k - 1], commentStart);
            inBlock = !inBlock;
        } else if (inBlock && !inTranscript && startsWith(lines[k], prompt)) {
            unmade.push_back(k);
        }
    }
    return unmade;
}

std::string pageWithOutputs(const std::vector<std::string>& lines,
                            const std::vector<Transcript>& transcripts,
                            const TranscriptOutputs& outputs) {
    std::string text;
    std::size_t next = 0;  // the first line not yet copied
    for (std::size_t t = 0; t < transcripts.size(); ++t) {
        for (std::size_t c = 0; c < transcripts[t].commands.size(); ++c) {
            const TranscriptCommand& command = transcripts[t].commands[c];
            for (; next < command.shownBegin; ++next) {
                text += lines[next] + "\n";
            }
            for (const std::string& line : outputs[t][c]) {
                text += line + "\n";
            }
            next = command.shownEnd;
        }
    }
    // Copies what follows the last output, or the whole page when it has no transcripts.
    for (; next < lines.size(); ++next) {
        text += lines[next] + "\n";
    }
    return text;
}
