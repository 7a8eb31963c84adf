// The rounds of an archive as one JSON document, in UTF-8, for tarnwick export: the
// course-wide fields of the export (export_fields.h) once, then the rounds, one object per
// line with the other fields in the order of the list:
//
//   {"course":"HILL","course_title":"Hill Downs","par_1":4,...,"par":72,"rounds":[
//   {"round_id":"19930704kbdmq","number":1,"date":"1993-07-04",...,"to_par":0},
//   ...
//   ]}
//
// Integers and the bearing are numbers, texts strings, and a value that the CSV leaves
// empty is null.
#pragma once

#include <string>

#include "tarnwick/export/export_fields.h"

struct JsonRounds {
    std::size_t roundRoom = 0;  // the most characters putJsonRound writes
};

// The head up to the opening bracket of the rounds.
std::string jsonHead(const ExportCourse& course);
void startJsonRounds(JsonRounds& json, const ExportCourse& course);
// Writes the round's object on a line of its own, after a comma unless it is the first, at
// out, which has room for json.roundRoom characters, and returns its end.
char* putJsonRound(char* out, bool first, const ExportCourse& course, const ExportRound& round);
// Closes the rounds and the document.
std::string jsonTail();
