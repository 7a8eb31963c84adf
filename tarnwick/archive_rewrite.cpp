// The file a rewrite of the archive replaces.
#include "tarnwick/archive_rewrite.h"

#include "platform/path_target.h"

std::string archiveFileName(const CourseArchive& archive) {
    return followPath(archive.file.systemName).path;
}
