// The names of a course's files.
#include "common/course_files.h"

#include <algorithm>
#include <charconv>
#include <optional>

#include "common/letter_case.h"

namespace {

// No dot is added between the parts, since each extension brings its own, and an extension already
// in the name is not noticed: a course typed as "A.REC" gets the records file "A.REC.REC".
std::string withExtension(std::string_view course, std::string_view extension) {
    std::string name(course);
    name += extension;
    return name;
}

// Only '/' counts as a separator. A name without one is returned whole, and one that ends in a
// slash gives an empty component.
std::string_view lastComponent(std::string_view name) {
    const std::size_t slash = name.rfind('/');
    return slash == std::string_view::npos ? name : name.substr(slash + 1);
}

// Enough digits for any number an int holds that recordsBackupName writes.
constexpr std::size_t maxBackupNumberDigits = 9;

// A backup's name read back: the records file's name and the digits after .bak (none for
// number 0), both upper-cased.
struct BackupNameParts {
    // Ends with .REC, without .BAK, so it can be compared directly with an upper-cased records
    // file name.
    std::string records;
    // Digits without their leading dot. Any length and leading zeros still pass here;
    // recordsBackupNumber judges those.
    std::string number;
};

// The parts of the last component of a name when it has a backup's form,
// <anything>.REC.bak or <anything>.REC.bak.<digits>, letter case aside.
std::optional<BackupNameParts> backupNameParts(std::string_view name) {
    const std::string last = upperCase(lastComponent(name));
    // Building the searched text, ".REC.BAK", with the function that writes backup names keeps
    // reading and writing in step.
    const std::string backup = upperCase(recordsBackupName(recordsFileExtension, 0));
    // The last occurrence is the backup's own ending: "A.REC.BAK.REC.BAK.2" is backup 2 of
    // "A.REC.BAK.REC".
    const std::size_t at = last.rfind(backup);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    const std::string_view rest = std::string_view(last).substr(at + backup.size());
    // Something after .BAK must be a dot and at least one digit: "A.REC.BAK.", "A.REC.BAK2" and
    // "A.REC.BAK.OLD" are all refused.
    if (!rest.empty() &&
        (rest.size() < 2 || rest.front() != '.' ||
         !std::all_of(rest.begin() + 1, rest.end(), [](char c) { return c >= '0' && c <= '9'; }))) {
        return std::nullopt;
    }
    // Both parts are copied into strings, because rest is only a view of the local last.
    return BackupNameParts{last.substr(0, at + recordsFileExtension.size()),
                           std::string(rest.empty() ? rest : rest.substr(1))};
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
    // A negative number gives the same plain .bak name as 0.
    if (number > 0) {
        backup += '.';
        backup += std::to_string(number);
    }
    return backup;
}

// Wider than recordsBackupNumber: "A.REC.bak.007" has the form and counts here, though it has no
// number there.
bool namesARecordsBackup(std::string_view name) {
    return backupNameParts(name).has_value();
}

int recordsBackupNumber(std::string_view recordsName, std::string_view name) {
    const std::optional<BackupNameParts> parts = backupNameParts(name);
    // Directory parts are left out of the comparison, so the caller must know that both names
    // belong to the same directory.
    if (!parts || parts->records != upperCase(lastComponent(recordsName))) {
        return -1;
    }
    const std::string_view digits = parts->number;
    if (digits.empty()) {
        return 0;
    }
    // n from 1, without leading zeros, as recordsBackupName writes it.
    if (digits.front() == '0' || digits.size() > maxBackupNumberDigits) {
        return -1;
    }
    int number = 0;
    // At most nine digits are left, and 999999999 fits a 32-bit int, so the result of the
    // conversion needs no check.
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

// The star also matches names such as "A.REC.bak.old", so each entry found still has to go through
// recordsBackupNumber or namesARecordsBackup.
std::string recordsBackupPattern(std::string_view course) {
    return recordsBackupName(recordsFileName(lastComponent(course)), 0) + "*";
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

// Only the very end of the name is tested, so "A.REC.bak" gives false; backups are recognised by
// namesARecordsBackup.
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
