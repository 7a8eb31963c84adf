// The date correction of the game's high-score file <course>.HI: entries stamped with the
// marker date get the real date once it has been restored.
#pragma once

void repairHighScoreDates();
