/*
 * Runs the transcripts of a page and gathers their output in the shape that pageWithOutputs takes.
 * Each transcript gets a scratch directory with its scene, and its commands run there in order, so
 * a later command sees the files an earlier one left. After each command the files it touched get
 * a simulated time, before the next command can show them. The first problem ends the page's run
 * with the outputs incomplete, so a caller must look at problem before using them; a missing
 * program does not end it.
 */
#include "tests/docs/transcript_runs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <ctime>
#include <map>

#include "tests/docs/transcript_scenes.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"

namespace {

constexpr std::string_view question = "(y/n)?";
constexpr std::string_view answer = "y";
// Text no command prints: reading for it gathers what comes within the wait.
constexpr std::string_view nothing = "\x01\x02";

// The simulated clock's moment, as the file times are set to it.
std::time_t clockMoment(int minutesLater) {
    // tm_year counts from 1900 and tm_mon from 0, so January 2027 is stored as 127 and 0. timegm
    // reads the fields as UTC, whatever the machine's zone, and carries minutes past 59 over: 75
    // gives 21:15.
    std::tm moment{};
    moment.tm_year = transcriptImportYear - 1900;
    moment.tm_mon = transcriptImportMonth - 1;
    moment.tm_mday = transcriptImportDay;
    moment.tm_hour = transcriptClockHour;
    moment.tm_min = minutesLater;
    return timegm(&moment);
}

using FileTimes = std::map<std::filesystem::path, timespec>;

// The modification time of every regular file below root (links are not followed).
FileTimes fileTimes(const std::filesystem::path& root) {
    FileTimes times;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        struct stat status {};
        // lstat sees a link as a link, so the links to the built programs are left out and the
        // times of the programs themselves are never set.
        if (lstat(entry.path().c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
            times[entry.path()] = status.st_mtim;
        }
    }
    return times;
}

void setFileTime(const std::filesystem::path& file, std::time_t moment) {
    const timespec times[2] = {{moment, 0}, {moment, 0}};
    utimensat(AT_FDCWD, file.c_str(), times, AT_SYMLINK_NOFOLLOW);
}

// The files that are new or changed since before, set to the moment.
void settleFileTimes(const std::filesystem::path& root, const FileTimes& before,
                     std::time_t moment) {
    for (const auto& [file, time] : fileTimes(root)) {
        // A file that was rewritten with the same content counts as changed, since its time moved.
        // An untouched file keeps the minute of the command that last wrote it.
        auto old = before.find(file);
        if (old == before.end() || old->second.tv_sec != time.tv_sec ||
            old->second.tv_nsec != time.tv_nsec) {
            setFileTime(file, moment);
        }
    }
}

// What the terminal shows, as lines: without the CR of each line end, without the
// sequences that colour the text (jq's), and without the line end after the last line.
std::vector<std::string> shownLines(const std::string& output) {
    std::string text;
    for (std::size_t k = 0; k < output.size(); ++k) {
        // Drops only sequences that end in m: for "\x1b[1;32m" the search stops at the m, k is set
        // there and the loop steps past it. Any other sequence stays in the text.
        if (output[k] == '\x1b' && k + 1 < output.size() && output[k + 1] == '[') {
            const std::size_t end = output.find_first_not_of("0123456789;", k + 2);
            if (end != std::string::npos && output[end] == 'm') {
                k = end;
                continue;
            }
        }
        if (output[k] != '\r') {
            text += output[k];
        }
    }
    return pageLines(text);
}

// Whether the program has not ended yet; an ended one is left for finishPtyRun to reap.
bool notEnded(const PtySession& session) {
    siginfo_t info{};
    // WNOWAIT leaves an ended child waitable, so its exit status is still there to be collected.
    // WNOHANG returns at once, with si_pid 0 while the child runs.
    return waitid(P_PID, static_cast<id_t>(session.pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 &&
           info.si_pid == 0;
}

std::vector<std::string> runCommandAtTerminal(const std::string& command,
                                              const std::filesystem::path& directory,
                                              const std::vector<std::string>& environment) {
    PtySession session =
        startInPty("/bin/sh", {"-c", "exec 2>&1\n" + command}, directory.string(), environment);
    std::size_t answered = 0;
    while (notEnded(session)) {
        waitForOutput(session, nothing, std::chrono::milliseconds(20));
        // Searches from past the last question answered, or the same one would be answered again
        // on each pass. A question found at 40 moves the start to 46; a second one that came with
        // it waits for the next pass.
        std::size_t asked = session.output.find(question, answered);
        if (asked != std::string::npos) {
            typeAtTerminal(session, answer);
            answered = asked + question.size();
        }
    }
    PtyRun run = finishPtyRun(session);
    std::vector<std::string> lines = shownLines(run.output);
    if (run.exitStatus < 0) {
        lines.push_back("(the command did not end within its time)");
    }
    return lines;
}

}  // namespace

TranscriptRun runTranscript(const Transcript& transcript) {
    TranscriptRun run;
    Scene scene;
    if (!readScene(transcript.scene, scene, run.problem)) {
        return run;
    }
    run.missingPrograms = missingPrograms(scene);
    if (!run.missingPrograms.empty()) {
        return run;
    }
    ScratchDir root;
    layScene(root.path, scene);
    const std::filesystem::path directory = sceneDirectory(root.path, scene);
    const std::vector<std::string> environment = sceneEnvironment(root.path);
    // The files of the scene all start at 20:00, before the first command's minute.
    for (const auto& [file, time] : fileTimes(root.path)) {
        setFileTime(file, clockMoment(0));
    }
    for (const TranscriptCommand& command : transcript.commands) {
        const FileTimes before = fileTimes(root.path);
        run.outputs.push_back(runCommandAtTerminal(command.command, directory, environment));
        // The output is already added, so the first command's files get 20:01 and the second's
        // 20:02.
        settleFileTimes(root.path, before, clockMoment(static_cast<int>(run.outputs.size())));
    }
    return run;
}

PageRun runPageTranscripts(const std::string& pageText) {
    PageRun page;
    page.lines = pageLines(pageText);
    if (!readTranscripts(page.lines, page.transcripts, page.problem)) {
        return page;
    }
    for (const Transcript& transcript : page.transcripts) {
        TranscriptRun run = runTranscript(transcript);
        if (!run.problem.empty()) {
            page.problem =
                "line " + std::to_string(transcript.commentLine + 1) + ": " + run.problem;
            return page;
        }
        // The shown lines stand in for the output, so that outputs keeps an entry for each
        // transcript and pageWithOutputs writes this one back unchanged.
        if (!run.missingPrograms.empty()) {
            page.missingPrograms.insert(page.missingPrograms.end(), run.missingPrograms.begin(),
                                        run.missingPrograms.end());
            std::vector<std::vector<std::string>> shown;
            for (const TranscriptCommand& command : transcript.commands) {
                shown.push_back(command.shown);
            }
            run.outputs = shown;
        }
        page.outputs.push_back(run.outputs);
    }
    return page;
}
