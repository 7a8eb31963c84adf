// make_debian_docs: a changelog in Markdown becomes a Debian changelog, entries wrapped to
// 79 columns under their group's heading and each version signed on its day with the right
// day of the week; the license becomes Debian's copyright file; and what the package must
// not carry is refused (a newest version that is not the project's, a heading or a line of
// another form).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/scratch_dir.h"

namespace {

// Given to the tool as an argument and expected back in each version's signature and in
// Upstream-Contact, so the expected texts below change with it.
const std::string maintainer = "Tarnwick developers <tarnwick@example.org>";

const std::string license =
    "MIT License\n"
    "\n"
    "Copyright (c) 2026-2027 The Tarnwick developers\n"
    "\n"
    "Permission is hereby granted.\n"
    "\n"
    "THE SOFTWARE IS PROVIDED \"AS IS\".\n";

// Writes both inputs into the current directory and has the tool work there, its last argument "."
// being where the tests then look for the results. The names are relative, so a test makes its
// ScratchDir before calling this.
CommandRun makeDebianDocs(const std::string& version, const std::string& changelog) {
    writeWholeFile("CHANGELOG.md", changelog);
    writeWholeFile("LICENSE", license);
    return runCommand(std::string(TARNWICK_TOOLS_DIR) + "/make_debian_docs",
                      {"tarnwick", version, maintainer, "CHANGELOG.md", "LICENSE", "."}, ".");
}

TEST(DebianDocs, TheChangelogBecomesDebiansWrappedAndSignedOnEachVersionsDay) {
    ScratchDir dir;
    // The first entry is broken after "index" in the source, so the expected text shows that its
    // lines are joined before they are wrapped anew. The second version's date is a leap day,
    // which tests the weekday reckoning as well.
    CommandRun run = makeDebianDocs("1.2",
                                    "# Changelog\n"
                                    "\n"
                                    "A preface that is left out.\n"
                                    "\n"
                                    "## [1.2] - 2027-01-03\n"
                                    "\n"
                                    "### Added\n"
                                    "\n"
                                    "- `tarnwick players`: each player's rounds, average, best "
                                    "and worst round, and index\n"
                                    "  against par, as text, CSV or JSON.\n"
                                    "- One more.\n"
                                    "\n"
                                    "### Fixed\n"
                                    "\n"
                                    "- A fault.\n"
                                    "\n"
                                    "## [1.1] - 2024-02-29\n"
                                    "\n"
                                    "### Added\n"
                                    "\n"
                                    "- Everything.\n");
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    // The first entry's line ends at "round," in column 76; " and" would take it to column 80,
    // past the limit of 79, so it moves to the next line, indented by four to stand under the
    // entry's text. The time of day is the same noon in UTC for both versions, as the changelog
    // gives only dates.
    EXPECT_EQ(readWholeText("changelog"),
              "tarnwick (1.2) unstable; urgency=medium\n"
              "\n"
              "  Added:\n"
              "  * `tarnwick players`: each player's rounds, average, best and worst round,\n"
              "    and index against par, as text, CSV or JSON.\n"
              "  * One more.\n"
              "\n"
              "  Fixed:\n"
              "  * A fault.\n"
              "\n"
              " -- Tarnwick developers <tarnwick@example.org>  Sun, 03 Jan 2027 12:00:00 +0000\n"
              "\n"
              "tarnwick (1.1) unstable; urgency=medium\n"
              "\n"
              "  Added:\n"
              "  * Everything.\n"
              "\n"
              " -- Tarnwick developers <tarnwick@example.org>  Thu, 29 Feb 2024 12:00:00 +0000\n");
    EXPECT_EQ(readWholeText("copyright"),
              "Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/\n"
              "Upstream-Name: Tarnwick\n"
              "Upstream-Contact: Tarnwick developers <tarnwick@example.org>\n"
              "\n"
              "Files: *\n"
              "Copyright: 2026-2027 The Tarnwick developers\n"
              "License: Expat\n"
              " Permission is hereby granted.\n"
              " .\n"
              " THE SOFTWARE IS PROVIDED \"AS IS\".\n");
}

TEST(DebianDocs, RefusesWhatThePackageMustNotCarry) {
    struct Case {
        std::string version;
        std::string changelog;
        // The text after the program's name; the loop below adds the "make_debian_docs: " prefix
        // and the line end.
        std::string message;
    };
    const Case cases[] = {
        {"1.3", "## [1.2] - 2027-01-03\n\n### Added\n\n- New.\n",
         "CHANGELOG.md: the newest version is 1.2, but the project's is 1.3; describe it first"},
        {"1.2", "# Changelog\n\nNo version yet.\n",
         "CHANGELOG.md: no version's heading (\"## [1.2] - 2027-01-03\")"},
        {"1.2", "## 1.2 (2027-01-03)\n",
         "CHANGELOG.md: line 1: a version's heading reads \"## [1.2] - 2027-01-03\""},
        {"1.2", "## [1.2] - 2027-13-03\n", "CHANGELOG.md: line 1: no such day"},
        {"1.2", "## [1.2] - 2027-01-03\n\n- An entry before its group.\n",
         "CHANGELOG.md: line 3: neither a heading nor an entry of a group (\"### Added\", "
         "\"- ...\")"},
        {"1.2", "## [1.2] - 2027-01-03\n### Added\nSome words.\n",
         "CHANGELOG.md: line 3: neither a heading nor an entry of a group (\"### Added\", "
         "\"- ...\")"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.changelog);
        // A new directory for each case, so that the listing below shows only what this run left.
        ScratchDir dir;
        CommandRun run = makeDebianDocs(c.version, c.changelog);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardError, "make_debian_docs: " + c.message + "\n");
        EXPECT_EQ(directoryEntries("."), (std::vector<std::string>{"CHANGELOG.md", "LICENSE"}));
    }
}

}  // namespace
