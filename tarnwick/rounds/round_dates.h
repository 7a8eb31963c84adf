// The calendar of the charts: the day a round was added as a day number for the time
// axis, months as keys of the monthly averages, dates in words for the page, and the
// YYYY-MM-DD dates of the command line. Used by the figures, the scoring chart and the
// chart command.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// A day as the records file stores it.
struct RoundDate {
    std::uint16_t year = 0;
    std::uint16_t month = 0;  // 1 to 12 when it can be placed on the calendar
    std::uint16_t day = 0;    // 1 to 31 likewise
};

// The years that a DOS clock can show.
inline constexpr std::uint16_t firstClockYear = 1980;
inline constexpr std::uint16_t lastClockYear = 2107;

// Whether the date can be placed on the time axis: a year that a DOS clock can show (1980
// to 2107), a month of 1 to 12 and a day of 1 to 31 (a 31st of February falls on the 3rd
// of March, as day numbers run on). Inline, as this and dateOrder serve every round of
// the walks over an archive.
inline bool isCalendarDate(const RoundDate& date) {
    return date.year >= firstClockYear && date.year <= lastClockYear && date.month >= 1 &&
           date.month <= 12 && date.day >= 1 && date.day <= 31;
}
// Orders dates as the calendar does, field by field; any stored values compare.
inline std::int64_t dateOrder(const RoundDate& date) {
    return (static_cast<std::int64_t>(date.year) * 65536 + date.month) * 65536 + date.day;
}
// Days from 1 January 1970 (negative before); for calendar dates only.
std::int32_t dayNumber(const RoundDate& date);
// The day of a day number: dateOfDay(dayNumber(date)) is date for a day its month has.
RoundDate dateOfDay(std::int32_t day);
// The day number of the same day a year later (28 February for 29 February).
std::int32_t yearLater(std::int32_t day);
// The first day of a year as a day number.
std::int32_t yearStart(std::int32_t year);
// Months counted from January of year 0, for the monthly averages; and back.
inline std::int32_t monthKey(const RoundDate& date) {
    return static_cast<std::int32_t>(date.year) * 12 + date.month - 1;
}
RoundDate monthOfKey(std::int32_t key);
// The months of the calendar dates: monthKey(date) - firstCalendarMonth lies below
// calendarMonths.
inline constexpr std::int32_t firstCalendarMonth = firstClockYear * 12;
inline constexpr std::size_t calendarMonths = (lastClockYear - firstClockYear + 1) * 12;

// "1993-07-04", each part filled with zeros to its width, whatever its value.
std::string isoDate(const RoundDate& date);
// "4 July 1993"; "July 1993" for the month of a key.
std::string dateInWords(const RoundDate& date);
std::string monthInWords(std::int32_t key);

// A day of the command line, written as the tool writes days: YYYY-MM-DD with a year of
// four digits (five from 10000 to 65535, the largest a record holds), a month of 1 to 12
// and a day of 1 to 31 (a record may hold the 31st of any month). A month (YYYY-MM) or a
// year (YYYY) stands for its first day, or for its last when last is set. Nothing when the
// text is none of these.
std::optional<RoundDate> parseIsoDate(std::string_view text, bool last = false);
