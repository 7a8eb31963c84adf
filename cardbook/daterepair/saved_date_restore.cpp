// Restoring the real date from DATE.TMP.
#include "cardbook/daterepair/saved_date_restore.h"

#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "common/course_files.h"
#include "platform/byte_file.h"
#include "platform/console.h"
#include "platform/dir_search.h"
#include "platform/program_stop.h"
#include "platform/replacement_file.h"

namespace {

// The whole file, of which the first 8 bytes are the saved date.
std::vector<std::uint8_t> readSavedDateFile(ByteFile& file) {
    if (byteFileSize(file) < savedDateFileSize) {
        stopProgram(unexpectedEndOfFile, "reading", file.name,
                    "the file is shorter than its 8 bytes");
    }
    std::vector<std::uint8_t> contents(static_cast<std::size_t>(byteFileSize(file)));
    readFileBytes(file, contents);
    return contents;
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
    // The name as it stands in the directory (date.tmp is found too), under which the
    // file is deleted and, when the clock refuses the date, written back.
    std::string systemName = resolveExistingName(savedDateFileName);
    std::vector<std::uint8_t> contents = readSavedDateFile(file);
    closeByteFile(file);
    SavedDate saved =
        decodeSavedDate(std::span<const std::uint8_t>(contents).first<savedDateFileSize>());
    if (!isRestorableDate(saved)) {
        consoleEndLine();
        consoleWriteLine("The saved date in DATE.TMP is not a valid date!");
        return false;
    }

    deleteFile(systemName);
    CalendarDate real = dateToRestore(saved, readTimeOfDay().hour);
    int refusal = setSystemDate(real);
    if (refusal != 0) {
        // Put back exactly what was read, so that a run with the right to set the clock
        // can still restore the date and repair the high-score file.
        replaceFileWhole(systemName, contents, true);
        stopOnRefusedDateSet(refusal, "; DATE.TMP is kept");
    }
    return true;
}
