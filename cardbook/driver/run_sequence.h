// The body of CARDBOOK after the start-up checks: date repair, import, the player
// question, the walk over the records file, and the three reports.
#pragma once

void runSequence();
