// The Hall of Fame report: one section per club that has members, in a fixed order.
#include "cardbook/reports/hall_of_fame_report.h"

#include <string_view>

#include "cardbook/reports/report_text.h"
#include "common/course_files.h"

namespace {

// Writes a section's heading and list when the list has members; returns whether it did.
bool writeClubSection(ReportFile& file, const StatsTotals& totals, std::string_view heading,
                      const RoundList& club, std::string_view prefix) {
    // An empty club leaves no trace in the report, neither heading nor blank line, and the false
    // result lets the caller notice when every club was empty.
    if (club.entries.empty()) {
        return false;
    }
    writeCentred(file, heading, reportWidth);
    writeClubList(file, totals.listedRounds, club, prefix);
    reportEndLine(file);
    return true;
}

}  // namespace

std::string hallOfFameTitle(const std::string& courseTitle) {
    return cutToReportWidth(courseTitle + " Hall of Fame");
}

void writeHallOfFame(const ReportCourse& course, const StatsTotals& totals) {
    ReportFile file;
    createReportFile(file, hallOfFameReportName(course.name));
    writeCentred(file, hallOfFameTitle(course.title), reportWidth);
    writeCentred(file, playersLine(course.filter), reportWidth);
    reportEndLine(file);
    reportEndLine(file);

    bool anySection = false;
    // The |= evaluates its right side even when anySection is already true, so each section gets
    // its chance to be written. A short-circuiting || with the flag on the left would drop every
    // section after the first one with members. The order of these calls is the order of the
    // report.
    anySection |= writeClubSection(file, totals, "* * *  The Hole-in-One Club  * * *",
                                   totals.holeInOneClub, "#");
    anySection |= writeClubSection(file, totals, "!*!*!  The Double Eagle Club  !*!*!",
                                   totals.doubleEagleClub, "#");
    anySection |= writeClubSection(file, totals, "!!!!!  The Three Eagles Club  !!!!!",
                                   totals.threeEaglesClub, "");
    anySection |=
        writeClubSection(file, totals, "! ! !  The No Bogeys Club  ! ! !", totals.noBogeysClub, "");
    // Two lists share one heading, so writeClubSection does not fit. One member in either list is
    // enough for the section, which means writeClubList may be called here with the other list
    // empty.
    if (!totals.dreamNineFront.entries.empty() || !totals.dreamNineBack.entries.empty()) {
        writeCentred(file, "!+!+!  The Dream Nine Club  !+!+!", reportWidth);
        // Both prefixes are 8 characters, so the values of both lists start in column 14.
        writeClubList(file, totals.listedRounds, totals.dreamNineFront, "Front 9:");
        writeClubList(file, totals.listedRounds, totals.dreamNineBack, "Back 9: ");
        reportEndLine(file);
        anySection = true;
    }
    anySection |=
        writeClubSection(file, totals, "+ + +  The Sub-60 Club  + + +", totals.sub60Club, "");
    // Written out by hand because of the second centred line between heading and list; like the
    // section above, it has to set anySection itself.
    if (!totals.feathersClub.entries.empty()) {
        writeCentred(file, "*+*+*  The Feathers-a-Flyin' Club  *+*+*", reportWidth);
        writeCentred(file, "(at least 6 consecutive sub-par holes)", reportWidth);
        writeClubList(file, totals.listedRounds, totals.feathersClub, "");
        reportEndLine(file);
        anySection = true;
    }

    // Reached with the flag still false only when no section was written, so the report never ends
    // after its title lines alone.
    if (!anySection) {
        writeCentred(file, "The Hall of Fame is still awaiting its first member!", reportWidth);
    }
    closeReportFile(file);
}
