// The import of the results file: reading the players, the questions, the append.
#include "cardbook/files/results_import.h"

#include <cerrno>
#include <cstdint>
#include <string>
#include <vector>

#include "cardbook/files/records_append.h"
#include "common/console_text.h"
#include "common/course_files.h"
#include "common/key_input.h"
#include "common/number_text.h"
#include "golf/files/byte_fields.h"
#include "golf/files/records_file.h"
#include "platform/byte_file.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/program_stop.h"

namespace {

constexpr std::uint8_t conditionCount = 3;  // dry, normal, wet
constexpr std::uint8_t genderCount = 2;     // male, female
constexpr std::uint8_t teeCount = 3;        // Pro, Mens, Womens
constexpr std::uint8_t skillCount = 2;      // beginner, expert

// What the results file says of the whole round, the same for every player.
struct ResultsRound {
    std::string title;
    std::int8_t condition = 0;
    std::uint16_t windDirection = 0;
    std::uint8_t windSpeed = 0;
    std::uint8_t pin = 0;
    std::vector<RoundRecord> players;
};

// A byte outside the listed values is not taken; the first listed value, 0, stands in,
// since the reports index tables by these fields.
std::uint8_t readListedValue(ByteFile& file, std::uint8_t valueCount) {
    std::uint8_t value = readByte(file);
    return value < valueCount ? value : 0;
}

RoundRecord readPlayerBlock(ByteFile& file) {
    RoundRecord player;
    player.tag.name = readFixedText(file, playerNameWidth);
    readByte(file);
    readByte(file);
    player.tag.gender = readListedValue(file, genderCount);
    player.tag.tee = readListedValue(file, teeCount);
    player.tag.skill = readListedValue(file, skillCount);
    player.eligible = readByte(file) == 1;
    readByte(file);
    readByte(file);
    readHoleCard(file, player.card);
    return player;
}

ResultsRound readResultsFile(ByteFile& file, HoleCard& parCard) {
    ResultsRound results;
    seekByteFile(file, resultsTitleOffset);
    results.title = readFixedText(file, courseTitleWidth);

    seekByteFile(file, resultsConditionOffset);
    results.condition = static_cast<std::int8_t>(readListedValue(file, conditionCount));
    results.windDirection = readWord(file);
    results.windSpeed = readByte(file);
    results.pin = readByte(file);

    seekByteFile(file, resultsPlayerCountOffset);
    std::uint8_t playerCount = readByte(file);
    if (playerCount > mostResultsPlayers) {
        stopProgram(tooManyPlayers, "reading", file.name,
                    "the results file names " + std::to_string(playerCount) +
                        " players; at most 4 are possible");
    }

    seekByteFile(file, resultsParsOffset);
    readHoleCard(file, parCard);
    for (std::uint8_t k = 0; k < playerCount; ++k) {
        results.players.push_back(readPlayerBlock(file));
    }
    return results;
}

// The name and the title are shown with their control bytes as '?'; the round keeps them.
std::string question(const RoundRecord& player, const std::string& title) {
    return "Add " + consoleSafeText(player.tag.name) + "'s round (" +
           intToText(static_cast<std::int32_t>(player.card.outSum)) + "+" +
           intToText(static_cast<std::int32_t>(player.card.inSum)) + "=" +
           intToText(static_cast<std::int32_t>(player.card.total)) + ") to stats for " +
           consoleSafeText(title) + " (y/n)?";
}

// The round as it is stored: stamped with the day of the import and the shared details.
RoundRecord stampedRound(const RoundRecord& player, const ResultsRound& results,
                         const CalendarDate& today) {
    RoundRecord round = player;
    round.tag.month = today.month;
    round.tag.day = today.day;
    round.tag.year = today.year;
    round.tag.condition = results.condition;
    round.tag.windDirection = results.windDirection;
    round.tag.windSpeed = results.windSpeed;
    round.tag.windBand = windBandOf(results.windSpeed);
    round.tag.pin = results.pin;
    return round;
}

// A records file of a length that is not a header and whole records would only get worse
// with every append; it stops the run before the first question, and so does an entry of
// the name that cannot be read (a FIFO, a file without read permission), which the append
// could not open either. An empty one counts as missing, and a missing one is made by the
// append.
void refuseDamagedRecordsFile(const std::string& name) {
    ByteFile records;
    if (int error = tryOpenByteFileForReading(records, name); error != 0) {
        if (error != ENOENT) {
            stopOnFailedOpen(error, name);
        }
        return;
    }
    std::uint64_t size = byteFileSize(records);
    closeByteFile(records);
    if (size != 0) {
        stopUnlessWholeRecordsFile(name, size);
    }
}

}  // namespace

bool importResults(ByteFile& resultsFile, const std::string& courseName, KeyState& keys,
                   HoleCard& parCard) {
    ResultsRound results = readResultsFile(resultsFile, parCard);
    closeByteFile(resultsFile);
    const std::string recordsName = recordsFileName(courseName);
    refuseDamagedRecordsFile(recordsName);

    consoleEndLine();
    clearKey(keys);
    for (RoundRecord& player : results.players) {
        if (player.eligible) {
            consoleWrite(question(player, results.title));
            player.accepted = readYesNo(keys);
        }
    }

    CalendarDate today = readSystemDate();
    std::vector<RoundRecord> accepted;
    for (const RoundRecord& player : results.players) {
        if (player.eligible && player.accepted) {
            accepted.push_back(stampedRound(player, results, today));
        }
    }
    appendRoundsToRecordsFile(recordsName, results.title, parCard, accepted);
    return !accepted.empty();
}
