// Drawing the marker date.
#include "datemark/marker_date.h"

#include "golf/files/saved_date_format.h"
#include "platform/random.h"

CalendarDate drawMarkerDate() {
    CalendarDate marker;
    marker.year = static_cast<std::uint16_t>(firstMarkerYear + randomBelow(markerYearCount));
    marker.month = static_cast<std::uint16_t>(1 + randomBelow(12));
    // The day comes last because its range is the length of the month just drawn, which for
    // February depends on the year too.
    marker.day =
        static_cast<std::uint16_t>(1 + randomBelow(monthLength(marker.year, marker.month)));
    return marker;
}
