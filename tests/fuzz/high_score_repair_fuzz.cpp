// Fuzz target: the scan and rewrite of the dates in the game's high-score file. The input
// is the whole <course>.HI; the simulated clock shows the marker date 17 June 2047, and a
// DATE.TMP that datemark could have written holds the real date 5 March 1991, so every
// entry that reads as the marker date is rewritten as 03, 05 and 91.
//
// Properties beyond "no crash, no sanitizer report": the file keeps its length, and no
// byte changes outside the month, day and year characters of the 14 date fields; a
// changed field holds exactly the real date.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "cardbook/daterepair/high_score_dates.h"
#include "cardbook/daterepair/saved_date_restore.h"
#include "common/course_files.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/test_platform.h"

namespace {

const std::uint8_t savedDate[] = {0xC7, 0x07, 3, 0, 5, 0, 9, 0};  // 5 March 1991, 9 o'clock
constexpr std::size_t rewrittenCharacters[] = {0, 1, 3, 4, 6, 7};
const char realDateText[] = "03?05?91";

// The character a rewrite puts at offset within a date field, or 0 for a byte it keeps.
char rewrittenCharacter(std::size_t offset) {
    std::size_t inTable = offset;
    if (offset >= secondDateTableOffset && offset < highScoreDatesEnd) {
        inTable = offset - secondDateTableOffset;
    } else if (offset >= firstDateTableOffset &&
               offset < firstDateTableOffset + entriesPerTable * scoreDateSize) {
        inTable = offset - firstDateTableOffset;
    } else {
        return 0;
    }
    std::size_t inField = inTable % scoreDateSize;
    for (std::size_t k : rewrittenCharacters) {
        if (k == inField) {
            return realDateText[k];
        }
    }
    return 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    startRun();
    const std::string highScoreName = highScoreFileName(fuzzCourse);
    writeInputFile(highScoreName, input);
    writeInputFile(savedDateFileName, savedDate);
    simulatedClock.date = {2047, 6, 17};
    simulatedClock.time = {10, 0, 0, 0};

    try {
        repairHighScoreDates(fuzzCourse);
    } catch (const ProgramStopped&) {
        // A file too short for its tables stops the repair before anything is written.
    }

    std::string after = readFileText(highScoreName);
    fuzzInvariant(after.size() == size, "the repair changed the length of the high-score file");
    for (std::size_t i = 0; i < size; ++i) {
        auto now = static_cast<std::uint8_t>(after[i]);
        if (now != input[i]) {
            char expected = rewrittenCharacter(i);
            fuzzInvariant(expected != 0, "the repair wrote outside the date characters");
            fuzzInvariant(now == static_cast<std::uint8_t>(expected),
                          "a rewritten date field does not hold the real date");
        }
    }
    releaseRunState();
    return 0;
}
