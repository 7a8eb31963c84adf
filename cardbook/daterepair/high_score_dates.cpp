// Finding and rewriting the marker-dated entries of the high-score file.
#include "cardbook/daterepair/high_score_dates.h"

#include <cstddef>
#include <span>
#include <string>

#include "cardbook/daterepair/saved_date_restore.h"
#include "common/course_files.h"
#include "common/letter_case.h"
#include "common/number_text.h"
#include "platform/console.h"
#include "platform/program_stop.h"

namespace {

constexpr std::uint16_t noonDosTime = 12 * 2048;

// Offsets of the month, day and year characters within a date field.
constexpr std::size_t monthAt = 0;
constexpr std::size_t dayAt = 3;
constexpr std::size_t yearAt = 6;

// The two characters at offset as a number; remembers whether they were one.
int readNumber(const DateTable& table, std::size_t offset, bool& converted) {
    int value = 0;
    converted = twoCharacterNumber(table[offset], table[offset + 1], value);
    return value;
}

// Writes the table's new bytes at offset with one write. A write cut short puts the old
// bytes back over what reached the file before it stops, so that the table is never
// left half rewritten.
void writeDateTable(ByteFile& file, std::uint64_t offset, const DateTable& old,
                    const DateTable& rewritten) {
    seekByteFile(file, offset);
    int failure = tryWriteFileBytes(file, rewritten);
    if (failure == 0) {
        return;
    }
    auto reached = static_cast<std::size_t>(file.position - offset);
    seekByteFile(file, offset);
    if (tryWriteFileBytes(file, std::span<const std::uint8_t>(old).first(reached)) == 0) {
        trySyncByteFile(file);
    }
    stopOnSystemError(failure, "writing", file.name);
}

// Rewrites the flagged entries of the table at offset with today's date; true when it
// changed any.
bool rewriteFlaggedEntries(ByteFile& file, std::uint64_t offset, const DateTable& table,
                           const EntryFlags& flags) {
    CalendarDate realDate = readSystemDate();
    DateTable rewritten = table;
    bool altered = false;
    for (int entry = 0; entry < entriesPerTable; ++entry) {
        if (flags[static_cast<std::size_t>(entry)]) {
            rewriteEntryDate(rewritten, entry, realDate);
            altered = true;
        }
    }
    if (altered) {
        writeDateTable(file, offset, table, rewritten);
    }
    return altered;
}

}  // namespace

std::uint32_t packDateStamp(int year, int month, int day) {
    auto dateWord = static_cast<std::uint16_t>((year - 1980) * 512 + month * 32 + day);
    return static_cast<std::uint32_t>(dateWord) << 16 | noonDosTime;
}

bool twoCharacterNumber(std::uint8_t first, std::uint8_t second, int& value) {
    value = 0;
    auto isDigit = [](std::uint8_t c) { return c >= '0' && c <= '9'; };
    if (first == ' ' && isDigit(second)) {
        value = second - '0';
        return true;
    }
    if (isDigit(first) && isDigit(second)) {
        value = (first - '0') * 10 + (second - '0');
        return true;
    }
    return false;
}

int fullYear(int twoDigits) {
    int year = 2000 + twoDigits;
    return year > 2090 ? 1900 + twoDigits : year;
}

int twoDigitYear(int year) {
    int withinCentury = year - 1900;
    return withinCentury >= 100 ? withinCentury - 100 : withinCentury;
}

DateTable readDateTable(ByteFile& file, std::uint64_t offset) {
    DateTable table{};
    seekByteFile(file, offset);
    readFileBytes(file, table);
    return table;
}

void scanDateTable(const DateTable& table, EntryFlags& flags, std::uint32_t markerStamp) {
    flags.fill(false);
    bool converted = true;
    for (std::size_t entry = 0; entry < flags.size() && converted; ++entry) {
        std::size_t field = entry * scoreDateSize;
        int month = readNumber(table, field + monthAt, converted);
        if (!converted) {
            return;
        }
        int day = readNumber(table, field + dayAt, converted);
        int year = fullYear(readNumber(table, field + yearAt, converted));
        flags[entry] = packDateStamp(year, month, day) == markerStamp;
    }
}

void rewriteEntryDate(DateTable& table, int entry, const CalendarDate& realDate) {
    std::uint8_t* field = table.data() + static_cast<std::size_t>(entry) * scoreDateSize;
    writeTwoDigits(field + monthAt, realDate.month);
    writeTwoDigits(field + dayAt, realDate.day);
    writeTwoDigits(field + yearAt, twoDigitYear(realDate.year));
}

void writeTwoDigits(std::uint8_t* at, int value) {
    std::string text = intToText(value);
    if (value < 10) {
        text = "0" + text;
    }
    at[0] = static_cast<std::uint8_t>(text[0]);
    at[1] = static_cast<std::uint8_t>(text[1]);
}

void repairHighScoreDates(const std::string& courseName) {
    ByteFile file;
    const std::string name = highScoreFileName(courseName);
    if (!openByteFile(file, name)) {
        consoleEndLine();
        consoleWriteLine("Couldn't find " + upperCase(name) + "!");
        return;
    }
    // Checked before anything is read or restored, so that a short file stops the run
    // with the clock, DATE.TMP and the file all as they were.
    if (byteFileSize(file) < highScoreDatesEnd) {
        stopProgram(unexpectedEndOfFile, "reading", file.name,
                    "the file is too short to hold its two tables of dates");
    }

    // The marker date is today's, but after a run killed once the clock was set: that run
    // left the date it was looking for with the DATE.TMP it set aside.
    std::optional<CalendarDate> leftMarker = putBackSavedDateOfEndedRun();
    CalendarDate marker = leftMarker ? *leftMarker : readSystemDate();
    std::uint32_t markerStamp = packDateStamp(marker.year, marker.month, marker.day);
    DateTable firstTable = readDateTable(file, firstDateTableOffset);
    EntryFlags firstFlags{};
    scanDateTable(firstTable, firstFlags, markerStamp);

    DateRestore restore;
    if (!beginSavedDateRestore(restore, marker)) {
        closeByteFile(file);
        return;
    }

    bool datesAltered = rewriteFlaggedEntries(file, firstDateTableOffset, firstTable, firstFlags);
    DateTable secondTable = readDateTable(file, secondDateTableOffset);
    EntryFlags secondFlags{};
    scanDateTable(secondTable, secondFlags, markerStamp);
    if (rewriteFlaggedEntries(file, secondDateTableOffset, secondTable, secondFlags)) {
        datesAltered = true;
    }

    if (datesAltered) {
        syncByteFile(file);
    }
    // Only now is DATE.TMP gone for good: a run killed before leaves it for the next.
    finishSavedDateRestore(restore);
    if (datesAltered) {
        consoleEndLine();
        consoleWriteLine("High score file altered to reflect the actual date.");
    }
    closeByteFile(file);
}
