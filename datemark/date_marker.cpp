// The sequence of datemark.
#include "datemark/date_marker.h"

#include "common/course_files.h"
#include "datemark/marker_date.h"
#include "datemark/saved_date_file.h"
#include "platform/byte_file.h"
#include "platform/clock.h"
#include "platform/program_stop.h"
#include "platform/random.h"

void runDateMarker() {
    CalendarDate today = readSystemDate();
    TimeOfDay now = readTimeOfDay();
    writeSavedDateFile(SavedDate{today.year, today.month, today.day, now.hour});

    seedRandom(clockSeed());
    CalendarDate marker = drawMarkerDate();

    int refusal = setSystemDate(marker);
    if (refusal != 0) {
        deleteFile(savedDateFileName);
        stopOnRefusedDateSet(refusal, "");
    }
}
