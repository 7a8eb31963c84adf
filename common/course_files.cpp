// The names of a course's files.
#include "common/course_files.h"

#include <algorithm>

#include "common/letter_case.h"

namespace {

std::string withExtension(std::string_view course, std::string_view extension) {
    std::string name(course);
    name += extension;
    return name;
}

}  // namespace

std::string courseFileName(std::string_view course) {
    return withExtension(course, courseFileExtension);
}

std::string resultsFileName(std::string_view course) {
    return withExtension(course, resultsFileExtension);
}

std::string highScoreFileName(std::string_view course) {
    return withExtension(course, highScoreFileExtension);
}

std::string recordsFileName(std::string_view course) {
    return withExtension(course, recordsFileExtension);
}

std::string totalsReportName(std::string_view course) {
    return withExtension(course, totalsReportExtension);
}

std::string roundsReportName(std::string_view course) {
    return withExtension(course, roundsReportExtension);
}

std::string hallOfFameReportName(std::string_view course) {
    return withExtension(course, hallOfFameReportExtension);
}

std::string chartPageName(std::string_view course) {
    return withExtension(course, chartPageExtension);
}

std::string recordsBackupName(std::string_view recordsName, int number) {
    std::string backup = withExtension(recordsName, recordsBackupExtension);
    if (number > 0) {
        backup += '.';
        backup += std::to_string(number);
    }
    return backup;
}

int recordsBackupNumber(std::string_view recordsName, std::string_view entry) {
    const std::size_t slash = recordsName.rfind('/');
    const std::string backup = upperCase(recordsBackupName(
        slash == std::string_view::npos ? recordsName : recordsName.substr(slash + 1), 0));
    const std::string name = upperCase(entry);
    if (!name.starts_with(backup)) {
        return -1;
    }
    const std::string_view rest = std::string_view(name).substr(backup.size());
    if (rest.empty()) {
        return 0;
    }
    // ".n", n from 1 without leading zeros, as recordsBackupName makes them.
    if (rest.size() < 2 || rest.size() > 10 || rest[0] != '.' || rest[1] == '0' ||
        !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return -1;
    }
    return std::stoi(std::string(rest.substr(1)));
}

std::string recordsBackupPattern(std::string_view course) {
    std::size_t slash = course.rfind('/');
    std::string_view lastComponent =
        slash == std::string_view::npos ? course : course.substr(slash + 1);
    return recordsBackupName(recordsFileName(lastComponent), 0) + "*";
}

std::vector<std::string> courseFileNames(std::string_view course) {
    return {resultsFileName(course),   courseFileName(course),      recordsFileName(course),
            highScoreFileName(course), savedDateFileName,           roundsReportName(course),
            totalsReportName(course),  hallOfFameReportName(course)};
}

std::vector<std::string> keptCourseFileNames(std::string_view course) {
    return {courseFileName(course), resultsFileName(course), highScoreFileName(course),
            recordsFileName(course), savedDateFileName};
}

bool endsInKeptExtension(std::string_view name) {
    std::string upper = upperCase(name);
    for (std::string_view extension : {recordsFileExtension, resultsFileExtension,
                                       highScoreFileExtension, courseFileExtension}) {
        if (upper.ends_with(extension)) {
            return true;
        }
    }
    return false;
}
