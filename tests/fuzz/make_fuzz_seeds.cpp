// make_fuzz_seeds DIRECTORY: writes the seed corpora of the fuzz targets, one folder per
// target under DIRECTORY, from our own builders of game files and our own round
// generator. The seeds are well-formed files and a few that sit just past the edges
// (a torn record, a short header, a count of five players, values outside their lists),
// from which the fuzzer mutates.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "golf/files/records_file.h"
#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"
#include "tools/round_generator.h"

namespace {

// Each seed function builds the inputs of one fuzz target in memory and hands them to writeSeed,
// which stores them in that target's folder below this path. The path is shared state: main sets
// it from the command line before the first seed function runs, and with an empty path the folders
// would land in the current directory. Most damaged seeds start as a well-formed file that is then
// cut, or come from a builder that is given odd values.
std::filesystem::path corpusRoot;

void writeSeed(const std::string& target, const std::string& name, const Bytes& bytes) {
    std::filesystem::create_directories(corpusRoot / target);
    writeWholeFile(corpusRoot / target / name, bytes);
}

// A records file of count generated rounds, through the records file's own layout code.
Bytes generatedRecords(RoundMix mix, std::uint64_t seed, int count) {
    // The same pars go to the generator and into the header, so the generated scores belong to the
    // course that the file describes.
    HoleCard pars = demoCoursePars();
    RoundGenerator generator = makeRoundGenerator(mix, seed, pars);
    auto header = recordsHeaderBytes(demoCourseTitle, pars);
    Bytes bytes(header.begin(), header.end());
    for (int k = 0; k < count; ++k) {
        auto record = roundRecordBytes(nextRound(generator));
        bytes.insert(bytes.end(), record.begin(), record.end());
    }
    return bytes;
}

void recordsWalkSeeds() {
    const std::string target = "records_walk";
    writeSeed(target, "header-only", recordsFileBytes("Hill Downs", standardPars(), {}));
    StoredRound joe;
    StoredRound ann{"ANN", 3, 1, 1992, 2, 0, 1, 2, 620, 25, 12, allHoles(5)};
    StoredRound bob{"BOB", 12, 31, 1999, 0, 1, 0, 0, 300, 11, 3, allHoles(3)};
    writeSeed(target, "three-rounds",
              recordsFileBytes("Hill Downs", standardPars(), {joe, ann, bob}));

    // A hole in one, a double eagle, three eagles and a long run under par in one round.
    StoredRound exceptional = joe;
    exceptional.scores = {1, 2, 2, 2, 3, 3, 2, 3, 4, 3, 2, 3, 3, 3, 3, 2, 4, 3};
    writeSeed(target, "exceptional-round",
              recordsFileBytes("Hill Downs", standardPars(), {exceptional, joe}));

    // Codes outside their lists, a wind direction past the compass table, extreme scores
    // and pars outside 3 to 5.
    StoredRound odd{"ODDBALLS", 13, 0, 65535, 9, 1, 127, 200, 65535, 255, 255, allHoles(255)};
    StoredRound zero{"", 0, 0, 0, 3, 0, 2, 3, 637, 0, 0, allHoles(0)};
    HoleScores oddPars = {0, 1, 2, 6, 7, 255, 3, 4, 5, 0, 9, 4, 4, 4, 4, 4, 4, 4};
    // The 22 letters fill the title field to its full width, so no zero byte ends it, and odd
    // comes twice so that a player with such values is met again.
    writeSeed(target, "out-of-range-values",
              recordsFileBytes("ABCDEFGHIJKLMNOPQRSTUV", oddPars, {odd, zero, odd}));

    Bytes torn = recordsFileBytes("Hill Downs", standardPars(), {joe, ann, bob});
    // The three rounds make 40 + 3 * 37 = 151 bytes. Without the last 17 there are 134, which
    // leaves two whole rounds and 20 bytes of the third.
    torn.resize(torn.size() - 17);
    writeSeed(target, "torn-last-round", torn);
    Bytes shortHeader = recordsFileBytes("Hill Downs", standardPars(), {});
    shortHeader.resize(30);
    writeSeed(target, "short-header", shortHeader);

    writeSeed(target, "generated-realistic", generatedRecords(RoundMix::realistic, 7, 60));
    writeSeed(target, "generated-worst-case", generatedRecords(RoundMix::worstCase, 7, 60));
}

void resultsImportSeeds() {
    const std::string target = "results_import";
    ResultsPlayer joe;
    ResultsPlayer ann{"ANN", 1, 2, 0, 1, allHoles(5)};
    // The 2 before the scores is the eligibility mark; the import's fuzz target counts just a 1 as
    // eligible, so this player's round must not be stored.
    ResultsPlayer notOffered{"CLIVE", 0, 0, 0, 2, allHoles(4)};
    ResultsPlayer eightLetters{"ABCDEFGH", 1, 0, 1, 1, allHoles(1)};

    ResultsFileContent none;
    writeSeed(target, "no-players", resultsFileBytes(none));
    ResultsFileContent two;
    two.players = {joe, ann};
    writeSeed(target, "two-players", resultsFileBytes(two));
    ResultsFileContent four;
    four.players = {joe, notOffered, ann, eightLetters};
    four.windDirection = 636;
    four.windSpeed = 21;
    writeSeed(target, "four-players", resultsFileBytes(four));

    ResultsFileContent odd;
    odd.condition = 9;
    odd.windDirection = 65535;
    odd.windSpeed = 255;
    odd.pin = 255;
    odd.pars = {0, 1, 2, 6, 7, 255, 3, 4, 5, 0, 9, 4, 4, 4, 4, 4, 4, 4};
    // Both players have the eligibility mark 1, so their odd codes and scores can be imported and
    // reach the reports instead of being passed over.
    odd.players = {ResultsPlayer{"ZZ", 7, 8, 9, 1, allHoles(255)},
                   ResultsPlayer{"", 2, 3, 2, 1, allHoles(0)}};
    writeSeed(target, "out-of-range-values", resultsFileBytes(odd));

    ResultsFileContent five = two;
    // Only the count is changed: it says five, one more than the four a results file can name,
    // while the players given are still two.
    five.playerCount = 5;
    writeSeed(target, "five-players", resultsFileBytes(five));
    Bytes cut = resultsFileBytes(two);
    // Ten bytes are fewer than the 34 of a player block, so the cut cannot take away a whole one.
    cut.resize(cut.size() - 10);
    writeSeed(target, "last-block-cut", cut);
}

void highScoreSeeds() {
    const std::string target = "high_score_repair";
    // The fuzz target's marker date is 17 June 2047.
    ScoreDateText marker{"06", "17", "47"};
    ScoreDateText older{"11", "02", "93"};
    // The marker stands second and last among the dates given for the first table, first and last
    // in the second, so a search that ended at its first match would miss some.
    writeSeed(target, "markers-in-both-tables",
              highScoreFileBytes({older, marker, older, marker},
                                 {marker, older, older, older, older, older, marker}));
    writeSeed(target, "no-marker", highScoreFileBytes({older}, {older}));
    writeSeed(target, "leading-blanks",
              highScoreFileBytes({ScoreDateText{" 6", "17", "47"}}, {marker}));
    writeSeed(target, "month-not-a-number",
              highScoreFileBytes({marker, ScoreDateText{"x6", "17", "47"}, marker}, {marker}));
    writeSeed(target, "year-not-a-number",
              highScoreFileBytes({ScoreDateText{"06", "17", "4x"}, marker}, {marker}));
    Bytes shortFile = highScoreFileBytes({marker}, {marker});
    shortFile.resize(300);
    writeSeed(target, "too-short", shortFile);
}

void savedDateSeeds() {
    const std::string target = "saved_date_restore";
    // The target's clock reads 12, so an hour of 9 keeps the saved date, while hours from 13 on
    // move it to the next day.
    writeSeed(target, "same-day", savedDateBytes(1991, 3, 14, 9));
    writeSeed(target, "year-end", savedDateBytes(1991, 12, 31, 23));
    // 1992 divides by 4, so the day after is 29 February, not 1 March.
    writeSeed(target, "leap-february", savedDateBytes(1992, 2, 28, 22));
    writeSeed(target, "leap-day", savedDateBytes(1992, 2, 29, 23));
    writeSeed(target, "month-end", savedDateBytes(1991, 4, 30, 20));
    writeSeed(target, "month-thirteen", savedDateBytes(1991, 13, 1, 23));
    writeSeed(target, "month-zero", savedDateBytes(1991, 0, 1, 23));
    writeSeed(target, "day-zero", savedDateBytes(1991, 5, 0, 3));
    writeSeed(target, "hour-out-of-range", savedDateBytes(1991, 5, 5, 65535));
    Bytes longer = savedDateBytes(1993, 7, 4, 13);
    longer.push_back(0xAA);
    longer.push_back(0x55);
    writeSeed(target, "ten-bytes", longer);
    Bytes shorter = savedDateBytes(1993, 7, 4, 13);
    shorter.resize(5);
    writeSeed(target, "five-bytes", shorter);
}

void keyDecoderSeeds() {
    const std::string target = "key_decoder";
    // Takes a std::string, so a literal passed here ends at its first zero byte; the seed with a
    // NUL is therefore spelled out as Bytes below.
    auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    writeSeed(target, "letters", text("yNq\r\n"));
    writeSeed(target, "cursor-keys", text("\x1b[A\x1b[B\x1bOC\x1bOD\x1b[1;5A"));
    writeSeed(target, "function-keys", text("\x1bOP\x1b[15~\x1b[24~\x1b[[A\x1b[[E\x1b[3~"));
    writeSeed(target, "escape-alone-and-twice", text("\x1b\x1b\x1bx"));
    writeSeed(target, "unknown-sequences",
              text("\x1b[?1049h\x1b[99999999999999~\x1b[2 q\x1b[1\x01"));
    Bytes nul = {0, 'y', 0x1b, '[', '1', '2', ';', '3', '4', ';'};
    writeSeed(target, "nul-and-cut-off", nul);
    Bytes longRun = text("\x1b[");
    // Forty digits and no final byte: the sequence never ends by itself, and the decoder has to
    // give a complete key once it sees maxKeySequenceLength bytes.
    longRun.insert(longRun.end(), 40, '1');
    writeSeed(target, "longer-than-a-sequence", longRun);
}

// Exports as tarnwick writes them (one round a line), with the fields of two rounds, and
// the same in other layouts and with the texts escaped.
void exportJsonSeeds() {
    const std::string target = "export_json";
    auto text = [](const std::string& s) { return Bytes(s.begin(), s.end()); };
    std::string pars;
    for (int h = 1; h <= 18; ++h) {
        // Each piece starts with its own comma, so the list can follow an earlier field without a
        // special case for hole 1.
        pars += ",\"par_" + std::to_string(h) + "\":4";
    }
    std::string holes;
    for (int h = 1; h <= 18; ++h) {
        // The scores run 4, 5, 3 and repeat; six such groups of 12 make the 72 given as the total
        // of the round.
        holes += ",\"hole_" + std::to_string(h) + "\":" + std::to_string(3 + h % 3);
    }
    const std::string head = "{\"course\":\"HILL\",\"course_title\":\"Hill Downs\"" + pars +
                             ",\"par\":72,\"course_title_padding\":null,\"rounds\":[\n";
    auto round = [&](const std::string& id, const std::string& player, int month) {
        return "{\"round_id\":\"" + id +
               "\",\"number\":1,\"date\":null,\"year\":1993,\"month\":" + std::to_string(month) +
               ",\"day\":4,\"player\":\"" + player +
               "\",\"tee_code\":1,\"gender_code\":0,\"skill_code\":1,"
               "\"course_condition_code\":1,\"wind_direction\":620,\"wind_degrees\":258.0,"
               "\"wind_speed\":5,\"pin\":1" +
               holes + ",\"total\":72,\"player_padding\":null}";
    };
    writeSeed(target, "empty", text(head + "]}\n"));
    // The second round has month 13, and its id starts with eight zeros where the first has
    // 19930704. The doubled backslashes keep the two accented letters as JSON escapes in the seed,
    // so that the reader has to decode them.
    writeSeed(target, "two-rounds",
              text(head + round("19930704rhgrn", "JOE", 7) + ",\n" +
                   round("00000000bbbbb-2", "J\\u00c9R\\u00d6ME", 13) + "\n]}\n"));
    writeSeed(target, "escapes-and-padding",
              text("{ \"rounds\" : [ ] , \"course_title\" : \"\\u263a\\t\\\"x\\ud83d\\ude00\" ,"
                   " \"course_title_padding\" : \"00ff\" , \"par_1\" : 1e2 }"));
    writeSeed(target, "nested", text("[[[[{\"a\":[true,false,null,-0.5e-3]}]]]]"));
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_fuzz_seeds DIRECTORY\n");
        return 2;
    }
    corpusRoot = argv[1];
    recordsWalkSeeds();
    resultsImportSeeds();
    highScoreSeeds();
    savedDateSeeds();
    keyDecoderSeeds();
    exportJsonSeeds();
    return 0;
}
