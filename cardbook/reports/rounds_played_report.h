// The rounds-played report <course>.R: a heading block at the first included round, then
// one 80-column line per included round.
#pragma once

#include "cardbook/files/records_file.h"

// Creates cardbook.roundsReportFile with its heading when cardbook.anyRoundIncluded is
// still clear, then writes the round's line. The run sequence closes the file.
void writeRoundsPlayedLine(const RoundRecord& round);
