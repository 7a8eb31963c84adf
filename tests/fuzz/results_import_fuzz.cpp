// Fuzz target: the import of the game's results file. The input is the whole
// <course>.RES; every question is answered y, and the run goes on through the walk and
// the reports, so that the values an import takes from the game's file are also put
// through every table the reports index by them.
//
// Properties beyond "no crash, no sanitizer report": the results file is never changed;
// the records file that the import creates is either absent (the import stopped before
// it) or 40 + 37 * k bytes long, with k no more than the eligible players; and a finished
// run appended exactly one round per eligible player.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "cardbook/driver/cardbook_state.h"
#include "cardbook/driver/run_sequence.h"
#include "common/course_files.h"
#include "golf/files/records_file.h"
#include "platform/byte_file.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/test_platform.h"

namespace {

constexpr std::size_t playerCountOffset = 56;
constexpr std::size_t firstPlayerBlock = 77;
constexpr std::size_t playerBlockSize = 34;
constexpr std::size_t eligibleInBlock = 13;

// The eligible players among the blocks the file holds whole, as the game marks them.
std::size_t eligiblePlayers(std::span<const std::uint8_t> input) {
    if (input.size() <= playerCountOffset) {
        return 0;
    }
    std::size_t count = 0;
    for (std::size_t k = 0; k < input[playerCountOffset] && k < 4; ++k) {
        std::size_t block = firstPlayerBlock + playerBlockSize * k;
        if (block + playerBlockSize <= input.size() && input[block + eligibleInBlock] == 1) {
            ++count;
        }
    }
    return count;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    startRun();
    const std::string resultsName = resultsFileName(fuzzCourse);
    const std::string recordsName = recordsFileName(fuzzCourse);
    removeFile(recordsName);
    writeInputFile(resultsName, input);
    cardbook.resultsPresent = openByteFile(cardbook.resultsFile, resultsName);
    fuzzInvariant(cardbook.resultsPresent, "the results file could not be opened");
    typeKeys("yyyyy");  // at most four players, then all players in the statistics

    std::size_t eligible = eligiblePlayers(input);
    bool finished = false;
    try {
        runSequence();
        finished = true;
    } catch (const ProgramStopped&) {
        // A results file that ends early or names too many players stops the import.
    }

    std::string results = readFileText(resultsName);
    fuzzInvariant(
        results.size() == size &&
            std::equal(results.begin(), results.end(), input.begin(),
                       [](char a, std::uint8_t b) { return static_cast<std::uint8_t>(a) == b; }),
        "the import changed the results file");
    if (fileExists(recordsName)) {
        std::size_t length = readFileText(recordsName).size();
        fuzzInvariant(
            length >= recordsHeaderSize && (length - recordsHeaderSize) % roundRecordSize == 0,
            "the import left a records file of a torn length");
        std::size_t rounds = (length - recordsHeaderSize) / roundRecordSize;
        fuzzInvariant(rounds <= eligible, "the import stored a round that was not offered");
        if (finished) {
            fuzzInvariant(rounds == eligible, "an accepted round is missing from the records file");
        }
    } else {
        fuzzInvariant(!finished, "a finished import left no records file");
    }
    releaseRunState();
    return 0;
}
