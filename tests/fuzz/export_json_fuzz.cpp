// Fuzz target: the reader of a JSON export that tarnwick restore runs on a file a user
// names. The input is any run of bytes, read as the document.
//
// Properties beyond "no crash, no sanitizer report": a document read without a problem
// gives a header and whole round records, one round id for each round; one with a problem
// says what it is.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tarnwick/export/json_records.h"
#include "tests/fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    JsonArchive archive;
    const std::string problem =
        readJsonArchive(std::string_view(reinterpret_cast<const char*>(data), size), archive);
    if (problem.empty()) {
        fuzzInvariant(archive.records.size() % roundRecordSize == 0, "a round record read in part");
        fuzzInvariant(archive.records.size() / roundRecordSize == archive.roundIds.size(),
                      "a round without its id");
    }
    return 0;
}
