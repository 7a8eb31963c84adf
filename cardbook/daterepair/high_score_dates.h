// The date correction of the game's high-score file <course>.HI: the entries stamped with
// today's date, which during play is datemark's marker date, get the real date once
// DATE.TMP has restored it. Only the month, day and year characters of those entries are
// written; every other byte of the file belongs to the game and stays as it is.
//
// The file holds two tables of seven date fields of 10 bytes each:
//
// | offset     | contents                           |
// |------------|------------------------------------|
// | 91 to 160  | first table, seven date fields     |
// | 252 to 321 | second table, seven date fields    |
//
// One date field (the game writes "MM-DD-YY" and two more bytes):
//
// | offset | size | contents                                        | rewritten |
// |--------|------|-------------------------------------------------|-----------|
// | 0      | 2    | month, two characters, leading blank allowed    | yes       |
// | 2      | 1    | separator                                       | no        |
// | 3      | 2    | day, two characters                             | yes       |
// | 5      | 1    | separator                                       | no        |
// | 6      | 2    | year within its century: 0-90 is 2000-2090,     | yes       |
// |        |      | 91-99 is 1991-1999                              |           |
// | 8      | 2    | the game's own                                  | no        |
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/byte_file.h"
#include "platform/clock.h"

inline constexpr std::uint64_t firstDateTableOffset = 91;
inline constexpr std::uint64_t secondDateTableOffset = 252;
inline constexpr int entriesPerTable = 7;
inline constexpr std::uint64_t scoreDateSize = 10;
inline constexpr std::size_t scoreDateTextWidth = 8;  // "MM-DD-YY", as the game writes it
inline constexpr std::size_t dateTableSize = entriesPerTable * scoreDateSize;
inline constexpr std::uint64_t highScoreDatesEnd = secondDateTableOffset + dateTableSize;

using EntryFlags = std::array<bool, entriesPerTable>;
// The 70 bytes of one table as they stand in the file.
using DateTable = std::array<std::uint8_t, dateTableSize>;

// A date packed with the time 12:00:00 as DOS stamps files: the high word
// (year - 1980) * 512 + month * 32 + day, the low word 12 * 2048. Each word is summed in
// 16 bits, so a month above 15 or a day above 31 carries into the neighbouring field;
// for dates within the calendar, equal stamps mean equal dates.
std::uint32_t packDateStamp(int year, int month, int day);

// Two characters as a decimal whole number, leading blanks allowed (" 5" is 5). False
// when they are not one, value then 0.
bool twoCharacterNumber(std::uint8_t first, std::uint8_t second, int& value);

// The year of a two-character year field: 2000 + yy, or 1900 + yy beyond 2090.
int fullYear(int twoDigitYear);
// The year within its century as the field holds it: 1991 is 91, 2005 is 5, 1985 is 85.
int twoDigitYear(int year);

// The table at offset, read from the file.
DateTable readDateTable(ByteFile& file, std::uint64_t offset);

// Flags the entries of the table whose date packs to markerStamp. A month that is not a
// number ends the scan at that entry; a year that is not a number ends it after that entry.
void scanDateTable(const DateTable& table, EntryFlags& flags, std::uint32_t markerStamp);

// Writes month, day and two-digit year over the date characters of the entry (0 to 6);
// its separators and last two bytes stay as they are.
void rewriteEntryDate(DateTable& table, int entry, const CalendarDate& realDate);

// A value of 0 to 99 as two characters at at[0] and at[1]: 0 to 9 with a leading 0.
void writeTwoDigits(std::uint8_t* at, int value);

// Flags the marker-dated entries, restores the real date (saved_date_restore.h) and
// rewrites the flagged entries with it; one message when anything changed. Each table
// that changes is written with one write of its 70 bytes, which a failure leaves all old
// or all new, and the file is synced before the message. Without a high-score file, or
// when the date cannot be restored, the file is left unchanged.
// courseName is the command line's course name, of which the high-score file's name is made.
void repairHighScoreDates(const std::string& courseName);
