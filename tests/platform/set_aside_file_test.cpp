// Setting a file aside: the name of ours it takes is never one that an entry has, and a
// file put back never replaces an entry that took its name meanwhile.
#include "platform/set_aside_file.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/support/entry_names.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/scripted_random.h"

namespace {

using Names = std::vector<std::string>;

// The first name of ours drawn is taken (another program made it ahead): the file goes to
// the next one, and the entry there stays as it was.
TEST(SetAsideFile, ATakenNameOfOursIsPassedByAndNeverReplaced) {
    ScratchDir dir;
    writeWholeFile("DATE.TMP", std::string("the saved date"));
    const std::string taken = nameOfOursFor("DATE.TMP", ".aside-", 0x1111);
    writeWholeFile(taken, std::string("theirs"));
    SetAsideFile aside;
    {
        ScriptedRandom random({0x1111, 0x2222});
        ASSERT_EQ(trySetAside(aside, "DATE.TMP"), 0);
        EXPECT_EQ(random.draws, 2);
    }
    EXPECT_EQ(aside.asideName, nameOfOursFor("DATE.TMP", ".aside-", 0x2222));
    EXPECT_EQ(readWholeText(taken), "theirs");
    EXPECT_EQ(readWholeText(aside.asideName), "the saved date");
    EXPECT_EQ(entryNames(), (Names{taken, aside.asideName}));
}

// A file written at the name while the file was aside (another datemark's DATE.TMP) stays:
// the put-back says EEXIST and the file stays aside.
TEST(SetAsideFile, APutBackNeverReplacesAnEntryThatTookTheNameMeanwhile) {
    ScratchDir dir;
    writeWholeFile("DATE.TMP", std::string("the saved date"));
    SetAsideFile aside;
    ASSERT_EQ(trySetAside(aside, "DATE.TMP"), 0);
    writeWholeFile("DATE.TMP", std::string("a newer date"));
    EXPECT_EQ(tryPutBack(aside), EEXIST);
    EXPECT_EQ(readWholeText("DATE.TMP"), "a newer date");
    EXPECT_EQ(readWholeText(aside.asideName), "the saved date");
    std::filesystem::remove("DATE.TMP");
    EXPECT_EQ(tryPutBack(aside), 0);
    EXPECT_EQ(readWholeText("DATE.TMP"), "the saved date");
    EXPECT_EQ(entryNames(), Names{"DATE.TMP"});
}

}  // namespace
