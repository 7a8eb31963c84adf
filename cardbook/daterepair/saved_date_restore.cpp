// Restoring the real date from DATE.TMP.
#include "cardbook/daterepair/saved_date_restore.h"

#include <cerrno>
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "common/course_files.h"
#include "platform/byte_file.h"
#include "platform/console.h"
#include "platform/program_stop.h"
#include "platform/set_aside_file.h"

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
    putBackFilesOfEndedRuns(savedDateFileName);
    // DATE.TMP replaced by another program between its read and its set-aside is read
    // again; past a few such turns something keeps replacing it.
    for (int turn = 0;; ++turn) {
        ByteFile file;
        if (!openByteFile(file, savedDateFileName)) {
            consoleEndLine();
            consoleWriteLine("Couldn't find the old date!");
            return false;
        }
        std::vector<std::uint8_t> contents = readSavedDateFile(file);
        SavedDate saved =
            decodeSavedDate(std::span<const std::uint8_t>(contents).first<savedDateFileSize>());
        if (!isRestorableDate(saved)) {
            closeByteFile(file);
            consoleEndLine();
            consoleWriteLine("The saved date in DATE.TMP is not a valid date!");
            return false;
        }
        // The delete is a move aside: the entry read (DATE.TMP, or its single match in
        // another case) keeps the saved date under a name of ours until the clock is set.
        SetAsideFile aside;
        int error = trySetAsideOpenFile(aside, file);
        closeByteFile(file);
        if (error == ESTALE && turn < 3) {
            continue;
        }
        std::string kept = "; DATE.TMP is kept, with the real date " + savedDateInWords(saved);
        if (error != 0) {
            stopOnSystemError(error, "deleting", savedDateFileName, kept);
        }
        int refusal = setSystemDate(dateToRestore(saved, readTimeOfDay().hour));
        if (refusal != 0) {
            // Put back as it was, so that a run with the right to set the clock can still
            // restore the date and repair the high-score file.
            if (int putBack = tryPutBack(aside); putBack != 0) {
                stopOnSystemError(putBack, "putting back", savedDateFileName,
                                  "; the real date " + savedDateInWords(saved) + " is in " +
                                      aside.asideName + ", which the next run puts back");
            }
            stopOnRefusedDateSet(refusal, kept);
        }
        if (int removal = tryRemoveSetAside(aside); removal != 0) {
            stopOnSystemError(removal, "deleting", aside.asideName,
                              "; the date is set; delete the file by hand");
        }
        return true;
    }
}
