// The card subcommand.
#include "tarnwick/commands/card_command.h"

#include <CLI/CLI.hpp>
#include <optional>

#include "common/cp437_text.h"
#include "common/number_text.h"
#include "golf/files/round_codes.h"
#include "platform/standard_output.h"
#include "tarnwick/archive/course_archive.h"
#include "tarnwick/archive/round_words.h"
#include "tarnwick/commands/command_line.h"
#include "tarnwick/commands/figures_run.h"
#include "tarnwick/export/round_rows.h"
#include "tarnwick/figures/hole_tally.h"
#include "tarnwick/figures/round_clubs.h"
#include "tarnwick/output/data_format.h"
#include "tarnwick/output/data_rows.h"
#include "tarnwick/output/diagnostics.h"
#include "tarnwick/output/text_table.h"
#include "tarnwick/rounds/spelling_places.h"

namespace {

// The round the command line names: by its number, or by its id.
struct RoundNamed {
    // Rounds count from 1, so 0 stands for no round.
    std::uint64_t number = 0;
    RoundId id;
    bool byId = false;
};

// The number is tried first, so a word that reads both as a number and as an id is taken as a
// number. "0" is no round number and goes on to the id test. Whether the round exists is left to
// findRound.
std::string parseRoundNamed(const std::string& word, RoundNamed& named) {
    if (parseWholeNumber(word, named.number) && named.number > 0) {
        return {};
    }
    if (parseRoundId(word, named.id)) {
        named.byId = true;
        return {};
    }
    return "ROUND is a round number (1 for the first) or a round id, not '" + word + "'";
}

// Finds the round in the archive: its number and id. Returns the refusal when the archive
// holds no such round, else an empty text.
std::string findRound(CourseArchive& archive, RoundNamed& named) {
    // Whichever way the round was named, both number and id are filled in when this returns an
    // empty text.
    if (named.byId) {
        named.number = roundNumberOfId(archive, named.id);
        if (named.number == 0) {
            return archive.file.name + " holds no round with the id " + roundIdText(named.id) +
                   " (list --ids shows the ids)";
        }
        return {};
    }
    // Checked before the id is looked up, because that lookup needs a round the archive holds.
    if (named.number > archive.roundCount) {
        return "there is no round " + std::to_string(named.number) + ": " + archive.file.name +
               " holds " + countedNoun(archive.roundCount, "round");
    }
    named.id = roundIdOfNumber(archive, named.number);
    return {};
}

// What the card shows.
struct Card {
    std::uint64_t number = 0;
    RoundId id;
    RoundRecord round;
    HoleCard pars;
    std::vector<std::string> clubs;
    HoleFigures player;  // the player's chosen rounds
};

// The card fits 80 columns: a label and ten columns of holes.
constexpr std::size_t lineWidth = 80;
// 8 for the label and 10 columns of 7 (nine holes and the nine's sum) make 78, within the 80 of
// lineWidth.
constexpr std::size_t labelWidth = 8;
constexpr std::size_t cellWidth = 7;

// Right-aligns the text in its cell. A longer text is not cut, and the comparison keeps the
// unsigned subtraction from wrapping.
void appendCell(std::string& line, const std::string& text) {
    line.append(text.size() < cellWidth ? cellWidth - text.size() : 0, ' ');
    line += text;
}

// The label is padded to 8 characters, and a longer one would be cut; "Strokes", the longest in
// use, leaves one blank.
std::string labelled(const char* label) {
    std::string line = label;
    line.resize(labelWidth, ' ');
    return line;
}

// Without any chosen round there is nothing to divide by, and a dash stands in for the average.
std::string averageText(std::int64_t sum, std::int64_t rounds) {
    return rounds == 0 ? "-" : realField(sum, rounds, 0, 2);
}

// The rows of one nine, holes first to last, and the nine's column.
std::string nineText(const Card& card, int first, int last, const char* nine) {
    const StatsTotals& totals = card.player.totals;
    const std::int64_t rounds = totals.roundsCount;
    // The six lines grow side by side, one cell each per hole, so the columns stay aligned only if
    // every line gets its cell in each turn of the loop.
    std::string hole = labelled("Hole");
    std::string par = labelled("Par");
    std::string strokes = labelled("Strokes");
    std::string toPar = labelled("To par");
    std::string score = labelled("Score");
    std::string average = labelled("Average");
    std::int64_t parSum = 0;
    std::int64_t strokeSum = 0;
    std::int64_t averageSum = 0;
    for (int h = first; h <= last; ++h) {
        const std::int32_t holePar = card.pars.holes[h];
        const std::int32_t made = card.round.card.holes[h];
        parSum += holePar;
        strokeSum += made;
        // Strokes are summed over holes and rounds and divided once at the end. Two holes with 13
        // strokes each over 3 rounds show 4.33 apiece, but together 26 / 3 is nearer 8.67 than the
        // 8.66 that adding the rounded figures gives.
        averageSum += totals.scoreSums.holes[h];
        appendCell(hole, std::to_string(h));
        appendCell(par, std::to_string(holePar));
        appendCell(strokes, std::to_string(made));
        appendCell(toPar, parDifference(made - holePar));
        appendCell(score, std::string(scoreClassWord(scoreClassOf(made, holePar))));
        appendCell(average, averageText(totals.scoreSums.holes[h], rounds));
    }
    // The Score line gets no cell here, since a nine has no score class; being the last column,
    // the gap shifts nothing.
    appendCell(hole, nine);
    appendCell(par, std::to_string(parSum));
    appendCell(strokes, std::to_string(strokeSum));
    appendCell(toPar, parDifference(strokeSum - parSum));
    appendCell(average, averageText(averageSum, rounds));
    std::string out;
    for (std::string* line : {&hole, &par, &strokes, &toPar, &score, &average}) {
        // Takes off blanks at the end of the line. Each line starts with a label, so a character
        // that is not blank is always found.
        line->erase(line->find_last_not_of(' ') + 1);
        out += *line;
        out += '\n';
    }
    return out;
}

// The code's word, or "?" and the code when it has none, as list shows it.
std::string wordOrCode(std::string_view word, int code) {
    return word.empty() ? "?" + std::to_string(code) : std::string(word);
}

std::string cardText(const Card& card, const std::string& courseName,
                     const std::string& storedTitle) {
    const RoundTag& tag = card.round.tag;
    const std::string name = cp437AsUtf8(tag.name);
    std::string out = "Round " + std::to_string(card.number) + " (" + roundIdText(card.id) +
                      ") of " + courseName + ", " + cp437AsUtf8(storedTitle) + "\n";
    // The cast shows a condition code without a word as an unsigned byte: -1 would read ?255.
    out += name + ", " + storedDate(tag) + ": " + wordOrCode(teeName(tag.tee), tag.tee) + " tee, " +
           wordOrCode(conditionName(tag.condition), static_cast<std::uint8_t>(tag.condition)) +
           ", wind " + std::string(windDirectionName(tag.windDirection)) + " " +
           std::to_string(tag.windSpeed) + " knots\n\n";
    out += nineText(card, 1, frontNineHoles, "OUT");
    out += '\n';
    out += nineText(card, frontNineHoles + 1, holeCount, "IN");
    // These totals are the fields of the round's own card, while the OUT and IN columns above are
    // added up from the holes.
    const HoleCard& scores = card.round.card;
    out += "\nTotal " + std::to_string(scores.total) + ", " +
           parDifference(static_cast<std::int64_t>(scores.total) - card.pars.total) +
           " to par (OUT " + std::to_string(scores.outSum) + ", IN " +
           std::to_string(scores.inSum) + ").\n";
    out += "Average: " + name + "'s on each hole over " +
           countedNoun(card.player.totals.roundsCount, "round", DigitGroups::thousands) + ".\n";
    std::string fame = "Hall of Fame: ";
    if (card.clubs.empty()) {
        fame += "none";
    }
    for (std::size_t i = 0; i < card.clubs.size(); ++i) {
        fame += i == 0 ? "" : ", ";
        fame += card.clubs[i];
    }
    out += wrappedText(fame + ".", lineWidth, 2);
    return out;
}

// The same figures per hole as in nineText, under fixed keys; cardData relies on every hole having
// the same keys in the same order.
DataItem holeItem(const Card& card, int hole) {
    const std::int32_t par = card.pars.holes[hole];
    const std::int32_t strokes = card.round.card.holes[hole];
    const StatsTotals& totals = card.player.totals;
    return {{"hole", dataNumber(hole)},
            {"par", dataNumber(par)},
            {"strokes", dataNumber(strokes)},
            {"to_par", dataNumber(strokes - par)},
            {"score_class", dataText(scoreClassKey(scoreClassOf(strokes, par)))},
            {"player_average", dataDecimal(totals.scoreSums.holes[hole], totals.roundsCount, 2)}};
}

std::string cardData(const Card& card, const ExportCourse& course, const std::string& storedTitle,
                     DataFormat format) {
    // roundSummaryItem works on the bytes of a record, so the round is turned back into them
    // first.
    const std::array<std::uint8_t, roundRecordSize> record = roundRecordBytes(card.round);
    DataItem round = roundSummaryItem(course, record, card.number, card.id);
    std::vector<DataItem> holes;
    for (int h = 1; h <= holeCount; ++h) {
        holes.push_back(holeItem(card, h));
    }
    // JSON has the course, the round and its clubs once, with the holes as a list under them. The
    // CSV rows leave out the course fields and the clubs.
    if (format == DataFormat::json) {
        DataItem head = courseFields(course.name, storedTitle);
        head.insert(head.end(), round.begin(), round.end());
        head.push_back({"clubs", dataTexts(card.clubs)});
        return jsonDocument(head, "holes", holes);
    }
    // A row per hole after the round's number, id, date and player.
    round.resize(4);
    for (DataItem& hole : holes) {
        hole.insert(hole.begin(), round.begin(), round.end());
    }
    // The column names are taken from the first row, so this must follow the insertion of the
    // round's fields.
    return csvTable(itemKeys(holes.front()), holes);
}

}  // namespace

void addCardOptions(CLI::App& command, CardOptions& options) {
    command.footer(
        "One round hole by hole, as a score card: the par, the strokes, the strokes against "
        "par and the score (Eagle for an eagle or better, Birdie, Par, Bogey, Double for a "
        "double bogey or worse) of each hole, OUT, IN, the total and the score to par, the "
        "Hall of Fame clubs the round entered by CARDBOOK's own rules, and beside each hole "
        "the player's average on it over the player's rounds that the options choose (all of "
        "them by default; -p, --since, --until and --last choose as for list).");
    // CLI11 fills positional arguments in the order they are added, so COURSE has to be registered
    // before ROUND.
    addCourseArgument(command, options.course);
    command
        .add_option("ROUND", options.round,
                    "The round's number as list shows it, or its id as list --ids shows it")
        ->required()
        ->type_name("");
    addRoundFilterOptions(command, options.rounds);
    command.add_option("--format", options.format, "text (the default), csv or json")
        ->type_name("text|csv|json");
}

int runCardCommand(const CardOptions& options) {
    FiguresRun run;
    // A value here is the exit code of a command that ends already; otherwise run holds the
    // format, the filter and the open archive used below.
    if (std::optional<int> refused =
            startFiguresRun(run, "card", options.format, options.rounds, options.course)) {
        return *refused;
    }
    const DataFormat format = run.format;
    RoundFilter& filter = run.filter;
    CourseArchive& archive = run.archive;
    RoundNamed named;
    if (std::string problem = parseRoundNamed(options.round, named); !problem.empty()) {
        return refuseCommand("card: " + problem);
    }
    // A name typed that no stored name matches is refused before the round is looked for,
    // as every subcommand refuses it.
    if (!filter.players.empty()) {
        namedPlayersInArchive(archive, filter);
    }
    // From here on named.number is a round that exists, which the seek and the read below depend
    // on.
    if (std::string refused = findRound(archive, named); !refused.empty()) {
        return refuseCommand("card: " + refused);
    }
    Card card;
    card.number = named.number;
    card.id = named.id;
    card.pars = archive.pars;
    seekArchiveRound(archive, card.number);
    readRound(archive.file, card.round);
    card.clubs = roundClubs(card.round, card.pars);

    // The player's rounds among those chosen. The last N are those of the player: the filter
    // then chooses the player by default; without them the rounds of the player are told
    // apart in the walk, which then takes no read of the names first.
    const PlayerKey player = storedNameKey(card.round.tag.name);
    // For --last 5 without -p, the filter would otherwise pick the archive's last 5 rounds,
    // whoever played them, and perhaps none of this player's.
    if (filter.players.empty() && filter.last) {
        filter.players.push_back({cp437AsUtf8(card.round.tag.name), player});
        filter.playersOfTheSubcommand = true;
    }
    HoleTally tally;
    SelectedRounds walk;
    beginSelectedRounds(walk, archive, filter);
    // Whether each spelling met lately is the player's (1) or not (0).
    SpellingPlaces isPlayer;
    // Names are compared by key, and the answer is kept in the spelling's slot, so a spelling
    // still remembered there costs no new key for its next round.
    StoredNameKeys keys;
    while (nextSelectedRecord(walk)) {
        const RecordedRound round = selectedRecord(walk);
        SpellingSlot& slot = spellingSlot(isPlayer, recordedSpelling(round));
        if (slot.place == placeNotLooked) {
            slot.place = storedNameKey(keys, recordedName(round)) == player ? 1 : 0;
        }
        // Needed even with a filter, since -p may name other players. If it names only others, the
        // tally stays empty and the text card shows dashes for the averages. The round on the card
        // counts towards them like any other when it is among those chosen.
        if (slot.place == 1) {
            addRoundToHoleTally(tally, round);
        }
    }
    makeHoleFigures(card.player, tally, card.pars);
    ExportCourse course;
    startExportCourse(course, archive);
    // Name and title are copied and the export course is filled before the close, as the output is
    // put together after it.
    const std::string archiveName = archive.file.name;
    const std::string title = archive.title;
    closeCourseArchive(archive);
    standardOutputWrite(format == DataFormat::text ? cardText(card, course.name, title)
                                                   : cardData(card, course, title, format));
    flushStandardOutput();
    return 0;
}
