// The rounds-played report <course>.R: a heading block at the first included round, then
// one 80-column line per included round.
//
// Round line, when every code is one of its values, the pin has one digit and every
// number fits its field:
//   columns content
//    1 to 9 name, then blanks up to column 9
//        10 gender: M 0, F 1
//        11 tee: p 0 (Pro), m 1 (Mens), w 2 (Womens)
//        12 skill: B 0 (beginner), E 1 (expert)
//        13 wind band digit: 1 up to 10 knots, 2 for 11 to 20, 3 above
//        14 condition: d 0 (dry), n 1 (normal), w 2 (wet)
//        15 pin, no fill
//  16 to 17 hole 1, 2 columns
//  18 to 41 holes 2 to 9, 3 columns each
//  42 to 45 OUT, 4 columns
//  46 to 72 holes 10 to 18, 3 columns each
//  73 to 76 IN, 4 columns
//  77 to 80 total, 4 columns
// A code outside its values writes no letter, a two-digit pin takes one more column and a
// wider number takes the room it needs; the rest of the line moves accordingly.
#pragma once

#include <span>
#include <string>
#include <vector>

#include "cardbook/reports/report_text.h"
#include "golf/files/records_file.h"
#include "golf/stats/stats_totals.h"

// Writes the round's line to the rounds-played report; for the first included round of
// the run it first creates the report file with its heading. The run sequence keeps the
// file and closes it.
void writeRoundsPlayedLine(const ReportCourse& course, ReportFile& file, bool firstRound,
                           const RoundRecord& round);

// The heading block's lines, without line ends: the title, "Rounds played since" the
// first round's date, the players, the column titles and the par line.
std::vector<std::string> roundsPlayedHeading(const std::string& courseTitle,
                                             const RoundTag& firstRound, const PlayerFilter& filter,
                                             const HoleCard& parCard);

// Adds the round's line, without the line end, to a line the caller builds.
void appendRoundsPlayedLine(std::string& line, const RoundRecord& round);

// The same for a round read in place from its record, as the walk over an archive reads
// them: the line of the round that decodeRound makes of the record.
void appendRecordedRoundLine(std::string& line, RecordedRound round);

// Whether the run includes the round: all players, or one of the filter's names exactly as
// stored, letter case included; every entry takes part in the comparison, the empty ones
// too.
bool roundIncluded(const PlayerFilter& filter, RecordedRound round);
// The walk's lines, made in blocks beside the program (text_blocks.h): room for the lines of
// so many rounds, each with its line end; a round's line and line end put at out, which has
// room for one line, and its end.
std::size_t recordedRoundLinesRoom(std::size_t rounds);
char* putRecordedRoundLine(char* out, RecordedRound round);
// Creates the report with its heading block, for the run's first included round.
void beginRoundsPlayedReport(const ReportCourse& course, ReportFile& file,
                             RecordedRound firstRound);
