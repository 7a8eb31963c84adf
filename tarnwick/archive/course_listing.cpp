// The refusals for a course without a records file, or with more than one.
#include "tarnwick/archive/course_listing.h"

#include "common/course_files.h"
#include "platform/dir_search.h"

namespace {

// Builds the refusal texts for a course whose records file is missing or ambiguous, and leaves it
// to the caller to show them. A name that means a directory gets a list of the courses found there
// instead of the plain refusal.
bool namesADirectory(const std::string& course) {
    return course.ends_with('/') || isDirectory(course);
}

}  // namespace

std::string noRecordsFileText(const std::string& course) {
    if (namesADirectory(course)) {
        // Entries are appended straight to this, so golf must become golf/ to list golf/BRAMBLE.
        const std::string directory = course.ends_with('/') ? course : course + "/";
        std::string pattern = "*";
        pattern += recordsFileExtension;
        std::string courses;
        for (const std::string& entry : findEntries(directory, pattern)) {
            courses += "\n  ";
            courses += directory;
            courses += nameWithoutExtension(entry);
        }
        // Each course found adds at least its line break, so an empty text means that the search
        // matched nothing.
        if (courses.empty()) {
            return directory + " is a directory, and no course in it has a records file";
        }
        return directory + " is a directory; the courses in it with a records file are:" + courses;
    }
    return "no records file " + recordsFileName(course) + " for the course " + course;
}

std::string doubtfulRecordsFileText(const std::string& course,
                                    const std::vector<std::string>& entries) {
    std::string message = "cannot tell which file is " + recordsFileName(course) +
                          ", the records file of the course " + course +
                          "; rename or remove all but one of them:";
    for (const std::string& entry : entries) {
        message += "\n  " + entry;
    }
    return message;
}
