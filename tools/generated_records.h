// Writing a whole records file of generated rounds, in the layout of
// golf/files/records_file.h, for make_records, make_demo_course and the benchmarks.
#pragma once

#include <cstdint>
#include <string>

#include "golf/files/records_file.h"
#include "tools/round_generator.h"

// Creates the records file name with a header of title and pars and appends count rounds
// of generator. It writes through the byte files of the platform, so a failed write stops
// the program like any file error of the suite. An existing file of that name is replaced:
// the caller decides whether that is allowed.
void writeGeneratedRecordsFile(const std::string& name, const std::string& title,
                               const HoleCard& pars, RoundGenerator& generator,
                               std::uint64_t count);
