// What the chart tests chart: the figures of a records file gathered as the chart command
// gathers them, and the demo course's records file before and after its import.
#pragma once

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

#include "tarnwick/chart/chart_figures.h"
#include "tests/support/scratch_dir.h"

// The players of a selection, as the command line names them.
std::vector<NamedPlayer> namedPlayers(std::initializer_list<const char*> typed);
std::vector<NamedPlayer> namedPlayers(const std::vector<std::string>& typed);
// A named player in a test's trace: the name as typed.
inline void PrintTo(const NamedPlayer& player, std::ostream* out) {
    *out << player.typed;
}

// The figures of a whole records file, finished.
ChartFigures figuresOf(const Bytes& recordsFile, const ChartSelection& selection = {});

// BRAMBLE.REC of the demo course, as make_demo_course lays it.
Bytes demoRecordsFile();
// The same after the demo's import: the rounds of today's results that the game offers
// (ALICE's and BEN's) appended with the day given, as CARDBOOK stores them.
Bytes demoRecordsFileAfterImport(const RoundDate& day);
// The machine's date (read, never set), the day the demo's import stamps.
RoundDate today();

// The demo's archive after its import, with the rounds of three more golfers (GRETA, HUGO
// and IVY, 12 each) in the month before the day: nine golfers, eight of whom a page can chart.
Bytes nineGolferRecordsFile(const RoundDate& day);
// One golfer's 40 rounds in 1995 and 1996, with totals from lowest to highest (the course's
// par is 72), to chart a narrow or a wide range of totals.
Bytes rangeRecordsFile(int lowest, int highest);
