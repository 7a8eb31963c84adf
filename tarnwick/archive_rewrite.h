// What a rewrite of the archive relies on: the file that the archive's name leads to,
// which the rewrite replaces. Used by remove.
#pragma once

#include <string>

#include "tarnwick/course_archive.h"

// The file that the archive's name leads to through its links, which a rewrite replaces,
// so that a linked archive stays one file and the link stays a link.
std::string archiveFileName(const CourseArchive& archive);
