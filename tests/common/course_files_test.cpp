// The names of a course's files: which names are those of a records file's backups, and
// which backup of BRAMBLE.REC each is.
#include "common/course_files.h"

#include <gtest/gtest.h>

namespace {

TEST(CourseFiles, ABackupsNameIsTheRecordsFilesWithBakAndMaybeANumber) {
    struct Case {
        const char* name;
        bool backup;
        int number;  // as a backup of sub/BRAMBLE.REC
    };
    const Case cases[] = {
        {"BRAMBLE.REC.bak", true, 0},
        {"bramble.rec.BAK", true, 0},
        {"BRAMBLE.REC.bak.1", true, 1},
        {"sub/BRAMBLE.REC.bak.12", true, 12},
        {"BRAMBLE.REC.bak.123456789", true, 123456789},
        {"BRAMBLE.REC.bak.01", true, -1},
        {"BRAMBLE.REC.bak.1234567890", true, -1},
        {"MOOR.REC.bak.2", true, -1},
        {"XBRAMBLE.REC.bak", true, -1},
        {"BRAMBLE.REC", false, -1},
        {"BRAMBLE.REC.bak.", false, -1},
        {"BRAMBLE.REC.bak.1a", false, -1},
        {"BRAMBLE.REC.bak-1", false, -1},
        {"BRAMBLE.bak", false, -1},
        {"BRAMBLE.REC.bak/other", false, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(namesARecordsBackup(c.name), c.backup) << c.name;
        EXPECT_EQ(recordsBackupNumber("sub/BRAMBLE.REC", c.name), c.number) << c.name;
    }
}

}  // namespace
