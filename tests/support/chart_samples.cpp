// The chart's figures of a records file and the demo course's records file, for the
// chart tests.
#include "tests/support/chart_samples.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <span>

#include "common/course_files.h"
#include "golf/files/records_file.h"
#include "tarnwick/rounds/round_filter.h"
#include "tests/support/game_files.h"
#include "tools/demo_course.h"

namespace {

// Reads one byte a hole from the part of the header just behind the title. The caller must have
// made sure that the header is there, as figuresOf does, since nothing here looks at the size.
HoleCard parsOf(const Bytes& recordsFile) {
    HoleCard pars;
    for (int h = 1; h <= holeCount; ++h) {
        // Holes count from 1 and bytes from 0, so hole 1 is the byte at courseTitleWidth itself
        // and hole 10 the first that goes into inSum.
        pars.holes[h] = recordsFile[static_cast<std::size_t>(courseTitleWidth + h - 1)];
        (h <= 9 ? pars.outSum : pars.inSum) += static_cast<std::uint32_t>(pars.holes[h]);
    }
    pars.total = pars.outSum + pars.inSum;
    return pars;
}

// The title ends at its first zero byte or at the full width of the field, so a title that fills
// the field needs no zero behind it.
std::string titleOf(const Bytes& recordsFile) {
    std::string title;
    for (int i = 0; i < courseTitleWidth && recordsFile[static_cast<std::size_t>(i)] != 0; ++i) {
        title += static_cast<char>(recordsFile[static_cast<std::size_t>(i)]);
    }
    return title;
}

}  // namespace

// Turns the list into strings first; the vector argument then picks the other overload, which does
// the work.
std::vector<NamedPlayer> namedPlayers(std::initializer_list<const char*> typed) {
    return namedPlayers(std::vector<std::string>(typed.begin(), typed.end()));
}

std::vector<NamedPlayer> namedPlayers(const std::vector<std::string>& typed) {
    std::vector<NamedPlayer> players;
    players.reserve(typed.size());
    for (const std::string& name : typed) {
        players.push_back(namedPlayer(name));
    }
    return players;
}

// Takes the figures through their steps in a fixed order: begin, the archive's players, the chosen
// rounds in as many passes as the figures ask for, finish.
ChartFigures figuresOf(const Bytes& recordsFile, const ChartSelection& selection) {
    ChartFigures figures;
    EXPECT_GE(recordsFile.size(), recordsHeaderSize);
    // EXPECT_GE only notes the failure and goes on, so a short file must be turned away here,
    // before the title and the pars are read from it.
    if (recordsFile.size() < recordsHeaderSize) {
        return figures;
    }
    beginChartFigures(figures, titleOf(recordsFile), parsOf(recordsFile), selection);
    // The rounds of the selection's days, as the command's walk chooses them; the first
    // players of the archive, who keep their colours, from all of its rounds.
    RoundFilter days;
    days.since = selection.since;
    days.until = selection.until;
    auto eachRound = [&](auto use) {
        // Walks whole records only: bytes at the end that do not fill a record are passed over,
        // and a file with nothing but its header gives no rounds.
        for (std::size_t offset = recordsHeaderSize; offset + roundRecordSize <= recordsFile.size();
             offset += roundRecordSize) {
            use(RecordedRound{std::span<const std::uint8_t, roundRecordSize>(
                recordsFile.data() + offset, roundRecordSize)});
        }
    };
    // This walk comes before the filter is applied, so a player whose rounds all lie outside the
    // chosen days is still noted. Once the figures need no more colours the remaining rounds are
    // passed over.
    eachRound([&](RecordedRound round) {
        if (needsArchiveColours(figures)) {
            noteArchivePlayer(figures, round);
        }
    });
    auto addChosenRounds = [&] {
        // Each pass counts the archive from zero again; otherwise a second pass would double the
        // number. Rounds that the filter rejects are counted too.
        figures.archiveRounds = 0;
        RoundRecord decoded;
        eachRound([&](RecordedRound round) {
            ++figures.archiveRounds;
            decodeRound(round.bytes, decoded);
            if (roundPassesFilter(days, decoded)) {
                addRoundToChart(figures, round);
            }
        });
    };
    addChosenRounds();
    // Every further pass must be announced with beginNextPass and then given the same rounds in
    // the same order.
    while (needsAnotherPass(figures)) {
        beginNextPass(figures);
        addChosenRounds();
    }
    finishChartFigures(figures);
    return figures;
}

// Lays the whole demo course in a directory of its own and reads the records file back while that
// directory is still in scope.
Bytes demoRecordsFile() {
    ScratchDir scratch;
    EXPECT_TRUE(layDemoCourse(scratch.path));
    return readWholeFile(scratch.path / recordsFileName(demoCourseName));
}

Bytes demoRecordsFileAfterImport(const RoundDate& day) {
    // The results file's fields as the game lays them out (cardbook/files/results_import.h).
    constexpr std::size_t firstBlock = 77;
    constexpr std::size_t blockSize = 34;
    const FileBytes results = demoResultsFileBytes();
    std::vector<StoredRound> rounds;
    // Goes from block to block as long as a whole one fits; a shorter rest at the end is ignored.
    for (std::size_t block = firstBlock; block + blockSize <= results.size(); block += blockSize) {
        if (results[block + 13] != 1) {
            continue;  // not offered
        }
        StoredRound round;
        round.name.clear();
        // A name has at most 8 bytes and ends earlier at a zero byte.
        for (std::size_t i = 0; i < 8 && results[block + i] != 0; ++i) {
            round.name += static_cast<char>(results[block + i]);
        }
        round.gender = results[block + 10];
        round.tee = results[block + 11];
        round.skill = results[block + 12];
        // The 18 scores start at byte 16 and so fill the block exactly to its end, 16 + 18 = 34.
        for (std::size_t h = 0; h < 18; ++h) {
            round.scores[h] = results[block + 16 + h];
        }
        // These fields are read at fixed places ahead of the first block, so all rounds of one
        // results file share them.
        round.condition = results[43];
        // The low byte comes first: the bytes 0x2C and 0x01 give 300.
        round.windDirection = static_cast<std::uint16_t>(results[44] | results[45] << 8);
        round.windSpeed = results[46];
        round.pin = results[47];
        round.year = day.year;
        round.month = static_cast<std::uint8_t>(day.month);
        round.day = static_cast<std::uint8_t>(day.day);
        rounds.push_back(round);
    }
    Bytes records = demoRecordsFile();
    for (const StoredRound& round : rounds) {
        Bytes bytes = storedRoundBytes(round);
        records.insert(records.end(), bytes.begin(), bytes.end());
    }
    return records;
}

namespace {

// A round of the total, the strokes over or under the par spread over the holes from the
// first on, at most 9 over par on one hole and never below one stroke.
StoredRound roundOfTotal(const std::string& name, int total) {
    StoredRound round;
    round.name = name;
    // What is still to be spread. A total of 91 leaves 19, which the first three holes take as 9,
    // 9 and 1. A total of 68 leaves -4: a first hole of 4 can give only 3, and the next hole gives
    // the last stroke.
    int left = total - 72;
    for (std::size_t h = 0; h < round.scores.size(); ++h) {
        const int pars = round.scores[h];
        const int change = std::clamp(left, 1 - pars, 9);
        round.scores[h] = static_cast<std::uint8_t>(pars + change);
        left -= change;
    }
    return round;
}

}  // namespace

// Appends 36 rounds behind the imported ones, the three names taking turns, so that each golfer
// gets 12.
Bytes nineGolferRecordsFile(const RoundDate& day) {
    Bytes records = demoRecordsFileAfterImport(day);
    // The month before the day, so that the three stand in the charts' last run.
    const std::uint8_t month = day.month == 1 ? 12 : static_cast<std::uint8_t>(day.month - 1);
    // For a day in January the month before is December of the year before, so month and year must
    // change together.
    const auto year = static_cast<std::uint16_t>(day.month == 1 ? day.year - 1 : day.year);
    for (int i = 0; i < 36; ++i) {
        // The totals lie between 70 and 94 and differ by golfer: the first three rounds are
        // GRETA's 70, HUGO's 80 and IVY's 90.
        StoredRound round = roundOfTotal(i % 3 == 0   ? "GRETA"
                                         : i % 3 == 1 ? "HUGO"
                                                      : "IVY",
                                         70 + (i * 7) % 19 + (i % 3) * 3);
        round.year = year;
        round.month = month;
        // Three rounds in a row, one of each golfer, share a day. The days run 1, 3, 5 up to 23,
        // which every month has.
        round.day = static_cast<std::uint8_t>(1 + i / 3 * 2);
        round.condition = static_cast<std::uint8_t>(i % 3);
        round.windSpeed = static_cast<std::uint8_t>(i * 5 % 30);
        const Bytes bytes = storedRoundBytes(round);
        records.insert(records.end(), bytes.begin(), bytes.end());
    }
    return records;
}

Bytes rangeRecordsFile(int lowest, int highest) {
    std::vector<StoredRound> rounds;
    constexpr int count = 40;
    for (int i = 0; i < count; ++i) {
        // Every total of the range, in an order that is not the range's.
        StoredRound round =
            roundOfTotal("NORA", lowest + (i * 7) % count * (highest - lowest) / (count - 1));
        // The dates rise with i: 20 rounds a year, two a month from January to October, on the 1st
        // and the 15th. Round 23 falls on 15 February 1996.
        round.year = static_cast<std::uint16_t>(1995 + i / 20);
        round.month = static_cast<std::uint8_t>(1 + i % 20 / 2);
        round.day = static_cast<std::uint8_t>(1 + i % 2 * 14);
        rounds.push_back(round);
    }
    return recordsFileBytes("Range Links", standardPars(), rounds);
}

RoundDate today() {
    // The clock's time is cut down to whole days with no time zone applied, so this is the date in
    // UTC.
    const std::chrono::year_month_day date{
        std::chrono::floor<std::chrono::days>(std::chrono::system_clock::now())};
    return {static_cast<std::uint16_t>(static_cast<int>(date.year())),
            static_cast<std::uint16_t>(static_cast<unsigned>(date.month())),
            static_cast<std::uint16_t>(static_cast<unsigned>(date.day()))};
}
