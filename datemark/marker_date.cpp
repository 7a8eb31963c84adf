// Drawing the marker date.
#include "datemark/marker_date.h"

#include "platform/random.h"

std::uint8_t monthLength(std::uint16_t year, std::uint16_t month) {
    if (month == 2 && year % 4 == 0) {
        return 29;
    }
    return daysInMonth[month - 1];
}

CalendarDate drawMarkerDate() {
    CalendarDate marker;
    marker.year = static_cast<std::uint16_t>(firstMarkerYear + randomBelow(markerYearCount));
    marker.month = static_cast<std::uint16_t>(1 + randomBelow(12));
    marker.day =
        static_cast<std::uint16_t>(1 + randomBelow(monthLength(marker.year, marker.month)));
    return marker;
}
