// Keys typed before CARDBOOK asks for them, as a user who knows the questions types: an
// answer and a name typed in one go reach the questions they were meant for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/text_lines.h"

namespace {

StoredRound roundOf(const std::string& name) {
    StoredRound round;
    round.name = name;
    return round;
}

}  // namespace

// The name and its Enter arrive while the keys are still read one by one, before the
// line is read with the terminal's line editing; Enter then comes as it was typed.
TEST(TypedAhead, NamesTypedWithTheAnswerAreReadLineByLine) {
    ScratchDir scratch;
    writeWholeFile("MEADOW.H18", Bytes{'H', '1', '8', 0});
    writeWholeFile("MEADOW.REC",
                   recordsFileBytes("Hill Downs", standardPars(),
                                    {roundOf("JOE"), roundOf("ANN"), roundOf("JOE")}));
    PtyRun run = runInPty(programPath("CARDBOOK"), {"MEADOW"}, scratch.path.string(),
                          {{"(y/n)?", "nJOE\r\r"}});
    ASSERT_EQ(run.exitStatus, 0);
    int joe = 0;
    bool playersLine = false;
    for (const std::string& line : reportFileLines("MEADOW.R")) {
        joe += line.rfind("JOE      ", 0) == 0 ? 1 : 0;
        EXPECT_NE(line.rfind("ANN", 0), 0u) << line;
        playersLine = playersLine || line.find("for JOE") != std::string::npos;
        EXPECT_EQ(line.find("JOE\r"), std::string::npos);
    }
    EXPECT_EQ(joe, 2);
    EXPECT_TRUE(playersLine);
    // Each name question stands on its own line, although Enter was not echoed.
    int nameQuestions = 0;
    for (const std::string& line : run.lines) {
        nameQuestions += line.rfind("Name of player to include: ", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(nameQuestions, 2);
}
