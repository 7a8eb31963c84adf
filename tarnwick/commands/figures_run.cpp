// The start and the end of a subcommand that answers with figures.
#include "tarnwick/commands/figures_run.h"

#include "tarnwick/output/diagnostics.h"

std::optional<int> startFiguresRun(FiguresRun& run, std::string_view subcommand,
                                   const std::string& format, const RoundFilterOptions& rounds,
                                   const std::string& course) {
    const std::string prefix = std::string(subcommand) + ": ";
    // The options are read before the archive is opened, so a mistyped one is refused without
    // touching the course. The first refusal ends the start and leaves run only partly filled.
    if (std::string problem = parseDataFormat(
            format, {DataFormat::text, DataFormat::csv, DataFormat::json}, run.format);
        !problem.empty()) {
        return refuseCommand(prefix + problem);
    }
    if (std::string problem = parseRoundFilter(rounds, run.filter); !problem.empty()) {
        return refuseCommand(prefix + problem);
    }
    if (std::string refused = openCourseArchive(run.archive, course, ArchiveAccess::reading);
        !refused.empty()) {
        return refuseCommand(refused);
    }
    stopUnlessArchiveIsWhole(run.archive);
    // From here run.archive is open, and closing it is the caller's task, as runHolesCommand does
    // after its walk.
    return std::nullopt;
}
