// The sequence of datemark.
#include "datemark/date_marker.h"

#include <cerrno>

#include "common/course_files.h"
#include "datemark/marker_date.h"
#include "datemark/saved_date_file.h"
#include "platform/clock.h"
#include "platform/program_stop.h"
#include "platform/random.h"
#include "platform/set_aside_file.h"

void runDateMarker() {
    // A DATE.TMP that a run killed while it was set aside left under a name of ours is
    // back first, so that it is kept, or replaced, as any other.
    putBackFilesOfEndedRuns(savedDateFileName);
    CalendarDate today = readSystemDate();
    TimeOfDay now = readTimeOfDay();
    SavedDateFile file;
    writeSavedDateFile(file, SavedDate{today.year, today.month, today.day, now.hour});

    seedRandom(clockSeed());
    CalendarDate marker = drawMarkerDate();

    int refusal = setSystemDate(marker);
    if (refusal != 0) {
        bool hadEarlier = !file.earlier.asideName.empty();
        if (int error = withdrawSavedDateFile(file); error == EEXIST) {
            stopOnRefusedDateSet(refusal,
                                 "; DATE.TMP was written again meanwhile, so the "
                                 "earlier one is kept as " +
                                     file.earlier.asideName);
        } else if (error != 0) {
            stopOnSystemError(error, "putting back", savedDateFileName);
        }
        stopOnRefusedDateSet(refusal, hadEarlier ? "; the earlier DATE.TMP is back as it was"
                                                 : "; DATE.TMP was removed again");
    }
    keepSavedDateFile(file);
}
