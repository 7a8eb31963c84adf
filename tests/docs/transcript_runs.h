// Running a page's transcripts: each in a fresh scene of its own (transcript_scenes.h),
// its commands one after the other, as a user types them at a terminal of 80 columns.
// Each command runs in /bin/sh in a pseudo-terminal with its standard error on the
// terminal too, so that what it prints is what the user sees, in that order, and each
// question "(y/n)?" is answered y. The times of the files a command writes are set to the
// simulated clock's day, a minute later for each command (the backups' table shows them),
// so that a transcript never shows the machine's clock.
#pragma once

#include <string>
#include <vector>

#include "tests/docs/transcript_pages.h"

// What the transcript's commands print, a list of lines each.
struct TranscriptRun {
    std::vector<std::vector<std::string>> outputs;
    std::vector<std::string> missingPrograms;  // not run, for want of these
    std::string problem;                       // a scene it does not know
};

TranscriptRun runTranscript(const Transcript& transcript);

// Every transcript of the page run, and the page they make. False, with the problem, for a
// page whose transcripts cannot be read or run; a transcript that lacks a program keeps
// the lines it shows, and the program is named in missing.
struct PageRun {
    std::vector<std::string> lines;  // the page as it is
    std::vector<Transcript> transcripts;
    TranscriptOutputs outputs;
    std::vector<std::string> missingPrograms;
    std::string problem;
};
PageRun runPageTranscripts(const std::string& pageText);
