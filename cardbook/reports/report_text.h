// Text helpers shared by the three reports (numbers: common/number_text.h; the words of a
// round's codes: golf/files/round_codes.h): centred lines, the one-line description of a round, and
// the printers of tie lists and club lists. The printers write to a report file the caller opened.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "golf/files/records_file.h"
#include "golf/stats/stats_totals.h"
#include "platform/report_file.h"

inline constexpr int reportWidth = 80;

// What the reports of a run are about: the course name of the command line, of which the
// reports' file names are made, the course's title and pars from the records file header,
// and the players the run includes. The run sequence holds them; a report reads them.
struct ReportCourse {
    const std::string& name;
    const std::string& title;
    const HoleCard& pars;
    const PlayerFilter& filter;
};

// (width - length) div 2 blanks and the text, nothing after it; a text as wide as the
// width or wider gets no blank. writeCentred writes the line and ends it.
std::string centredLine(std::string_view text, std::uint8_t width);
void writeCentred(ReportFile& file, std::string_view text, std::uint8_t width);
// " on 7/4/1993 by BOB (M/Mens/Exp., Wind NE @14, Normal, Pin #2)", and the line's end.
void writeRoundDescription(ReportFile& file, const RoundTag& tag);
// One line per entry of the list, newest first: the value without fill, then
// writeRoundDescription of the round (its tag among the listed rounds). A tie list writes the label
// on its first line and 10 blanks on the others; a club list writes 5 blanks and the
// prefix on every line. The placeholder of a tie list is never written, so a list that
// holds only the placeholder writes nothing.
void writeTieList(ReportFile& file, const ListedRounds& listed, const RoundList& list,
                  std::string_view label);
void writeClubList(ReportFile& file, const ListedRounds& listed, const RoundList& list,
                   std::string_view prefix);
// The lines of a list made in blocks (text_blocks.h): room for one line of the list with
// the label or prefix of its first line and of the others; the lines of the entries from
// from to to, counted newest first, put at out (room for so many lines), the first line
// written taking first when firstLine, and their end.
std::size_t listLineRoom(std::string_view first, std::string_view later);
char* putListLines(char* out, const ListedRounds& listed, const RoundList& list, std::size_t from,
                   std::size_t to, std::string_view first, std::string_view later, bool tieList,
                   bool firstLine);
// "for all players", or "for " and the filter's names joined by " & ", cut to 80.
std::string playersLine(const PlayerFilter& filter);
// A text built at run time, cut to the 80 characters of a report line.
std::string cutToReportWidth(std::string text);
