// The one rule for a player's name, run through every subcommand that takes one: a typed
// name (UTF-8) finds the rounds whose stored name (code page 437) folds to the same
// letters; a name that cannot be a player's is refused alike everywhere; names that match
// each other stand for one player.
#include <gtest/gtest.h>

#include "tests/support/tarnwick_runs.h"

namespace {

using Numbers = std::vector<std::size_t>;

// One round for each spelling the archive stores, numbered from 1.
std::vector<StoredRound> storedSpellings() {
    const std::vector<std::string> names = {
        "JOE",           // 1
        "McDuff",        // 2: mixed case
        "J\x82R\x93ME",  // 3: JéRôME in code page 437
        "M\x8ERTA",      // 4: MÄRTA
        "\001ACE",       // 5: the glyph of a control byte, ☺ACE
        "STRA\341E",     // 6: STRAßE
        "joe",           // 7: JOE once more, in small letters
    };
    std::vector<StoredRound> rounds;
    for (const std::string& name : names) {
        StoredRound round;
        round.name = name;
        round.day = static_cast<std::uint8_t>(rounds.size() + 1);
        rounds.push_back(round);
    }
    return rounds;
}

std::vector<std::string> playerOptions(const std::vector<std::string>& names) {
    std::vector<std::string> options;
    for (const std::string& name : names) {
        options.insert(options.end(), {"-p", name});
    }
    return options;
}

ChosenRounds chosenBy(const std::string& subcommand, const std::vector<std::string>& names,
                      const ScratchDir& dir) {
    return roundsChosenBy(subcommand, playerOptions(names), dir);
}

TEST(PlayerNameRule, EverySubcommandFindsTheSameRoundsForATypedName) {
    struct Case {
        std::vector<std::string> typed;
        Numbers rounds;
    };
    const Case cases[] = {
        {{"joe"}, {1, 7}},
        {{"JOE"}, {1, 7}},
        {{"mcduff"}, {2}},  // a stored mixed-case name
        {{"MCDUFF"}, {2}},
        {{"j\xC3\xA9r\xC3\xB4me"}, {3}},  // jérôme
        {{"J\xC3\x89R\xC3\x94ME"}, {3}},  // JÉRÔME
        {{"m\xC3\xA4rta"}, {4}},          // märta
        {{"\xE2\x98\xBA"
          "ace"},
         {5}},  // ☺ace
        {{"strasse"}, {6}},
        {{"j\xC3\xA9r\xC3\xB4me", "mcduff"}, {2, 3}},
        {{"joe", "JOE", "Joe"}, {1, 7}},  // one player, however spelled
    };
    for (const std::string& subcommand : subcommandsChoosingRounds()) {
        ScratchDir dir;
        writeWholeFile("HILL.REC", hillArchive(storedSpellings()));
        for (const Case& c : cases) {
            SCOPED_TRACE(subcommand + " " + testing::PrintToString(c.typed));
            ChosenRounds chosen = chosenBy(subcommand, c.typed, dir);
            ASSERT_EQ(chosen.exitStatus, 0) << chosen.said;
            EXPECT_EQ(chosen.count, c.rounds.size());
            if (showsRoundNumbers(subcommand)) {
                EXPECT_EQ(chosen.numbers, c.rounds);
            }
        }
    }
}

// A name that matches no stored name is refused alike in every subcommand, in one line that
// names it and the stored names nearest to it after the rule (a letter or two off, or the
// only beginning), before anything is written; with no name near, the line says where to
// find them all.
TEST(PlayerNameRule, ANameThatMatchesNoStoredOneIsRefusedWithTheNearestStoredNames) {
    struct Case {
        std::vector<std::string> typed;
        std::string refusal;
    };
    const Case cases[] = {
        {{"jerome"}, "no player named jerome; did you mean J\xC3\xA9R\xC3\xB4ME?"},  // JéRôME
        {{"JOE "}, "no player named JOE ; did you mean JOE?"},  // one player, first spelled JOE
        {{"MCDU"}, "no player named MCDU; did you mean McDuff?"},
        {{"marta", "joe"}, "no player named marta; did you mean M\xC3\x84RTA?"},
        {{"joe", "strase"},
         "no player named strase; did you mean STRA\xC3\x9F"
         "E?"},
        // A Cyrillic A: two letters off both JOE and the glyph's name.
        {{"\xD0\x90"
          "CE"},
         "no player named \xD0\x90"
         "CE; did you mean JOE or \xE2\x98\xBA"
         "ACE?"},
        {{"zzzzzz"}, "no player named zzzzzz; tarnwick players HILL names them all"},
    };
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(storedSpellings()));
    for (const Case& c : cases) {
        for (const std::string& subcommand : subcommandsChoosingRounds()) {
            SCOPED_TRACE(subcommand + " " + testing::PrintToString(c.typed));
            ChosenRounds chosen = chosenBy(subcommand, c.typed, dir);
            EXPECT_EQ(chosen.exitStatus, 1);
            EXPECT_EQ(chosen.said,
                      "tarnwick: " + subcommand + ": HILL.REC holds " + c.refusal + "\n");
            EXPECT_EQ(chosen.data, "");
            EXPECT_EQ(directoryEntries("."), std::vector<std::string>{"HILL.REC"});
        }
    }
    // An archive without rounds holds no player at all.
    writeWholeFile("HILL.REC", hillArchive({}));
    for (const std::string& subcommand : subcommandsChoosingRounds()) {
        SCOPED_TRACE(subcommand);
        ChosenRounds chosen = chosenBy(subcommand, {"joe"}, dir);
        EXPECT_EQ(chosen.exitStatus, 1);
        EXPECT_EQ(chosen.said, "tarnwick: " + subcommand +
                                   ": HILL.REC holds no player named joe: it holds no round\n");
    }
}

TEST(PlayerNameRule, ANameThatCannotBeAPlayersIsRefusedAlikeBeforeTheArchiveIsRead) {
    struct Case {
        std::string typed;
        std::string reason;
    };
    const Case cases[] = {
        {"ALEXANDRA", "a player's name has 1 to 8 characters, not 'ALEXANDRA'"},
        {"", "a player's name has 1 to 8 characters, not ''"},
        {"J\x82R\x93ME", "a player's name is UTF-8 text, and the one given is not"},
    };
    for (const Case& c : cases) {
        for (const std::string& subcommand : subcommandsChoosingRounds()) {
            SCOPED_TRACE(subcommand + " " + testing::PrintToString(c.typed));
            ScratchDir dir;  // no archive at all: the name is refused first
            ChosenRounds chosen = chosenBy(subcommand, {c.typed}, dir);
            EXPECT_EQ(chosen.exitStatus, 1);
            EXPECT_EQ(chosen.said, "tarnwick: " + subcommand + ": " + c.reason + "\n");
        }
    }
    // Eight characters of two bytes each are a name of 8 characters, which the archive is
    // asked about.
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(storedSpellings()));
    const std::string eight = "\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89\xC3\x89";
    EXPECT_EQ(chosenBy("list", {eight}, dir).said,
              "tarnwick: list: HILL.REC holds no player named " + eight +
                  "; tarnwick players HILL names them all\n");
}

// The chart charts at most eight players; a name that differs from an earlier one only in
// letter case is the same player, not a ninth.
TEST(PlayerNameRule, ANinthNameThatDiffersOnlyInCaseIsNotANinthPlayer) {
    ScratchDir dir;
    std::vector<StoredRound> rounds = storedSpellings();
    for (const char* name : {"ANN", "BOB", "CY"}) {
        StoredRound round;
        round.name = name;
        rounds.push_back(round);
    }
    writeWholeFile("HILL.REC", hillArchive(rounds));
    const std::vector<std::string> eight = {"chart", "HILL",    "-p", "joe",
                                            "-p",    "mcduff",  "-p", "m\xC3\xA4rta",
                                            "-p",    "strasse", "-p", "j\xC3\xA9r\xC3\xB4me",
                                            "-p",    "ann",     "-p", "bob",
                                            "-p",    "cy",      "-o", "page.html"};
    std::vector<std::string> sameAgain = eight;
    sameAgain.insert(sameAgain.end() - 2, {"-p", "McDUFF"});
    CommandRun charted = runTarnwick(sameAgain, dir);
    EXPECT_EQ(charted.exitStatus, 0) << charted.standardError;
    EXPECT_EQ(charted.standardError, "Wrote page.html: the charts of 9 rounds of 8 players.\n");
    std::vector<std::string> nine = eight;
    nine.insert(nine.end() - 2, {"-p", "dot"});
    CommandRun refused = runTarnwick(nine, dir);
    EXPECT_EQ(refused.exitStatus, 1);
    EXPECT_EQ(refused.standardError,
              "tarnwick: chart: the page charts at most eight players, not 9\n");
}

}  // namespace
