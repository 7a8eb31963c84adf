// The names of a course's files: which names are those of the records file's backups.
#include "common/course_files.h"

#include <gtest/gtest.h>

namespace {

TEST(CourseFiles, ABackupsNameIsTheRecordsFilesWithBakAndMaybeANumber) {
    struct Case {
        const char* name;
        bool backup;
    };
    const Case cases[] = {
        {"BRAMBLE.REC.bak", true},        {"bramble.rec.BAK", true},    {"BRAMBLE.REC.bak.1", true},
        {"sub/BRAMBLE.REC.bak.12", true}, {"BRAMBLE.REC", false},       {"BRAMBLE.REC.bak.", false},
        {"BRAMBLE.REC.bak.1a", false},    {"BRAMBLE.REC.bak-1", false}, {"BRAMBLE.bak", false},
        {"BRAMBLE.REC.bak/other", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesARecordsBackup(c.name), c.backup) << c.name;
    }
}

}  // namespace
