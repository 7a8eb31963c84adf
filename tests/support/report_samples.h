// Helpers of the report tests: sample tags, the program-wide state set up for one report
// in a scratch directory, and the text a report routine writes to a file.
#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "cardbook/driver/cardbook_state.h"
#include "golf/files/records_file.h"
#include "golf/stats/stats_totals.h"
#include "platform/report_file.h"
#include "tests/support/round_builders.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/text_lines.h"

inline constexpr HoleScores sampleHeathPars = {4, 4, 3, 5, 4, 4, 3, 4, 5,
                                               4, 3, 5, 4, 4, 4, 3, 5, 4};

inline RoundTag bobTag() {
    return withBand(RoundTag{.name = "BOB",
                             .month = 7,
                             .day = 4,
                             .year = 1993,
                             .tee = 1,
                             .skill = 1,
                             .gender = 0,
                             .condition = 1,
                             .windDirection = 400,
                             .windSpeed = 14,
                             .pin = 2});
}

inline RoundTag annTag() {
    return withBand(RoundTag{.name = "ANN",
                             .month = 8,
                             .day = 1,
                             .year = 1993,
                             .tee = 2,
                             .skill = 0,
                             .gender = 1,
                             .condition = 0,
                             .windDirection = 150,
                             .windSpeed = 6,
                             .pin = 3});
}

// What a routine writes to a report file the test opened and closes.
template <typename Writer>
std::string writtenText(Writer writer) {
    ScratchDir dir;
    ReportFile file;
    createReportFile(file, "written.txt");
    writer(file);
    closeReportFile(file);
    return readWholeText(dir.path / "written.txt");
}

// What the reports are about, from the program-wide state, as the run sequence hands it
// to them.
inline ReportCourse theCourse() {
    return ReportCourse{cardbook.courseName, cardbook.courseTitle, cardbook.parCard,
                        cardbook.filter};
}

// The program-wide state reset for one test in its own scratch directory.
struct ReportsFixtureState {
    ScratchDir dir;

    ReportsFixtureState() {
        resetCardbookState();
        cardbook.courseName = "heath";
        cardbook.courseTitle = "SAMPLE HEATH";
        cardbook.parCard = cardOf(sampleHeathPars);
    }
    ~ReportsFixtureState() {
        if (reportFileIsOpen(cardbook.roundsReportFile)) {
            closeReportFile(cardbook.roundsReportFile);
        }
        resetCardbookState();
    }
    ReportsFixtureState(const ReportsFixtureState&) = delete;
    ReportsFixtureState& operator=(const ReportsFixtureState&) = delete;

    std::string report(const std::string& extension) const {
        return readWholeText(dir.path / ("heath" + extension));
    }
};
