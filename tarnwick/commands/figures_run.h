// What each subcommand that answers with figures (players, trend, holes, versus, card) does
// before its walk over the chosen rounds: --format read as text, csv or json, the options
// that choose rounds read (round_filter.h), and the course's archive opened for reading and
// stopped unless it is whole. Each refusal is one line that begins with the subcommand's
// name, and the subcommand returns its exit code. A name typed after -p is answered by the
// walk itself (namedPlayersInArchive).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "tarnwick/archive/course_archive.h"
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
