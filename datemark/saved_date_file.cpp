// Writing DATE.TMP.
#include "datemark/saved_date_file.h"

#include <cerrno>
#include <optional>

#include "common/course_files.h"
#include "platform/path_target.h"
#include "platform/program_stop.h"
#include "platform/replacement_file.h"

void writeSavedDateFile(SavedDateFile& file, const SavedDate& saved) {
    ReplacementFile replacement;
    beginReplacement(replacement, savedDateFileName);
    writeReplacement(replacement, encodeSavedDate(saved));
    file = SavedDateFile{replacement.target, {}, {}};
    if (int error = trySetAside(file.earlier, file.name); error != 0 && error != ENOENT) {
        abandonReplacement(replacement);
        stopOnSystemError(error, "replacing", savedDateFileName);
    }
    // Complete and on the device before it takes the name: a DATE.TMP that is there holds
    // a whole date. The earlier one keeps its owner and mode for the new one.
    if (int error = tryCommitReplacement(replacement, true); error != 0) {
        if (!file.earlier.asideName.empty()) {
            tryPutBack(file.earlier);
        }
        stopOnSystemError(error, "writing", savedDateFileName);
    }
    if (std::optional<FileIdentity> written = fileIdentityOf(file.name)) {
        file.written = *written;
    }
}

void keepSavedDateFile(SavedDateFile& file) {
    if (file.earlier.asideName.empty()) {
        return;
    }
    // Left, it would be put back by a later run and restore a date long gone.
    if (int error = tryRemoveSetAside(file.earlier); error != 0) {
        stopOnSystemError(error, "deleting", file.earlier.asideName,
                          "; the marker date is set; delete the file by hand");
    }
}

int withdrawSavedDateFile(SavedDateFile& file) {
    int error = tryRemoveIfStill(file.name, file.written);
    if (error != 0 && error != ESTALE && error != ENOENT) {
        return error;
    }
    return file.earlier.asideName.empty() ? 0 : tryPutBack(file.earlier);
}
