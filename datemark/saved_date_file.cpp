// Writing DATE.TMP.
#include "datemark/saved_date_file.h"

#include "common/course_files.h"
#include "platform/replacement_file.h"

void writeSavedDateFile(const SavedDate& saved) {
    // Complete and on the device before it takes the name: a DATE.TMP that is there holds
    // a whole date.
    replaceFileWhole(savedDateFileName, encodeSavedDate(saved), true);
}
