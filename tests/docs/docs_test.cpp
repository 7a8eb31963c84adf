// The documentation tells the truth: every transcript of README.md and docs/*.md shows
// what the programs print now, in the scene it names, and every relative link leads to a
// file or a heading that exists. scripts/transcripts rewrites the transcripts with the same
// code that compares them here.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/docs/documentation_pages.h"
#include "tests/docs/page_links.h"
#include "tests/docs/transcript_pages.h"
#include "tests/docs/transcript_runs.h"
#include "tests/support/scratch_dir.h"

namespace {

// Indents each line by four blanks so that page text and program output stand out in a failure
// message. No lines give an empty string.
std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += "    " + line + "\n";
    }
    return text;
}

// GoogleTest builds the test's name from this, and such a name can't hold slashes, dots or
// hyphens: docs/archive.md becomes docs_archive_md. The names must also differ from each other, so
// two pages whose paths differ only in these characters would clash.
std::string pageName(const testing::TestParamInfo<std::filesystem::path>& info) {
    std::string name = info.param.string();
    for (char& c : name) {
        if (c == '/' || c == '.' || c == '-') {
            c = '_';
        }
    }
    return name;
}

// The parameter is a page's path relative to the source directory, as documentationPages gives it.
class PageTranscripts : public testing::TestWithParam<std::filesystem::path> {};

TEST_P(PageTranscripts, ShowWhatTheProgramsPrintNow) {
    const std::filesystem::path page = GetParam();
    const PageRun run = runPageTranscripts(readWholeText(sourceDirectory() / page));
    // This has to stop the test before the loops, which index run.outputs by transcript and
    // command in step with run.transcripts.
    ASSERT_TRUE(run.problem.empty()) << page << ": " << run.problem;
    for (std::size_t t = 0; t < run.transcripts.size(); ++t) {
        const Transcript& transcript = run.transcripts[t];
        for (std::size_t c = 0; c < transcript.commands.size(); ++c) {
            const TranscriptCommand& command = transcript.commands[c];
            EXPECT_EQ(command.shown, run.outputs[t][c])
                << page.string() << ":" << command.firstLine + 1 << ", after the scene \""
                << transcript.scene << "\":\n  $ " << command.command << "\nThe page shows:\n"
                << joined(command.shown) << "The programs print:\n"
                << joined(run.outputs[t][c])
                << "Run scripts/transcripts to write what they print into the page.";
        }
    }
    // The skip comes after the comparisons, so a difference found above still counts: GoogleTest
    // reports a test that has both failed and skipped as failed.
    if (!run.missingPrograms.empty()) {
        std::string missing;
        for (const std::string& program : run.missingPrograms) {
            missing += " " + program;
        }
        GTEST_SKIP() << "transcripts that need" << missing
                     << " are not compared: not installed (scripts/test installs them as root)";
    }
}

// A command shown with its output ("$ ..." in a block) is a transcript, which the test
// above runs; the other blocks show commands to type without output.
TEST(TranscriptCheck, EveryCommandShownWithAPromptIsInATranscript) {
    for (const std::filesystem::path& page : documentationPages()) {
        const std::vector<std::string> lines = pageLines(readWholeText(sourceDirectory() / page));
        for (std::size_t line : unmadeCommandLines(lines)) {
            // The index counts from 0 and the message from 1, as editors do. ADD_FAILURE does not
            // end the test, so one run names every such line on every page.
            ADD_FAILURE() << page.string() << ":" << line + 1 << ": " << lines[line]
                          << "\nPut <!-- transcript: after the import --> (or another scene) "
                             "before its block.";
        }
    }
    // The loop above would also pass if unmadeCommandLines found nothing at all, so this sample
    // has one prompt of each kind. The one at index 1 has no scene before its block and is
    // reported; the one at index 5 follows a scene comment and is not.
    const std::vector<std::string> sample = {
        "```sh", "$ tarnwick list BRAMBLE",  "```", "<!-- transcript: after the import -->",
        "```",   "$ tarnwick check BRAMBLE", "```"};
    EXPECT_EQ(unmadeCommandLines(sample), std::vector<std::size_t>{1});
}

// The pages are read from the directory when the tests are registered, so a new page in docs gets
// its own test without a list to edit.
INSTANTIATE_TEST_SUITE_P(Documentation, PageTranscripts, testing::ValuesIn(documentationPages()),
                         pageName);

TEST(PageLinks, LeadToAFileOrAHeadingThatExists) {
    for (const std::filesystem::path& page : documentationPages()) {
        const std::filesystem::path path = sourceDirectory() / page;
        const std::vector<std::string> lines = pageLines(readWholeText(path));
        for (const PageLink& link : pageLinks(lines)) {
            if (isExternalTarget(link.target)) {
                continue;
            }
            SCOPED_TRACE(page.string() + ":" + std::to_string(link.line + 1) + ": " + link.target);
            // A target splits at its first #. Without one, substr takes the whole target as the
            // file. With nothing before it, as in #exit-codes, the file is empty and the link
            // leads into the page itself. Other files are looked up from the directory of the page
            // that holds the link, not from the source directory.
            const std::size_t hash = link.target.find('#');
            const std::string file = link.target.substr(0, hash);
            const std::filesystem::path target = file.empty() ? path : path.parent_path() / file;
            // A missing file ends the test here, before its text would be read for headings. A
            // missing anchor is only recorded, and the loop goes on to the next link.
            ASSERT_TRUE(std::filesystem::exists(target)) << "no such file";
            if (hash != std::string::npos) {
                const std::string anchor = link.target.substr(hash + 1);
                EXPECT_TRUE(headingAnchors(pageLines(readWholeText(target))).contains(anchor))
                    << "no heading of that anchor in " << target.filename();
            }
        }
    }
}

// The anchors that a link names are the host's: punctuation and backticks left out,
// accents kept, a repeated heading numbered.
TEST(PageLinks, MakeTheAnchorsOfHeadingsAsMarkdownHostsDo) {
    // The second "Exit codes" gets the suffix -1 while the first keeps the plain anchor. A # line
    // inside a fenced block is no heading, and neither is #hashtag, which has no blank after its
    // #.
    const std::vector<std::string> lines = {
        "# Tarnwick",
        "## When CARDBOOK cannot restore the date",
        "### `tarnwick list`",
        "```",
        "# not a heading",
        "```",
        "## A golfer's questions: trend, holes",
        "## Exit codes",
        "## Exit codes",
        "#hashtag",
    };
    const std::set<std::string> expected = {
        "tarnwick",      "when-cardbook-cannot-restore-the-date",
        "tarnwick-list", "a-golfers-questions-trend-holes",
        "exit-codes",    "exit-codes-1"};
    EXPECT_EQ(headingAnchors(lines), expected);

    // Links in inline code and in fenced blocks are left out, and an image counts as a link.
    // External targets are returned too; telling them apart is left to the caller, through
    // isExternalTarget.
    const std::vector<std::string> text = {
        "See [the archive](docs/archive.md#backups) and ![a chart](docs/images/chart.png).",
        "Not `[code](here)`, nor:",
        "```",
        "[in a block](nowhere.md)",
        "```",
        "[the web](https://example.org/page)"};
    std::vector<std::string> targets;
    for (const PageLink& link : pageLinks(text)) {
        targets.push_back(link.target);
    }
    EXPECT_EQ(targets, (std::vector<std::string>{"docs/archive.md#backups", "docs/images/chart.png",
                                                 "https://example.org/page"}));
}

// A transcript that no longer shows what the programs print is found, and the rewrite
// puts what they print in its place, a command of two lines included, and leaves the rest
// of the page as it was. The rounds imported carry the simulated clock's day.
TEST(TranscriptCheck, FindsAnOutputThatDriftedAndRewritesOnlyTheOutputs) {
    // The page is wrong in two ways: the first command shows 320 rounds where the program finds
    // 322, and the second, continued over two lines, shows no output at all.
    const std::string page =
        "Text before.\n"
        "<!-- transcript: after the import -->\n"
        "```console\n"
        "$ tarnwick check BRAMBLE\n"
        "BRAMBLE.REC: 320 rounds, no faults\n"
        "$ tarnwick list BRAMBLE \\\n"
        "    -p ben --last 1\n"
        "```\n"
        "Text after.\n";
    const PageRun run = runPageTranscripts(page);
    ASSERT_TRUE(run.problem.empty()) << run.problem;
    ASSERT_EQ(run.outputs.size(), 1u);
    EXPECT_NE(run.transcripts[0].commands[0].shown, run.outputs[0][0]);
    // The new output of the second command goes after its continuation line and before the closing
    // fence. Its row number, 322, agrees with the count that the first command prints.
    EXPECT_EQ(pageWithOutputs(run.lines, run.transcripts, run.outputs),
              "Text before.\n"
              "<!-- transcript: after the import -->\n"
              "```console\n"
              "$ tarnwick check BRAMBLE\n"
              "BRAMBLE.REC: 322 rounds, no faults\n"
              "$ tarnwick list BRAMBLE \\\n"
              "    -p ben --last 1\n"
              "  #  Date        Player     OUT    IN  Total  To par  Tee     Condition  Wind\n"
              "322  2027-01-03  BEN         36    35     71      -1  Pro     Normal     N 14\n"
              "```\n"
              "Text after.\n");
}

TEST(TranscriptCheck, RefusesASceneItDoesNotKnowAndABlockWithoutACommand) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<!-- transcript: after the game -->\n```\n$ true\n```\n", "line 1: a scene begins"},
        {"<!-- transcript: after the import; a wet course -->\n```\n$ true\n```\n",
         "line 1: no scene has \"a wet course\""},
        {"<!-- transcript: after the import -->\n```\nfalse\n```\n",
         "line 2: a transcript begins with a command"},
        {"<!-- transcript: after the import -->\nText.\n", "line 1: no fenced block follows"},
        {"<!-- transcript: after the import -->\n```\n$ true\n", "line 2: the transcript's block"},
    };
    for (const auto& [page, problem] : cases) {
        SCOPED_TRACE(page);
        const PageRun run = runPageTranscripts(page);
        // Only the beginning of the message is compared, so the wording after it may change. An
        // empty problem, meaning that the page was accepted, gives an empty prefix and fails.
        EXPECT_EQ(run.problem.substr(0, problem.size()), problem) << run.problem;
    }
}

}  // namespace
