// What tarnwick says when a course has no records file: which file it looked for, and,
// when the name is a directory (golf/), the courses there that have one, as CARDBOOK
// names the valid courses of its directory; and when it has more than one that differ
// only in letter case, none named exactly as the course.
#pragma once

#include <string>
#include <vector>

// The refusal for a course without a records file:
//     no records file MOOR.REC for the course MOOR
//     golf/ is a directory; the courses in it with a records file are:
//       golf/BRAMBLE
//       golf/MEADOW
std::string noRecordsFileText(const std::string& course);

// The refusal for a course whose records file cannot be told among entries that match its
// name only without regard to case (platform/dir_search.h), as CARDBOOK refuses it:
//     cannot tell which file is Hill.REC, the records file of the course Hill; rename or
//     remove all but one of them:
//       HILL.REC
//       hill.rec
std::string doubtfulRecordsFileText(const std::string& course,
                                    const std::vector<std::string>& entries);
