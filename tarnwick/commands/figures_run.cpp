// The start and the end of a subcommand that answers with figures.
#include "tarnwick/commands/figures_run.h"

#include "tarnwick/output/diagnostics.h"

std::optional<int> startFiguresRun(FiguresRun& run, std::string_view subcommand,
                                   const std::string& format, const RoundFilterOptions& rounds,
                                   const std::string& course) {
    const std::string prefix = std::string(subcommand) + ": ";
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
    return std::nullopt;
}

std::optional<int> refuseNameWithoutRounds(std::string_view subcommand, const RoundFilter& filter,
                                           const StoredNames& names,
                                           const std::string& archiveName) {
    if (const std::string* missing = typedNameWithoutRounds(filter, names)) {
        return refuseNameWithoutRounds(subcommand, filter, *missing, archiveName);
    }
    return std::nullopt;
}

int refuseNameWithoutRounds(std::string_view subcommand, const RoundFilter& filter,
                            const std::string& typed, const std::string& archiveName) {
    return refuseCommand(std::string(subcommand) + ": " + archiveName + " holds no round of " +
                         typed + filterDaysInWords(filter));
}
