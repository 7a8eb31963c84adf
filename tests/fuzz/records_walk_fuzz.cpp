// Fuzz target: the records file walk with all three reports. The input is the whole
// <course>.REC; the run is CARDBOOK's run sequence without a results file or a high-score
// file, with every player included, so each stored round goes through the rounds-played
// line, the statistics and, at the end, the Hall of Fame and the totals report.
//
// Properties beyond "no crash, no sanitizer report": the run never changes the records
// file, and it stops exactly when the file is not 40 + 37 * k bytes long, with the code
// of a read past the end.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

#include "cardbook/driver/run_sequence.h"
#include "common/course_files.h"
#include "golf/files/records_file.h"
#include "platform/program_stop.h"
#include "tests/fuzz/fuzz_support.h"
#include "tests/support/test_platform.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> input(data, size);
    startRun();
    const std::string recordsName = recordsFileName(fuzzCourse);
    writeInputFile(recordsName, input);
    typeKeys("y");  // all players

    bool wellFormed =
        size >= recordsHeaderSize && (size - recordsHeaderSize) % roundRecordSize == 0;
    try {
        runSequence();
        fuzzInvariant(wellFormed, "a records file of a torn length was walked to the end");
    } catch (const ProgramStopped& stop) {
        fuzzInvariant(!wellFormed, "a well-formed records file stopped the walk");
        fuzzInvariant(stop.code == unexpectedEndOfFile,
                      "a torn records file stopped with another code");
    }
    std::string after = readFileText(recordsName);
    fuzzInvariant(after.size() == size && std::equal(after.begin(), after.end(), input.begin(),
                                                     [](char a, std::uint8_t b) {
                                                         return static_cast<std::uint8_t>(a) == b;
                                                     }),
                  "the walk changed the records file");
    releaseRunState();
    return 0;
}
