// Finding and rewriting the marker-dated entries of the high-score file.
#include "cardbook/daterepair/high_score_dates.h"

#include <string>

#include "cardbook/daterepair/saved_date_restore.h"
#include "cardbook/driver/cardbook_state.h"
#include "cardbook/files/byte_fields.h"
#include "cardbook/reports/report_text.h"
#include "common/letter_case.h"
#include "platform/console.h"
#include "platform/program_stop.h"

namespace {

constexpr std::uint16_t noonDosTime = 12 * 2048;

void skipBytes(ByteFile& file, std::uint64_t count) {
    seekByteFile(file, file.position + count);
}

// Reads two bytes of the field and converts them; remembers whether that worked.
int readNumber(ByteFile& file, bool& converted) {
    std::uint8_t first = readByte(file);
    std::uint8_t second = readByte(file);
    int value = 0;
    converted = twoCharacterNumber(first, second, value);
    return value;
}

// Rewrites the flagged entries of the table at offset with today's date.
bool rewriteFlaggedEntries(ByteFile& file, std::uint64_t offset, const EntryFlags& flags) {
    seekByteFile(file, offset);
    CalendarDate realDate = readSystemDate();
    bool altered = false;
    for (bool flagged : flags) {
        if (flagged) {
            rewriteEntryDate(file, realDate);
            altered = true;
        } else {
            skipBytes(file, scoreDateSize);
        }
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

void scanDateTable(ByteFile& file, EntryFlags& flags, std::uint32_t markerStamp) {
    flags.fill(false);
    bool converted = true;
    for (bool& flag : flags) {
        if (!converted) {
            return;
        }
        int month = readNumber(file, converted);
        if (!converted) {
            return;
        }
        readByte(file);
        int day = readNumber(file, converted);
        readByte(file);
        int year = fullYear(readNumber(file, converted));
        readByte(file);
        readByte(file);
        flag = packDateStamp(year, month, day) == markerStamp;
    }
}

void rewriteEntryDate(ByteFile& file, const CalendarDate& realDate) {
    writeTwoDigits(file, realDate.month);
    skipBytes(file, 1);
    writeTwoDigits(file, realDate.day);
    skipBytes(file, 1);
    writeTwoDigits(file, twoDigitYear(realDate.year));
    skipBytes(file, 2);
}

void writeTwoDigits(ByteFile& file, int value) {
    std::string text = intToText(value);
    if (value < 10) {
        text = "0" + text;
    }
    writeField(file, static_cast<std::uint8_t>(text[0]), 1);
    writeField(file, static_cast<std::uint8_t>(text[1]), 1);
}

void repairHighScoreDates() {
    ByteFile file;
    if (!openByteFile(file, cardbook.courseName + ".HI")) {
        consoleEndLine();
        consoleWriteLine("Couldn't find " + upperCase(cardbook.courseName) + ".HI!");
        return;
    }
    // Checked before anything is read or restored, so that a short file stops the run
    // with the clock, DATE.TMP and the file all as they were.
    if (byteFileSize(file) < highScoreDatesEnd) {
        stopProgram(unexpectedEndOfFile, "reading", file.name,
                    "the file is too short to hold its two tables of dates");
    }

    CalendarDate marker = readSystemDate();
    std::uint32_t markerStamp = packDateStamp(marker.year, marker.month, marker.day);
    EntryFlags firstTable{};
    seekByteFile(file, firstDateTableOffset);
    scanDateTable(file, firstTable, markerStamp);

    if (!restoreSavedDate()) {
        closeByteFile(file);
        return;
    }

    bool datesAltered = rewriteFlaggedEntries(file, firstDateTableOffset, firstTable);
    EntryFlags secondTable{};
    seekByteFile(file, secondDateTableOffset);
    scanDateTable(file, secondTable, markerStamp);
    if (rewriteFlaggedEntries(file, secondDateTableOffset, secondTable)) {
        datesAltered = true;
    }

    if (datesAltered) {
        consoleEndLine();
        consoleWriteLine("High score file altered to reflect the actual date.");
    }
    closeByteFile(file);
}
