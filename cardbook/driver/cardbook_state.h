// CARDBOOK's program-wide state: one instance, alive for the whole run, reset in one
// place. The driver holds it and hands each stage of the run the part it works on, and
// the stages' results pass from one to the next through it.
#pragma once

#include <string>

#include "common/key_input.h"
#include "golf/files/records_file.h"
#include "golf/stats/stats_totals.h"
#include "platform/byte_file.h"
#include "platform/report_file.h"

struct CardbookState {
    std::string courseName;  // the command-line argument, exactly as typed

    bool resultsPresent = false;  // <course>.RES could be opened
    ByteFile resultsFile;         // open from the start-up checks until the import closes it
    bool recordsUpdated = false;  // the import appended at least one round
    bool anyRoundIncluded = false;

    std::string courseTitle;  // from the records file header
    HoleCard parCard;         // the results file's pars first, then the records file's
    PlayerFilter filter;
    StatsTotals totals;
    KeyState keys;  // shared by the import's questions and the all-players question

    ReportFile roundsReportFile;  // <course>.R, open from the first included round on
};

extern CardbookState cardbook;

// Gives the state its starting values (used at program start and by tests).
void resetCardbookState();
