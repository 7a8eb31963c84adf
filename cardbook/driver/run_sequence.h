// The body of CARDBOOK after the start-up checks: date repair, import, the player
// question, the walk over the records file, and the three reports.
#pragma once

#include "platform/byte_file.h"

void runSequence();

// The steps of the sequence after the player question, which the benchmark times as the
// program runs them. The walk reads the header into cardbook.courseTitle and
// cardbook.parCard, then every stored round in file order: a round that passes
// cardbook.filter gets its line in the rounds-played report and is added to the statistics.
void walkRecordsFile(ByteFile& records);
// The Hall of Fame, then the rounds-played report's close and the totals report when a
// round was included, else the closing message.
void writeReports();
