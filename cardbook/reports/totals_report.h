// The totals report <course>.s: per-hole averages, handicap ranks and score classes, the
// nine and total averages with their best and worst rounds, and the Averages section.
//
// Hole line, one field after the other (a number wider than its field takes the room it
// needs and pushes the rest to the right):
//   columns field                           format
//    1 to 3 hole number                     integer in 3
//    4 to 8 par                             integer in 5
//    9 to 15 average score                  real in 7, 2 decimals (point in column 13)
//   16 to 21 handicap rank                  integer in 6
//   22 to 29 double eagles                  integer in 8, blanks when 0
//   30 to 36 eagles                         integer in 7, blanks when 0
//   37 to 44 birdies                        integer in 8, blanks when 0
//   45 to 50 pars                           integer in 6, blanks when 0
//   51 to 56 bogeys                         integer in 6, blanks when 0
//   57 to 63 double bogeys                  integer in 7, blanks when 0
//   64 to 70 triple bogeys                  integer in 7, blanks when 0
//   71 to 77 others                         integer in 7, nothing when 0
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "cardbook/reports/report_text.h"
#include "golf/files/records_file.h"
#include "golf/stats/stats_totals.h"
#include "platform/report_file.h"

// Ranks the holes and writes <course>.s from the totals.
void writeTotalsReport(const ReportCourse& course, StatsTotals& totals);

// The lines of the report, without line ends. The rounds count is at least 1.
// "Totals for 4 Rounds"; " Round" without the "s" for one round.
std::string totalsTitleLine(std::uint32_t roundsCount);
std::string holeLine(const StatsTotals& totals, const HoleCard& parCard, int hole);
// "OUT   36  37.3": the label, the par in 2 columns, the average in 6 with 1 decimal.
std::string nineLine(std::string_view label, std::uint32_t par, std::uint32_t scoreSum,
                     std::uint32_t roundsCount);
// "     Par 3s = 3.25, Par 4s = 4.13, Par 5s = 5.06"
std::string parClassLine(const StatsTotals& totals);
// "     Wind  0-10 kts |  75.0  |  ----  |  73.0  |  74.3" for bands 1 to 3.
std::string windBandLine(const StatsTotals& totals, int band);
// "              TOTAL |  75.0  |  75.0  |  73.0  |  74.5"
std::string conditionTotalsLine(const StatsTotals& totals);

void writeHoleLine(ReportFile& file, const StatsTotals& totals, const HoleCard& parCard, int hole);
void writeAveragesSection(ReportFile& file, const StatsTotals& totals);
