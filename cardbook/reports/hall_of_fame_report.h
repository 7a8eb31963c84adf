// The Hall of Fame report <course>.H: the club lists of the exceptional rounds, or the
// sentence that the Hall of Fame has no member yet. Written on every run.
#pragma once

#include <string>

#include "cardbook/reports/report_text.h"
#include "golf/stats/stats_totals.h"

// Writes <course>.H from the club lists of the totals and closes it.
void writeHallOfFame(const ReportCourse& course, const StatsTotals& totals);

// The report's first line before centring: the course title and " Hall of Fame", cut to
// the width of a line.
std::string hallOfFameTitle(const std::string& courseTitle);
