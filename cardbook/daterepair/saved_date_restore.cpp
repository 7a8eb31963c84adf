// Restoring the real date from DATE.TMP.
#include "cardbook/daterepair/saved_date_restore.h"

#include <cerrno>
#include <cstring>
#include <string>

#include "cardbook/files/byte_fields.h"
#include "platform/byte_file.h"
#include "platform/console.h"
#include "platform/program_stop.h"

namespace {

std::uint16_t monthLength(std::uint16_t year, std::uint16_t month) {
    if (month == 2 && year % 4 == 0) {
        return 29;
    }
    return daysInMonth[month - 1];
}

SavedDate readSavedDate(ByteFile& file) {
    if (byteFileSize(file) < savedDateFileSize) {
        stopProgram(unexpectedEndOfFile, "reading", file.name,
                    "the file is shorter than its 8 bytes");
    }
    SavedDate saved;
    saved.year = readWord(file);
    saved.month = readWord(file);
    saved.day = readWord(file);
    saved.hour = readWord(file);
    return saved;
}

}  // namespace

bool isRestorableDate(const SavedDate& saved) {
    if (saved.month < 1 || saved.month > 12 || saved.hour > 23) {
        return false;
    }
    return saved.day >= 1 && saved.day <= monthLength(saved.year, saved.month);
}

CalendarDate dateToRestore(const SavedDate& saved, std::uint16_t hourNow) {
    CalendarDate date{saved.year, saved.month, saved.day};
    if (hourNow >= saved.hour) {
        return date;
    }
    if (date.day + 1 <= monthLength(date.year, date.month)) {
        ++date.day;
    } else if (date.month + 1 <= 12) {
        ++date.month;
        date.day = 1;
    } else {
        ++date.year;
        date.month = 1;
        date.day = 1;
    }
    return date;
}

bool restoreSavedDate() {
    ByteFile file;
    if (!openByteFile(file, savedDateFileName)) {
        consoleEndLine();
        consoleWriteLine("Couldn't find the old date!");
        return false;
    }
    SavedDate saved = readSavedDate(file);
    closeByteFile(file);
    if (!isRestorableDate(saved)) {
        consoleEndLine();
        consoleWriteLine("The saved date in DATE.TMP is not a valid date!");
        return false;
    }

    CalendarDate real = dateToRestore(saved, readTimeOfDay().hour);
    int refusal = setSystemDate(real);
    if (refusal != 0) {
        std::string reason = std::strerror(refusal);
        if (refusal == EPERM) {
            reason += "; setting the clock needs root or CAP_SYS_TIME";
        }
        stopProgram(dateNotSet, "setting the date", "", reason);
    }
    deleteFile(savedDateFileName);
    return true;
}
