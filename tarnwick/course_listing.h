// What tarnwick says when a course has no records file: which file it looked for, and,
// when the name is a directory (golf/), the courses there that have one, as CARDBOOK
// names the valid courses of its directory.
#pragma once

#include <string>

// The refusal for a course without a records file:
//     no records file MOOR.REC for the course MOOR
//     golf/ is a directory; the courses in it with a records file are:
//       golf/BRAMBLE
//       golf/MEADOW
std::string noRecordsFileText(const std::string& course);
