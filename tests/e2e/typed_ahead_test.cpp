// Keys typed before CARDBOOK asks for them, as a user who knows the questions types, or a
// paste: an answer and a name typed in one go reach the questions they were meant for,
// and the screen shows them there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/text_lines.h"

// The answer, a name and the Enter that ends the list arrive before the name question;
// each name is echoed as it is taken, on its question's line.
TEST(TypedAhead, NamesTypedWithTheAnswerAreEchoedOnTheirQuestionsLines) {
    ScratchDir scratch;
    writeWholeFile("MEADOW.H18", Bytes{'H', '1', '8', 0});
    writeWholeFile("MEADOW.REC", recordsFileBytes("Hill Downs", standardPars(),
                                                  {storedRoundOf("JOE"), storedRoundOf("ANN"),
                                                   storedRoundOf("JOE")}));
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
    const std::string question = "Include rounds for all players in stats printout (y/n)? n";
    auto asked = std::find(run.lines.begin(), run.lines.end(), question);
    ASSERT_NE(asked, run.lines.end());
    EXPECT_EQ(std::vector<std::string>(asked, std::min(asked + 4, run.lines.end())),
              (std::vector<std::string>{question, "", "Name of player to include: JOE",
                                        "Name of player to include: "}));
}
