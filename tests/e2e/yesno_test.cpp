// yesno run for real in a terminal: the question line made of the words, the answer
// echoed on it, the exit code, and every other key ignored without a trace.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;
using namespace std::chrono_literals;

PtyRun askAndAnswer(const std::vector<std::string>& words, const std::string& answer) {
    ScratchDir scratch;
    return runInPty(programPath("yesno"), words, scratch.path.string(), {{"(y/n)?", answer}});
}

}  // namespace

TEST(Yesno, QuestionOfTheWordsAnsweredWithYEndsWithCodeZero) {
    PtyRun run = askAndAnswer({"Update", "statistics", "now"}, "y");
    EXPECT_EQ(run.exitStatus, 0);
    EXPECT_EQ(run.lines, (Lines{"", "Update statistics now (y/n)? y"}));
    EXPECT_EQ(run.standardError, "");
}

TEST(Yesno, AnswerIsEchoedAsPressedAndNMeansCodeOne) {
    struct AnswerCase {
        std::string key;
        int exitCode;
    };
    const AnswerCase answers[] = {{"y", 0}, {"Y", 0}, {"n", 1}, {"N", 1}};
    for (const AnswerCase& answer : answers) {
        SCOPED_TRACE(answer.key);
        PtyRun run = askAndAnswer({"Update", "statistics", "now"}, answer.key);
        EXPECT_EQ(run.exitStatus, answer.exitCode);
        EXPECT_EQ(run.lines, (Lines{"", "Update statistics now (y/n)? " + answer.key}));
    }
}

TEST(Yesno, WordsAreJoinedByOneBlankWhateverSeparatedThem) {
    struct WordsCase {
        std::vector<std::string> arguments;
        std::string question;
    };
    const WordsCase cases[] = {
        {{}, " (y/n)?"},
        {{"Update   statistics", "now"}, "Update statistics now (y/n)?"},
        {{"  Update\tstatistics ", "", " now  "}, "Update statistics now (y/n)?"},
        {{"\"Play", "again\"?"}, "\"Play again\"? (y/n)?"},
    };
    for (const WordsCase& words : cases) {
        SCOPED_TRACE(words.question);
        PtyRun run = askAndAnswer(words.arguments, "n");
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.lines, (Lines{"", words.question + " n"}));
    }
}

TEST(Yesno, OtherKeysLeaveTheLineUnchangedAndTheQuestionWaiting) {
    ScratchDir scratch;
    PtySession session = startInPty(programPath("yesno"), {"Go", "on"}, scratch.path.string());
    ASSERT_TRUE(waitForOutput(session, "Go on (y/n)?"));
    std::string shown = session.output;
    // Each burst is what one or more key presses send; the pause after a lone Escape
    // lets it stand alone rather than start a sequence.
    const std::string bursts[] = {
        "\r",     "\x1b",     "7",         "q",       " ",     "\x7f",     "\x1b[A", "\x1b[D",
        "\x1bOP", "\x1b[15~", "\x1b[1;5B", "\x1b[[A", "\x1by", "\x1b[99~", "\x1b[Y", "\x1bOn"};
    for (const std::string& burst : bursts) {
        typeAtTerminal(session, burst);
        waitForOutput(session, "never shown", 80ms);
    }
    waitForOutput(session, "never shown", 300ms);
    EXPECT_EQ(session.output, shown);
    ASSERT_TRUE(stillRunning(session));

    typeAtTerminal(session, "y");
    EXPECT_EQ(waitForExit(session), 0);
    EXPECT_EQ(outputLines(session), (Lines{"", "Go on (y/n)? y"}));
    close(session.master);
}

// The bytes of one key press that come apart by some milliseconds, as over a slow or busy
// link, are still one key: ESC O n and ESC [ Y are unknown sequences, not the answers n
// and Y. The run counts only when the pause stayed well within the program's wait for the
// rest of a sequence; a busy machine that stretched it is given another run.
TEST(Yesno, EscapeSequenceSplitAcrossReadsIsOneKeyAndNoAnswer) {
    for (const std::string rest : {"On", "[Y"}) {
        SCOPED_TRACE(rest);
        bool checked = false;
        for (int attempt = 0; attempt < 5 && !checked; ++attempt) {
            ScratchDir scratch;
            PtySession session =
                startInPty(programPath("yesno"), {"Go", "on"}, scratch.path.string());
            ASSERT_TRUE(waitForOutput(session, "Go on (y/n)?"));
            std::string shown = session.output;
            auto typedFrom = std::chrono::steady_clock::now();
            typeAtTerminal(session, "\x1b");
            std::this_thread::sleep_for(15ms);
            typeAtTerminal(session, rest);
            auto pause = std::chrono::steady_clock::now() - typedFrom;
            if (pause < 35ms) {
                checked = true;
                waitForOutput(session, "never shown", 150ms);
                EXPECT_EQ(session.output, shown) << "the sequence answered the question";
                if (stillRunning(session)) {
                    typeAtTerminal(session, "y");
                    EXPECT_EQ(waitForExit(session), 0);
                    EXPECT_EQ(outputLines(session), (Lines{"", "Go on (y/n)? y"}));
                }
            } else {
                kill(session.pid, SIGKILL);
                waitForExit(session);
            }
            close(session.master);
        }
        EXPECT_TRUE(checked) << "the machine never kept the pause short enough";
    }
}
