// What each subcommand that answers with figures (players, trend, holes, versus, card) does
// before its walk over the chosen rounds and after it: --format read as text, csv or json,
// the options that choose rounds read (round_filter.h), the course's archive opened for
// reading and stopped unless it is whole; and, once the rounds are read, the refusal of a
// name typed after -p that no chosen round has. Each refusal is one line that begins with
// the subcommand's name, and the subcommand returns its exit code.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tarnwick/archive/course_archive.h"
#include "tarnwick/figures/stored_names.h"
#include "tarnwick/output/data_format.h"
#include "tarnwick/rounds/round_filter.h"

struct FiguresRun {
    DataFormat format = DataFormat::text;
    RoundFilter filter;
    CourseArchive archive;
};

// Reads the options and opens the archive; the exit code of a refusal, or nothing when the
// subcommand is to read the rounds.
std::optional<int> startFiguresRun(FiguresRun& run, std::string_view subcommand,
                                   const std::string& format, const RoundFilterOptions& rounds,
                                   const std::string& course);
// The refusal of the first name typed after -p that no stored name of the chosen rounds
// matches, "trend: HILL.REC holds no round of ZED added on or after 1 July 1993"; nothing
// when each has rounds.
std::optional<int> refuseNameWithoutRounds(std::string_view subcommand, const RoundFilter& filter,
                                           const StoredNames& names,
                                           const std::string& archiveName);
// The same for a name whose player the subcommand found no round of.
int refuseNameWithoutRounds(std::string_view subcommand, const RoundFilter& filter,
                            const std::string& typed, const std::string& archiveName);
