// tarnwick card as a user runs it, on an archive worked by hand: a round named by its
// number or its id, every hole's figures beside the player's averages over the chosen
// rounds, the clubs of CARDBOOK's Hall of Fame, the text laid out as a score card in 80
// columns, the CSV, and each round the archive does not hold.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "tests/support/tarnwick_runs.h"

namespace {

// Builds a round of July 1993. Each pair is a hole, counted from 1, and the strokes to put there;
// a hole left out keeps what storedRoundOf gives, which the cards expected below take to be its
// par.
StoredRound roundOf(const std::string& name, std::uint8_t day,
                    std::initializer_list<std::pair<int, std::uint8_t>> holes) {
    return withStrokes(storedRoundOf(name, 1993, 7, day), holes);
}

// ANN 76 (an eagle and 6 over par on the 3rd) and 72, BOB 69 with a hole in one on the
// par-5 4th, and Ann, the same player to the name rule, 72 with every hole at par: two
// rounds of the player on 2 July.
std::vector<StoredRound> handWorkedRounds() {
    // Against a par of 72, the first round is 72 - 2 + 6 = 76, the second 72 + 1 - 1 = 72 and
    // BOB's 72 - 1 + 2 - 4 = 69. The tests name these rounds 1 to 4 by their place here, so their
    // order matters.
    return {roundOf("ANN", 1, {{1, 2}, {3, 9}}), roundOf("ANN", 2, {{1, 5}, {3, 2}}),
            roundOf("BOB", 3, {{1, 3}, {2, 6}, {4, 1}}), roundOf("Ann", 2, {})};
}

// Runs card on HILL with the words placed after the course. ASSERT cannot be used in a function
// that returns a value, so the status is tested again at the end: a failed run gives a null value
// instead of a parse error thrown on its output.
nlohmann::json cardOf(const std::vector<std::string>& words, const ScratchDir& dir) {
    std::vector<std::string> arguments = {"card", "HILL"};
    arguments.insert(arguments.end(), words.begin(), words.end());
    arguments.insert(arguments.end(), {"--format", "json"});
    CommandRun run = runTarnwick(arguments, dir);
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    return run.exitStatus == 0 ? nlohmann::json::parse(run.standardOutput) : nlohmann::json();
}

// Keeps the order of the card's holes. A hole without an average is null in the JSON, and
// get<double> would throw on it, so it becomes -1, which no average of strokes can be.
std::vector<double> playerAverages(const nlohmann::json& card) {
    std::vector<double> averages;
    for (const nlohmann::json& hole : card["holes"]) {
        averages.push_back(hole["player_average"].is_null() ? -1
                                                            : hole["player_average"].get<double>());
    }
    return averages;
}

TEST(CardCommand, EachHoleOfTheRoundBesideThePlayersAveragesOverTheChosenRounds) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    const nlohmann::json card = cardOf({"1"}, dir);
    EXPECT_EQ(card["course"], "HILL");
    EXPECT_EQ(card["course_title"], "Hill Downs");
    EXPECT_EQ(card["number"], 1);
    EXPECT_EQ(card["date"], "1993-07-01");
    EXPECT_EQ(card["player"], "ANN");
    // The first nine is 2 + 4 + 9 + 5 + 4 + 4 + 3 + 4 + 5 = 40.
    EXPECT_EQ(card["out_strokes"], 40);
    EXPECT_EQ(card["in_strokes"], 36);
    EXPECT_EQ(card["total"], 76);
    EXPECT_EQ(card["to_par"], 4);
    EXPECT_EQ(card["clubs"], nlohmann::json::array());
    ASSERT_EQ(card["holes"].size(), 18u);
    // The whole object is compared, so a key added to a hole or dropped from it fails here. The
    // average is over rounds 1, 2 and 4: (2 + 5 + 4) / 3 = 3.67, and on the 3rd (9 + 2 + 3) / 3 =
    // 4.67.
    EXPECT_EQ(card["holes"][0], (nlohmann::json{{"hole", 1},
                                                {"par", 4},
                                                {"strokes", 2},
                                                {"to_par", -2},
                                                {"score_class", "eagle_or_better"},
                                                {"player_average", 3.67}}));
    EXPECT_EQ(card["holes"][2], (nlohmann::json{{"hole", 3},
                                                {"par", 3},
                                                {"strokes", 9},
                                                {"to_par", 6},
                                                {"score_class", "double_bogey_or_worse"},
                                                {"player_average", 4.67}}));
    EXPECT_EQ(card["holes"][1]["score_class"], "par");
    // The player's rounds: ANN's and Ann's (1, 2 and 4), all by default; the options choose
    // among them.
    std::vector<double> all(18, 0);
    for (int h = 0; h < 18; ++h) {
        all[static_cast<std::size_t>(h)] = standardPars()[static_cast<std::size_t>(h)];
    }
    // The JSON carries these averages at two decimals, so the literals read as the same doubles
    // and an exact comparison holds.
    all[0] = 3.67;
    all[2] = 4.67;
    EXPECT_EQ(playerAverages(card), all);
    std::vector<double> lastTwo = all;
    // Rounds 2 and 4 remain: (5 + 4) / 2 on the 1st and (2 + 3) / 2 on the 3rd. Round 1, the one
    // on the card, then has no part in its own averages.
    lastTwo[0] = 4.5;
    lastTwo[2] = 2.5;
    // --last counts back through the player's own rounds. The last two of the whole archive are
    // BOB's and Ann's, which would leave Ann's alone and an average of 4 on the 1st.
    EXPECT_EQ(playerAverages(cardOf({"1", "--last", "2"}, dir)), lastTwo);
    // The day given is itself included: both rounds are of 2 July.
    EXPECT_EQ(playerAverages(cardOf({"1", "--since", "1993-07-02"}, dir)), lastTwo);
    // Rounds of nobody's but another player's, or none of the player's: no averages.
    EXPECT_EQ(playerAverages(cardOf({"1", "-p", "bob"}, dir)), std::vector<double>(18, -1));
    EXPECT_EQ(playerAverages(cardOf({"1", "--since", "2001"}, dir)), std::vector<double>(18, -1));
}

TEST(CardCommand, ARoundNamedByItsIdAndTheClubsItEnteredByCardbooksRules) {
    ScratchDir dir;
    std::vector<StoredRound> rounds = handWorkedRounds();
    rounds.push_back(rounds[1]);  // ANN's second round once more: its id ends in -2
    writeWholeFile("HILL.REC", hillArchive(rounds));
    CommandRun list = runTarnwick({"list", "HILL", "--ids"}, dir);
    std::vector<std::string> lines = textLines(list.standardOutput);
    // A heading and five rounds, so the line at index n is round n; idOf relies on this.
    ASSERT_EQ(lines.size(), 6u);
    auto idOf = [&](std::size_t number) {
        return lines[number].substr(lines[number].rfind(' ') + 1);
    };
    // The copy has the same date, player and scores as round 2, so the suffix is what lets an id
    // reach round 5 in the loop below.
    ASSERT_TRUE(idOf(5).ends_with("-2"));
    for (std::size_t number = 1; number <= 5; ++number) {
        SCOPED_TRACE(number);
        const nlohmann::json byNumber = cardOf({std::to_string(number)}, dir);
        EXPECT_EQ(byNumber["round_id"], idOf(number));
        std::string id = idOf(number);
        std::transform(id.begin(), id.end(), id.begin(), ::toupper);  // ids in either case
        EXPECT_EQ(cardOf({id}, dir), byNumber);
    }
    // Braces around one string make a JSON array of one element, so exactly one club is expected.
    // BOB's double bogey on the 2nd does not keep the round out of it.
    EXPECT_EQ(cardOf({"3"}, dir)["clubs"], (nlohmann::json{"Hole-in-One Club (hole 4)"}));
    EXPECT_EQ(cardOf({"4"}, dir)["clubs"], (nlohmann::json{"No Bogeys Club"}));
}

TEST(CardCommand, TheTextIsAScoreCardInEightyColumns) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    CommandRun run = runTarnwick({"card", "HILL", "3"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    // The id is taken from round 3's line of list --ids, from its 80th character on, so a change
    // to the column widths of list breaks this test too. BOB has one round, so the averages repeat
    // the strokes. A label takes 8 columns and each of the ten figures 7, 78 in all.
    EXPECT_EQ(
        run.standardOutput,
        "Round 3 (" +
            textLines(runTarnwick({"list", "HILL", "--ids"}, dir).standardOutput)[3].substr(79) +
            ") of HILL, Hill Downs\n"
            "BOB, 1993-07-03: Mens tee, Normal, wind W 5 knots\n"
            "\n"
            "Hole          1      2      3      4      5      6      7      8      9    OUT\n"
            "Par           4      4      3      5      4      4      3      4      5     36\n"
            "Strokes       3      6      3      1      4      4      3      4      5     33\n"
            "To par       -1     +2      E     -4      E      E      E      E      E     -3\n"
            "Score    Birdie Double    Par  Eagle    Par    Par    Par    Par    Par\n"
            "Average    3.00   6.00   3.00   1.00   4.00   4.00   3.00   4.00   5.00  33.00\n"
            "\n"
            "Hole         10     11     12     13     14     15     16     17     18     IN\n"
            "Par           4      3      5      4      4      4      3      5      4     36\n"
            "Strokes       4      3      5      4      4      4      3      5      4     36\n"
            "To par        E      E      E      E      E      E      E      E      E      E\n"
            "Score       Par    Par    Par    Par    Par    Par    Par    Par    Par\n"
            "Average    4.00   3.00   5.00   4.00   4.00   4.00   3.00   5.00   4.00  36.00\n"
            "\n"
            "Total 69, -3 to par (OUT 33, IN 36).\n"
            "Average: BOB's on each hole over 1 round.\n"
            "Hall of Fame: Hole-in-One Club (hole 4).\n");
}

TEST(CardCommand, CsvHasARowPerHoleAfterTheRoundsNumberIdDateAndPlayer) {
    ScratchDir dir;
    std::vector<StoredRound> rounds = handWorkedRounds();
    rounds[0].month = 13;  // off the calendar: no date
    writeWholeFile("HILL.REC", hillArchive(rounds));
    CommandRun run = runTarnwick({"card", "HILL", "1", "--format", "csv"}, dir);
    ASSERT_EQ(run.exitStatus, 0) << run.standardError;
    std::vector<CsvRecord> records = readCsv(run.standardOutput);
    // The heading and one record per hole, so records[h] is hole h; OUT, IN and the total get no
    // rows.
    ASSERT_EQ(records.size(), 19u);
    EXPECT_EQ(records[0], (CsvRecord{"number", "round_id", "date", "player", "hole", "par",
                                     "strokes", "to_par", "score_class", "player_average"}));
    // The id is compared with itself here, and its start is checked below. A round without a date
    // still counts when no date option is given: the average is 4.67 as before.
    EXPECT_EQ(records[3], (CsvRecord{"1", records[3][1], "", "ANN", "3", "3", "9", "6",
                                     "double_bogey_or_worse", "4.67"}));
    EXPECT_TRUE(records[3][1].starts_with("00000000"));
}

TEST(CardCommand, ARoundTheArchiveDoesNotHoldIsRefusedInOneLine) {
    ScratchDir dir;
    writeWholeFile("HILL.REC", hillArchive(handWorkedRounds()));
    struct Case {
        std::vector<std::string> words;
        std::string message;
    };
    // Numbers start at 1, so 0 is refused as no round number at all, while 5 is well formed but
    // one past the four rounds held. An unknown player is refused even though round 1 exists.
    const Case cases[] = {
        {{"0"}, "card: ROUND is a round number (1 for the first) or a round id, not '0'"},
        {{"3-4"}, "card: ROUND is a round number (1 for the first) or a round id, not '3-4'"},
        {{"5"}, "card: there is no round 5: HILL.REC holds 4 rounds"},
        {{"19930701bbbbb"},
         "card: HILL.REC holds no round with the id 19930701bbbbb (list --ids shows the ids)"},
        {{"1", "-p", "cy"},
         "card: HILL.REC holds no player named cy; tarnwick players HILL names them all"},
        {{"1", "--format", "html"}, "card: --format is text, csv or json, not 'html'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.words));
        std::vector<std::string> arguments = {"card", "HILL"};
        arguments.insert(arguments.end(), c.words.begin(), c.words.end());
        CommandRun run = runTarnwick(arguments, dir);
        EXPECT_EQ(run.exitStatus, 1);
        EXPECT_EQ(run.standardOutput, "");
        EXPECT_EQ(run.standardError, "tarnwick: " + c.message + "\n");
    }
    CommandRun run = runTarnwick({"card", "HILL"}, dir);
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.standardError.find("ROUND is missing"), std::string::npos) << run.standardError;
}

}  // namespace
