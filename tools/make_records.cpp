// make_records FILE COUNT [realistic|worst|names] [SEED]: writes a records file of COUNT
// generated rounds of the demo course, for trying CARDBOOK on a large archive and for the
// benchmarks. It never replaces an existing file, which could be someone's real archive.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/program_stop.h"
#include "tools/generated_records.h"
#include "tools/round_generator.h"

namespace {

inline constexpr int usageError = 1;

bool parseNumber(std::string_view text, std::uint64_t& value) {
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end && !text.empty();
}

int usage() {
    std::fprintf(stderr, "usage: make_records FILE COUNT [realistic|worst|names] [SEED]\n");
    return usageError;
}

}  // namespace

int main(int argc, char** argv) {
    setProgramName("make_records");
    if (argc < 3 || argc > 5) {
        return usage();
    }
    std::string name = argv[1];
    std::uint64_t count = 0;
    if (!parseNumber(argv[2], count)) {
        return usage();
    }
    RoundMix mix = RoundMix::realistic;
    if (argc >= 4) {
        std::string_view mixName = argv[3];
        if (mixName == "worst") {
            mix = RoundMix::worstCase;
        } else if (mixName == "names") {
            mix = RoundMix::manyNames;
        } else if (mixName != "realistic") {
            return usage();
        }
    }
    std::uint64_t seed = 1;
    if (argc == 5 && !parseNumber(argv[4], seed)) {
        return usage();
    }

    std::error_code error;
    if (std::filesystem::exists(std::filesystem::symlink_status(name, error))) {
        std::fprintf(stderr, "make_records: %s already exists; it is left as it is\n",
                     name.c_str());
        return usageError;
    }

    HoleCard pars = demoCoursePars();
    RoundGenerator generator = makeRoundGenerator(mix, seed, pars);
    writeGeneratedRecordsFile(name, demoCourseTitle, pars, generator, count);
    std::printf("%s: %llu rounds\n", name.c_str(), static_cast<unsigned long long>(count));
    return 0;
}
