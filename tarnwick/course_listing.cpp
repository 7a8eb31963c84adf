// The refusal for a course without a records file.
#include "tarnwick/course_listing.h"

#include <filesystem>
#include <system_error>

#include "common/letter_case.h"
#include "platform/dir_search.h"

namespace {

bool endsWithRecordsExtension(const std::string& name) {
    return name.size() > 4 && upperCase(name.substr(name.size() - 4)) == ".REC";
}

// The error_code overload keeps a failed lookup from throwing; it counts as no directory. A name
// ending in a slash counts as one without a lookup, even when nothing is there.
bool namesADirectory(const std::string& course) {
    std::error_code error;
    return course.ends_with('/') || std::filesystem::is_directory(course, error);
}

}  // namespace

std::string noRecordsFileText(const std::string& course) {
    if (namesADirectory(course)) {
        // With the slash added, "golf" and the entry BRAMBLE.REC give golf/BRAMBLE, a name that
        // can be given back as a course.
        const std::string directory = course.ends_with('/') ? course : course + "/";
        std::string courses;
        for (const std::string& entry : findEntries(directory, "*.REC")) {
            courses += "\n  " + directory + nameWithoutExtension(entry);
        }
        if (courses.empty()) {
            return directory + " is a directory, and no course in it has a records file";
        }
        return directory + " is a directory; the courses in it with a records file are:" + courses;
    }
    std::string message = "no records file " + course + ".REC for the course " + course;
    // For "MOOR.REC" the message names MOOR.REC.REC, so the hint explains the doubled extension.
    if (endsWithRecordsExtension(course)) {
        message += " (name the course without .REC)";
    }
    return message;
}
