// Restoring the real date from DATE.TMP.
#include "cardbook/daterepair/saved_date_restore.h"

#include <cerrno>
#include <cstddef>
#include <cstdio>
#include <optional>
#include <span>
#include <string>
#include <string_view>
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

namespace {

constexpr std::string_view markerNote = "marker-";

std::string markerNoteOf(const CalendarDate& marker) {
    char text[24];
    std::snprintf(text, sizeof text, "%s%04u%02u%02u", markerNote.data(),
                  static_cast<unsigned>(marker.year), static_cast<unsigned>(marker.month),
                  static_cast<unsigned>(marker.day));
    return text;
}

std::optional<CalendarDate> markerOfNote(std::string_view note) {
    if (!note.starts_with(markerNote) || note.size() != markerNote.size() + 8) {
        return std::nullopt;
    }
    note.remove_prefix(markerNote.size());
    int fields[3] = {};
    const int widths[3] = {4, 2, 2};
    for (int k = 0; k < 3; ++k) {
        for (char digit : note.substr(0, static_cast<std::size_t>(widths[k]))) {
            if (digit < '0' || digit > '9') {
                return std::nullopt;
            }
            fields[k] = fields[k] * 10 + (digit - '0');
        }
        note.remove_prefix(static_cast<std::size_t>(widths[k]));
    }
    CalendarDate marker{static_cast<std::uint16_t>(fields[0]),
                        static_cast<std::uint16_t>(fields[1]),
                        static_cast<std::uint16_t>(fields[2])};
    if (marker.month < 1 || marker.month > 12 || marker.day < 1 ||
        marker.day > monthLength(marker.year, marker.month)) {
        return std::nullopt;
    }
    return marker;
}

// Whether the file set aside still holds the bytes read: one rewritten in place between
// the read and the set-aside is the same file with other bytes.
bool stillHolds(const std::string& asideName, const std::vector<std::uint8_t>& contents) {
    ByteFile again;
    if (tryOpenByteFileForReading(again, asideName) != 0) {
        return false;
    }
    bool same = byteFileSize(again) == contents.size();
    if (same) {
        std::vector<std::uint8_t> bytes(contents.size());
        readFileBytes(again, bytes);
        same = bytes == contents;
    }
    closeByteFile(again);
    return same;
}

}  // namespace

std::optional<CalendarDate> putBackSavedDateOfEndedRun() {
    return markerOfNote(putBackFilesOfEndedRuns(savedDateFileName));
}

bool beginSavedDateRestore(DateRestore& restore, const CalendarDate& marker) {
    restore = DateRestore{};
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
        // another case) keeps the saved date under a name of ours until the job is done.
        SetAsideFile& aside = restore.aside;
        int error = trySetAsideOpenFile(aside, file, markerNoteOf(marker));
        closeByteFile(file);
        if (error == 0 && !stillHolds(aside.asideName, contents)) {
            error = tryPutBack(aside);
            error = error == 0 ? ESTALE : error;
        }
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
            // restore the date and repair the high-score file; never over a DATE.TMP that
            // another datemark wrote meanwhile.
            if (int putBack = tryPutBack(aside); putBack == EEXIST) {
                stopOnRefusedDateSet(refusal,
                                     "; DATE.TMP was written again meanwhile, so the "
                                     "real date " +
                                         savedDateInWords(saved) + " is kept in " +
                                         aside.asideName);
            } else if (putBack != 0) {
                stopOnSystemError(putBack, "putting back", savedDateFileName,
                                  "; the real date " + savedDateInWords(saved) + " is in " +
                                      aside.asideName + ", which the next run puts back");
            }
            stopOnRefusedDateSet(refusal, kept);
        }
        return true;
    }
}

void finishSavedDateRestore(DateRestore& restore) {
    if (restore.aside.asideName.empty()) {
        return;
    }
    std::string asideName = restore.aside.asideName;
    if (int removal = tryRemoveSetAside(restore.aside); removal != 0) {
        stopOnSystemError(removal, "deleting", asideName,
                          "; the date is set; delete the file by hand");
    }
}

bool restoreSavedDate() {
    std::optional<CalendarDate> marker = putBackSavedDateOfEndedRun();
    DateRestore restore;
    if (!beginSavedDateRestore(restore, marker ? *marker : readSystemDate())) {
        return false;
    }
    finishSavedDateRestore(restore);
    return true;
}
