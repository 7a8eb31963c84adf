// Directory search: every kind of entry, names matched without regard to letter case,
// sorted results, and the name an open of an existing file uses.
#include "platform/dir_search.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>

#include "tests/support/scratch_dir.h"

namespace {

using Names = std::vector<std::string>;

// Writes a one-byte file. The name is relative, so each test creates its ScratchDir before calling
// this.
void touch(const std::string& name) {
    writeWholeFile(name, std::string("x"));
}

}  // namespace

TEST(DirSearch, EntriesComeSortedByNameWhateverOrderTheyWereMadeIn) {
    ScratchDir dir;
    // The names are created out of order so that the expected list can't come from creation order.
    // MEADOW.RES is there to be filtered out by the pattern.
    for (const char* name : {"RIVER.H18", "Bay.H18", "meadow.h18", "ALPS.H18", "MEADOW.RES"}) {
        touch(name);
    }
    // Byte order: capitals before small letters.
    EXPECT_EQ(findEntries("", "*.H18"), (Names{"ALPS.H18", "Bay.H18", "RIVER.H18", "meadow.h18"}));
}

TEST(DirSearch, EveryKindOfEntryCountsButTheDotEntries) {
    ScratchDir dir;
    touch("PLAIN.H18");
    touch(".HIDDEN.H18");
    touch("LOCKED.H18");
    // Leaves mode 0400: being listed must not depend on the entry being writable.
    std::filesystem::permissions("LOCKED.H18", std::filesystem::perms::owner_read);
    std::filesystem::create_directory("FOLDER.H18");
    // The link's target doesn't exist, so a search that followed links would miss this entry.
    std::filesystem::create_symlink("NOWHERE", "DANGLING.H18");
    // Opening a pipe for reading blocks until a writer appears, so the search has to find entries
    // without opening them.
    ASSERT_EQ(mkfifo("PIPE.H18", 0644), 0);
    Names expected{".HIDDEN.H18", "DANGLING.H18", "FOLDER.H18",
                   "LOCKED.H18",  "PIPE.H18",     "PLAIN.H18"};
    EXPECT_EQ(findEntries("", "*.H18"), expected);
    // The same list for a bare star shows that "." and ".." are left out by name, not because they
    // start with a point: .HIDDEN.H18 stays.
    EXPECT_EQ(findEntries("", "*"), expected);
    for (const std::string& name : expected) {
        EXPECT_TRUE(entryExists(name)) << name;
    }
    EXPECT_FALSE(entryExists("."));
    EXPECT_FALSE(entryExists(".."));
}

TEST(DirSearch, PatternsMatchWithStarsAnywhere) {
    ScratchDir dir;
    for (const char* name : {"A.H18", "AB.H18", "AXB.H18", "A.H18.BAK", "H18", "ab.h18x"}) {
        touch(name);
    }
    struct Case {
        const char* pattern;
        Names expected;
    };
    // A pattern must cover the whole name, so "*.H18" skips A.H18.BAK and "B*" skips AB.H18. A
    // star may stand for nothing: "a*b.h18" takes AB.H18 as well as AXB.H18. Points are ordinary
    // characters, so "*.*.*" needs two of them.
    const Case cases[] = {
        {"*.H18", {"A.H18", "AB.H18", "AXB.H18"}},
        {"a*b.h18", {"AB.H18", "AXB.H18"}},
        {"A*.H18*", {"A.H18", "A.H18.BAK", "AB.H18", "AXB.H18", "ab.h18x"}},
        {"**H18", {"A.H18", "AB.H18", "AXB.H18", "H18"}},
        {"a.h18", {"A.H18"}},
        {"*.*.*", {"A.H18.BAK"}},
        {"B*", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(findEntries("", c.pattern), c.expected) << c.pattern;
    }
}

TEST(DirSearch, OnlyTheLettersAToZIgnoreCase) {
    ScratchDir dir;
    touch("\xC4RGER.H18");  // a capital outside ASCII
    EXPECT_TRUE(entryExists("\xC4rger.h18"));
    // \xC4 and \xE4 differ by 0x20, just as 'A' and 'a' do, so folding that merely flips that bit
    // would wrongly match here.
    EXPECT_FALSE(entryExists("\xE4rger.h18"));
    EXPECT_EQ(findEntries("", "\xE4*"), Names{});
}

TEST(DirSearch, EntryExistsTakesTheNameLiterally) {
    ScratchDir dir;
    touch("MEADOW.H18");
    EXPECT_TRUE(entryExists("meadow.h18"));
    EXPECT_TRUE(entryExists("MEADOW.H18"));
    // As a pattern this would match MEADOW.H18; as a name it matches nothing until a file is
    // really called that.
    EXPECT_FALSE(entryExists("*.H18"));
    EXPECT_FALSE(entryExists("MEADOW"));
    EXPECT_FALSE(entryExists("MEADOW.H1"));
    touch("*.H18");
    EXPECT_TRUE(entryExists("*.h18"));
}

TEST(DirSearch, ResolveExistingNamePrefersTheExactNameAndRefusesToGuess) {
    struct Case {
        Names entries;
        std::string name;
        std::string expected;
    };
    // An exact match wins, then a single match that differs only in case. With MEADOW.RES and
    // Meadow.res both present, meadow.RES has two candidates and comes back unchanged, as it does
    // when nothing matches.
    const Case cases[] = {
        {{"MEADOW.RES"}, "MEADOW.RES", "MEADOW.RES"},
        {{"MEADOW.RES"}, "meadow.RES", "MEADOW.RES"},
        {{}, "meadow.RES", "meadow.RES"},
        {{"MEADOW.RES", "Meadow.res"}, "meadow.RES", "meadow.RES"},
        {{"MEADOW.RES", "meadow.RES"}, "meadow.RES", "meadow.RES"},
        {{"MEADOW.RES", "meadow.RES"}, "MEADOW.RES", "MEADOW.RES"},
    };
    for (const Case& c : cases) {
        // Each case gets its own directory, since entries left from an earlier row would change
        // the number of candidates.
        ScratchDir dir;
        for (const std::string& entry : c.entries) {
            touch(entry);
        }
        EXPECT_EQ(resolveExistingName(c.name), c.expected) << c.name;
    }
}

TEST(DirSearch, ANameWithADirectoryPartIsLookedForInThatDirectory) {
    ScratchDir dir;
    std::filesystem::create_directories("golf/old");
    touch("golf/MEADOW.REC");
    touch("golf/RIVER.H18");
    touch("golf/old/ALPS.H18");
    // Has the right extension but the wrong directory: it must not show up in searches of golf/.
    touch("MEADOW.H18");
    std::string absolute = (dir.path / "golf").string() + "/";

    // Results are bare names without the directory, and ALPS.H18 one level down is not found: the
    // search doesn't descend.
    EXPECT_EQ(findEntries("golf/", "*.H18"), Names{"RIVER.H18"});
    EXPECT_EQ(findEntries(absolute, "*.h18"), Names{"RIVER.H18"});
    EXPECT_EQ(findEntries("", "*.H18"), Names{"MEADOW.H18"});
    // A missing directory gives an empty list, the same as one without matches.
    EXPECT_EQ(findEntries("nowhere/", "*"), Names{});

    EXPECT_TRUE(entryExists("golf/meadow.rec"));
    EXPECT_TRUE(entryExists("./golf/MEADOW.REC"));
    EXPECT_FALSE(entryExists("golf/MEADOW.H18"));
    EXPECT_FALSE(entryExists("nowhere/MEADOW.REC"));
    // Only the last part is corrected; the directory part comes back as it was given.
    EXPECT_EQ(resolveExistingName("golf/meadow.REC"), "golf/MEADOW.REC");
    EXPECT_EQ(resolveExistingName(absolute + "river.h18"), absolute + "RIVER.H18");
    EXPECT_EQ(resolveExistingName("golf/meadow.s"), "golf/meadow.s");

    struct Case {
        const char* path;
        const char* directory;
    };
    // The part runs through the last slash and keeps it, so adding an entry name to it gives a
    // usable path. Without a slash it is empty, which findEntries takes as the current directory.
    const Case cases[] = {{"MEADOW", ""},     {"golf/MEADOW", "golf/"},
                          {"/MEADOW", "/"},   {"./golf/old/ALPS", "./golf/old/"},
                          {"golf/", "golf/"}, {"", ""}};
    for (const Case& c : cases) {
        EXPECT_EQ(directoryPart(c.path), c.directory) << c.path;
    }
}

TEST(DirSearch, NameWithoutExtensionEndsBeforeTheLastPoint) {
    struct Case {
        const char* entry;
        const char* expected;
    };
    // Only the last point counts: OLD.MEADOW.H18 loses just .H18. A leading point counts too, so
    // .H18 leaves an empty name.
    const Case cases[] = {
        {"MEADOW.H18", "MEADOW"}, {"OLD.MEADOW.H18", "OLD.MEADOW"},
        {"MEADOW", "MEADOW"},     {".H18", ""},
        {"MEADOW.", "MEADOW"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(nameWithoutExtension(c.entry), c.expected) << c.entry;
    }
}
