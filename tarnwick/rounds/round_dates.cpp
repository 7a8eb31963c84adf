// Day numbers, month keys and dates in words.
#include "tarnwick/rounds/round_dates.h"

#include <algorithm>
#include <charconv>

namespace {

// The index is the month less one, so a month must be 1 to 12 before it is looked up here;
// dateInWords does not check it.
constexpr std::string_view monthNames[] = {"January",   "February", "March",    "April",
                                           "May",       "June",     "July",     "August",
                                           "September", "October",  "November", "December"};

bool isLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int daysInMonth(int year, int month) {
    constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month must be 1 to 12, as it indexes lengths unchecked; parseIsoDate tests its month
    // before it asks.
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

// Days from 1 January 1970 of a day of the proleptic Gregorian calendar, in whole-number
// arithmetic that is exact for every year a record can hold.
std::int32_t civilDayNumber(std::int32_t year, std::int32_t month, std::int32_t day) {
    // Years are counted from March, so that a leap day is the last day of its year and shifts no
    // later month: January and February become months 10 and 11 of the year before.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so a negative year is first lowered by 399 to round down:
    // -1 gives era -1 and yearOfEra 399.
    const std::int32_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int32_t yearOfEra = year - era * 400;
    const std::int32_t shiftedMonth = month > 2 ? month - 3 : month + 9;
    // The months from March run 31, 30, 31, 30, 31 days, 153 in five, so this gives the days
    // before the month: 0 for March, 31 for April, 61 for May. A day past the month's end runs on:
    // 31 February 1993 gets the number of 3 March.
    const std::int32_t dayOfYear = (153 * shiftedMonth + 2) / 5 + day - 1;
    const std::int32_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // 1 January 1970 is era 4, year 369, day 306: 584388 + 135080 - 719468 = 0.
    return era * 146097 + dayOfEra - 719468;
}

bool parseField(std::string_view text, int& value) {
    if (text.empty()) {
        return false;
    }
    // from_chars would take a minus sign, so digits are tested first and "1993--5" is refused.
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    return error == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::int32_t dayNumber(const RoundDate& date) {
    return civilDayNumber(date.year, date.month, date.day);
}

RoundDate dateOfDay(std::int32_t day) {
    // The inverse of civilDayNumber, in the same whole-number arithmetic.
    const std::int32_t shifted = day + 719468;
    const std::int32_t era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const std::int32_t dayOfEra = shifted - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the era's last day:
    // 146096 - 100 + 4 - 1 = 145999 gives year 399, where 146000 would give 400.
    const std::int32_t yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int32_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Undoes the month formula of civilDayNumber: day 30 gives 152 / 153 = 0, March, and day 31
    // gives 157 / 153 = 1, April.
    const std::int32_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int32_t dayOfMonth = dayOfYear - (153 * shiftedMonth + 2) / 5 + 1;
    const std::int32_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    const std::int32_t year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    return {static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
            static_cast<std::uint16_t>(dayOfMonth)};
}

std::int32_t yearLater(std::int32_t day) {
    RoundDate date = dateOfDay(day);
    const int year = date.year + 1;
    // 29 February 1992 has no match in 1993, so the day is cut to 28.
    const int lastDay = daysInMonth(year, date.month);
    return civilDayNumber(year, date.month, std::min<int>(date.day, lastDay));
}

std::int32_t yearStart(std::int32_t year) {
    return civilDayNumber(year, 1, 1);
}

RoundDate monthOfKey(std::int32_t key) {
    // Key 23922 is 1993 * 12 + 6, so it gives July 1993.
    return {static_cast<std::uint16_t>(key / 12), static_cast<std::uint16_t>(key % 12 + 1), 1};
}

std::string isoDate(const RoundDate& date) {
    std::string text = std::to_string(date.year);
    text.insert(0, text.size() < 4 ? 4 - text.size() : 0, '0');
    for (std::uint16_t part : {date.month, date.day}) {
        text += part < 10 ? "-0" : "-";
        text += std::to_string(part);
    }
    return text;
}

std::string dateInWords(const RoundDate& date) {
    std::string text = std::to_string(date.day);
    text += ' ';
    text += monthNames[date.month - 1];
    text += ' ';
    text += std::to_string(date.year);
    return text;
}

std::string monthInWords(std::int32_t key) {
    RoundDate month = monthOfKey(key);
    std::string text(monthNames[month.month - 1]);
    text += ' ';
    text += std::to_string(month.year);
    return text;
}

std::optional<RoundDate> parseIsoDate(std::string_view text, bool last) {
    // The year as the tool writes it: four digits, or five up to the largest stored year.
    const std::size_t yearWidth = text.size() > 4 && text[4] != '-' ? 5 : 4;
    int year = 0;
    // With no dash in fifth place five digits are read, so "19930704" is year 19930 followed by
    // "704", which fails below for want of a dash.
    if (text.size() < yearWidth || !parseField(text.substr(0, yearWidth), year) ||
        (yearWidth == 5 && (text[0] == '0' || year > 65535))) {
        return std::nullopt;
    }
    text.remove_prefix(yearWidth);
    int month = last ? 12 : 1;
    int day = 0;
    if (!text.empty() && (text.size() < 3 || text[0] != '-' ||
                          !parseField(text.substr(1, 2), month) || month < 1 || month > 12)) {
        return std::nullopt;
    }
    // Drops the dash and the month, or nothing when the text ended with the year.
    text.remove_prefix(std::min<std::size_t>(text.size(), 3));
    if (text.empty()) {
        // With last set, "1993" becomes 31 December 1993 and "1993-02" becomes 28 February 1993.
        day = last ? daysInMonth(year, month) : 1;
    } else if (text.size() != 3 || text[0] != '-' || !parseField(text.substr(1, 2), day) ||
               day < 1 || day > 31) {
        return std::nullopt;
    }
    return RoundDate{static_cast<std::uint16_t>(year), static_cast<std::uint16_t>(month),
                     static_cast<std::uint16_t>(day)};
}
