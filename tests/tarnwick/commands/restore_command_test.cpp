// tarnwick restore end to end: an export in JSON restored gives the archive back byte for
// byte, for random archives whose every byte may be anything (names and titles with bytes
// after their end, values outside their ranges, the largest years) and for the export
// passed through another JSON writer; what it refuses, writing nothing; and a backup put
// back in the archive's place, the archive becoming a backup in turn.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <random>

#include "tests/support/tarnwick_runs.h"

namespace {

using Lines = std::vector<std::string>;

// An archive of random bytes: its header and rounds records of any bytes at all, with a
// few of all zeros and all ones among them.
Bytes randomArchive(std::mt19937& random, std::size_t rounds) {
    // The distributions draw int because the standard does not allow std::uint8_t as their type;
    // each value is cast to a byte below.
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<int> coin(0, 3);
    Bytes archive(40 + 37 * rounds);
    for (std::uint8_t& b : archive) {
        b = static_cast<std::uint8_t>(byte(random));
    }
    for (std::size_t k = 0; k < rounds; ++k) {
        const auto start = archive.begin() + static_cast<long>(40 + 37 * k);
        // One record in four on average becomes all zeros and one in four all ones; the other half
        // keep their random bytes. The loop starts at byte 40, so the header stays random.
        switch (coin(random)) {
            case 0:
                std::fill(start, start + 37, std::uint8_t{0});
                break;
            case 1:
                std::fill(start, start + 37, std::uint8_t{0xFF});
                break;
            default:
                break;
        }
    }
    return archive;
}

TEST(RestoreCommand, AnExportRestoredGivesTheArchiveBackByteForByte) {
    // The fixed seed makes a failure repeatable, and the one generator runs on through the loop,
    // so each pass gets different bytes.
    std::mt19937 random(20240501);
    for (int k = 0; k < 40; ++k) {
        SCOPED_TRACE(k);
        ScratchDir dir;
        // Every seventh pass, from k = 0 on, has a header and no rounds; the others have 3 * k
        // rounds, up to 117 at k = 39.
        Bytes archive = randomArchive(random, static_cast<std::size_t>(k % 7 == 0 ? 0 : k * 3));
        if (k % 5 == 1) {
            // In passes 1, 6, 11 and so on, 12 bytes of the header are zeros, a run that random
            // bytes would hardly ever give. The header is always there, so the range is valid even
            // without rounds.
            std::fill(archive.begin() + 10, archive.begin() + 22, std::uint8_t{0});
        }
        writeWholeFile("HILL.REC", archive);
        // An identical record, whose id has a place.
        if (archive.size() > 40) {
            // Bytes 40 to 76 are the first record, added again at the end, so the export has to
            // tell two equal rounds apart. The copy is needed because a vector must not be given a
            // range of its own elements to insert.
            Bytes doubled = archive;
            doubled.insert(doubled.end(), archive.begin() + 40, archive.begin() + 77);
            archive = doubled;
            writeWholeFile("HILL.REC", archive);
        }
        // The export goes through a file, and the restore below names a new one with -o because
        // HILL.REC still stands and restore does not replace an archive.
        CommandRun exported =
            runTarnwick({"export", "HILL", "--format", "json", "-o", "hill.json"}, dir);
        // Without an export the rest of the pass has nothing to work on, so a failure ends the
        // test here.
        ASSERT_EQ(exported.exitStatus, 0) << exported.standardError;

        CommandRun restored = runTarnwick({"restore", "HILL", "hill.json", "-o", "BACK.REC"}, dir);

        ASSERT_EQ(restored.exitStatus, 0) << restored.standardError;
        EXPECT_EQ(restored.standardError,
                  "Restored " + std::to_string((archive.size() - 40) / 37) +
                      ((archive.size() - 40) / 37 == 1 ? " round" : " rounds") +
                      " into BACK.REC\n");
        // Comparing whole files covers bytes that no message or field check would show, such as
        // those after the end of a name.
        EXPECT_EQ(readWholeFile("BACK.REC"), archive);
    }
}

// The export read by another JSON writer and written out again, its members sorted and
// indented, and the course restored where it has no records file.
TEST(RestoreCommand, ReadsTheExportInAnyJsonLayout) {
    ScratchDir dir;
    std::mt19937 random(7);
    const Bytes archive = randomArchive(random, 30);
    writeWholeFile("HILL.REC", archive);
    CommandRun exported = runTarnwick({"export", "HILL", "--format", "json"}, dir);
    ASSERT_EQ(exported.exitStatus, 0);
    // nlohmann::json keeps the members of an object in sorted order, not in the order they were
    // read, so the restore must find them by name; dump(2) adds line ends and indents by two
    // blanks.
    writeWholeFile("pretty.json", nlohmann::json::parse(exported.standardOutput).dump(2));
    std::filesystem::create_directories("golf");

    // With no -o the archive is made under the course's own name, in golf, where there is none
    // yet; the HILL.REC in the working directory is not in its way.
    CommandRun restored = runTarnwick({"restore", "golf/HILL", "pretty.json"}, dir);

    EXPECT_EQ(restored.exitStatus, 0) << restored.standardError;
    EXPECT_EQ(readWholeFile("golf/HILL.REC"), archive);
}

// Each refusal names what is wrong and where; nothing is written.
TEST(RestoreCommand, RefusesAChangedOrForeignExportAndAnyFileInItsWayWritingNothing) {
    // The export is made once, in a scratch directory that lasts only as long as the lambda, so
    // none of its files turn up in the directories of the cases.
    const std::string good = [] {
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        return runTarnwick({"export", "HILL", "--format", "json"}, dir).standardOutput;
    }();
    // Works on a copy of the good export and changes the first match only, so each case differs
    // from it in one place. The check names a text that is no longer in the export, which would
    // otherwise show up only as an exception from replace.
    auto edited = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        const char* what;
        std::string document;
        std::vector<std::string> arguments;
        std::string message;
    };
    // Each document is wrong in one way. A pin of 13 fits its byte as well as 12 does, so only the
    // round_id, made from the fields, gives the change away; a month of 300 is over 255 and fails
    // on its range. The first two cases have a good export and are refused for the file in the
    // way, old.rec matching OLD.REC despite its case. The last names no source at all.
    const Case cases[] = {
        {"a records file of the course",
         good,
         {"restore", "OLD", "hill.json"},
         "restore: OLD.REC exists; restore never replaces an archive: name a new file with -o, "
         "or put a backup back with --backup"},
        {"the file named with -o",
         good,
         {"restore", "HILL", "hill.json", "-o", "old.rec"},
         "restore: OLD.REC exists; restore writes only a new file: name another with -o"},
        {"a stored field changed",
         edited("\"pin\":12", "\"pin\":13"),
         {"restore", "HILL", "hill.json"},
         "restore: hill.json: round 2 has the round_id '19920301bfhsp', but its fields make the "
         "round 19920301pjmnj: the export was changed after it was made; nothing restored"},
        {"a value its byte cannot hold",
         edited("\"month\":12", "\"month\":300"),
         {"restore", "HILL", "hill.json"},
         "restore: hill.json: round 3: month is not a whole number from 0 to "
         "255, as its bytes hold; nothing restored"},
        {"a name code page 437 cannot hold",
         edited("\"player\":\"ANN\"", "\"player\":\"\\u65e5\""),
         {"restore", "HILL", "hill.json"},
         "restore: hill.json: round 2: the player's name '\u65E5' holds "
         "a character that code page 437 lacks; nothing restored"},
        {"a stored field missing",
         edited("\"pin\":12,", ""),
         {"restore", "HILL", "hill.json"},
         "restore: hill.json: round 2 has no member 'pin'; nothing restored"},
        {"no JSON",
         "year,month\n",
         {"restore", "HILL", "hill.json"},
         "restore: hill.json: at line 1, column 1: expected an export of tarnwick, a JSON "
         "object; nothing restored"},
        {"JSON cut short",
         good.substr(0, good.size() - 4),
         {"restore", "HILL", "hill.json"},
         "restore: hill.json: at line 4, column 631: expected a comma or the end of the rounds; "
         "nothing restored"},
        {"another program's JSON",
         "{\"rounds\":[]}",
         {"restore", "HILL", "hill.json"},
         "restore: hill.json: it has no member 'course_title': it is no "
         "export of tarnwick; nothing restored"},
        {"neither an export nor a backup",
         good,
         {"restore", "HILL"},
         "restore: name an export (FILE.json) or a backup (--backup FILE), one of them"},
    };
    // OLD.REC stands in each case, not only in the two it blocks, so that a refusal for any other
    // reason is also seen to leave it alone.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir dir;
        writeWholeFile("OLD.REC", hillArchive());
        writeWholeFile("hill.json", c.document);
        CommandRun run = runTarnwick(c.arguments, dir);
        EXPECT_EQ(run.exitStatus, 1);
        // The whole of standard error is compared, so a second message or a warning beside the
        // refusal would fail the case.
        EXPECT_EQ(run.standardError, "tarnwick: " + c.message + "\n");
        EXPECT_EQ(readWholeFile("OLD.REC"), hillArchive());
        // No HILL.REC may appear, not even a part of one: most of these faults come to light only
        // while the export is being read.
        EXPECT_EQ(directoryEntries("."), (Lines{"OLD.REC", "hill.json"}));
    }
}

TEST(RestoreCommand, PutsABackupBackAndKeepsTheArchiveAsABackupInTurn) {
    ScratchDir dir;
    std::filesystem::create_directories("golf");
    const Bytes archive = hillArchive();
    writeWholeFile("golf/HILL.REC", archive);
    // The removal is there to make the backup: HILL.REC.bak then holds all three rounds and
    // HILL.REC the two that are left.
    ASSERT_EQ(runTarnwick({"remove", "golf/HILL", "2", "-y", "-q"}, dir).exitStatus, 0);
    const Bytes removed = withoutRounds(archive, {2});

    // The backup is named without its directory and must be found beside the archive, in golf, not
    // in the working directory.
    CommandRun run = runTarnwick({"restore", "golf/HILL", "--backup", "HILL.REC.bak", "-y"}, dir);

    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(run.standardError,
              "Put back golf/HILL.REC.bak as golf/HILL.REC; the old file is kept as "
              "golf/HILL.REC.bak.1\n");
    EXPECT_EQ(readWholeFile("golf/HILL.REC"), archive);
    // The backup is copied and not moved, so it is still there afterwards. The archive it
    // replaced, without round 2, goes to .bak.1 because .bak is taken.
    EXPECT_EQ(readWholeFile("golf/HILL.REC.bak"), archive);
    EXPECT_EQ(readWholeFile("golf/HILL.REC.bak.1"), removed);

    // Now the backup is named with its directory, which must work as well. Putting .bak.1 back
    // undoes the first restore, and the archive of three rounds becomes .bak.2.
    CommandRun back =
        runTarnwick({"restore", "golf/HILL", "--backup", "golf/HILL.REC.bak.1", "-y", "-q"}, dir);
    EXPECT_EQ(back.exitStatus, 0) << back.standardError;
    EXPECT_EQ(readWholeFile("golf/HILL.REC"), removed);
    EXPECT_EQ(directoryEntries("golf"),
              (Lines{"HILL.REC", "HILL.REC.bak", "HILL.REC.bak.1", "HILL.REC.bak.2"}));
}

TEST(RestoreCommand, RefusesWhatIsNoBackupOfTheArchiveChangingNothing) {
    struct Case {
        std::string backup;
        std::string message;
    };
    // OTHER.REC is a sound archive with no rounds, so it is its name that rules it out;
    // HILL.REC.bak.7 has the right form but does not exist. The third is a backup by name but
    // torn: 151 - 57 = 94 bytes, a header and one round up to offset 77, then 17 bytes of the
    // next.
    const Case cases[] = {
        {"OTHER.REC",
         "restore: OTHER.REC is no backup of HILL.REC (tarnwick backups HILL lists them)"},
        {"HILL.REC.bak.7",
         "restore: HILL.REC.bak.7 is no backup of HILL.REC (tarnwick backups HILL lists them)"},
        {"HILL.REC.bak.1",
         "restore: HILL.REC.bak.1 ends in an incomplete round record at offset 77 (17 of 37 "
         "bytes), which CARDBOOK would stop at; copy it and repair the copy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.backup);
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive());
        // A sound backup lies there in each case, so the refusal is about the file named, and
        // restore must not fall back on this one.
        writeWholeFile("HILL.REC.bak", hillArchive({}));
        writeWholeFile("HILL.REC.bak.1", cutShort(hillArchive(), 57));
        writeWholeFile("OTHER.REC", hillArchive({}));
        CommandRun run = runTarnwick({"restore", "HILL", "--backup", c.backup, "-y"}, dir);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardError, "tarnwick: " + c.message + "\n");
        EXPECT_EQ(readWholeFile("HILL.REC"), hillArchive());
        // The same four files as before: a refused restore must not have put the archive aside as
        // a new backup first.
        EXPECT_EQ(directoryEntries("."),
                  (Lines{"HILL.REC", "HILL.REC.bak", "HILL.REC.bak.1", "OTHER.REC"}));
    }
}

}  // namespace
