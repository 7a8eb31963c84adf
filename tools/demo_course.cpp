// The bytes of the demo course's game files, and laying the course out in a directory.
#include "tools/demo_course.h"

#include <array>
#include <span>
#include <string_view>
#include <system_error>

#include "cardbook/daterepair/high_score_dates.h"
#include "cardbook/files/results_import.h"
#include "common/byte_coding.h"
#include "common/course_files.h"
#include "golf/files/records_file.h"
#include "platform/byte_file.h"
#include "platform/program_stop.h"
#include "tools/generated_records.h"
#include "tools/round_generator.h"

namespace {

// The high-score file ends a little after its second date table.
inline constexpr std::size_t highScoreFileSize = highScoreDatesEnd + 8;

// One player's values before they are placed in the results file. Each number goes to its own
// offset, so the order of the fields does not affect the file, but the brace lists below depend on
// it. The scores count from 0, unlike HoleCard.
struct ResultsPlayer {
    const char* name;
    std::uint8_t gender;
    std::uint8_t tee;
    std::uint8_t skill;
    std::uint8_t eligible;
    std::array<std::uint8_t, holeCount> scores;
};

// Today's round: ALICE 38+37=75, BEN 36+35=71, CORA 46+45=91 (not offered).
const std::array<ResultsPlayer, 3> todaysPlayers = {{
    {"ALICE", 1, 2, 1, 1, {4, 5, 3, 5, 4, 3, 6, 4, 4, 4, 5, 3, 4, 4, 4, 3, 6, 4}},
    {"BEN", 0, 0, 1, 1, {4, 4, 3, 4, 4, 3, 5, 5, 4, 3, 4, 3, 5, 4, 4, 3, 5, 4}},
    {"CORA", 1, 1, 0, 0, {5, 6, 4, 5, 5, 4, 6, 6, 5, 5, 5, 4, 6, 5, 5, 4, 6, 5}},
}};

inline constexpr std::uint8_t todaysCondition = 1;  // normal
// Does not fit in one byte, so it is stored with putWord while its neighbours are single bytes.
inline constexpr std::uint16_t todaysWindDirection = 430;
inline constexpr std::uint8_t todaysWindSpeed = 14;
inline constexpr std::uint8_t todaysPin = 3;

// Dates of the high-score entries as "MM-DD-YY"; "06-17-47" is the marker date.
const std::array<const char*, entriesPerTable> firstTableDates = {
    "05-03-91", "06-17-47", "08-22-92", "06-17-47", "11-02-93", "03-30-94", "06-17-47"};
// The marker stands at entries 0 and 4 here and at 1, 3 and 6 in the first table, so the two
// tables differ in which entries carry it. Its text must stay in step with demoMarkerYear,
// demoMarkerMonth and demoMarkerDay in the header.
const std::array<const char*, entriesPerTable> secondTableDates = {
    "06-17-47", "07-04-93", "09-15-92", "10-10-94", "06-17-47", "02-28-95", "12-01-93"};

// The text in the field of width at offset, zero-padded.
void putText(FileBytes& bytes, std::size_t offset, std::string_view text, std::size_t width) {
    // The buffer must already reach offset + width: subspan does not check this, and nothing here
    // enlarges the vector.
    putFixedText(std::span(bytes).subspan(offset, width), text);
}

// Entries lie scoreDateSize apart but only scoreDateTextWidth bytes of each are written; whatever
// else belongs to an entry keeps the buffer's zeros.
void putDateTable(FileBytes& bytes, std::uint64_t offset,
                  const std::array<const char*, entriesPerTable>& dates) {
    for (std::size_t entry = 0; entry < dates.size(); ++entry) {
        putText(bytes, offset + entry * scoreDateSize, dates[entry], scoreDateTextWidth);
    }
}

// Returns no result, so layDemoCourse has no failure to handle here; it must have ruled out
// existing files before the first call.
void writeFile(const std::filesystem::path& path, const FileBytes& bytes) {
    ByteFile file;
    createNewByteFileOrStop(file, path.string());
    writeFileBytes(file, bytes);
    closeByteFile(file);
}

}  // namespace

FileBytes demoCourseFileBytes() {
    std::string text = "Bramble Links, a demo course made for Tarnwick.\r\n";
    return FileBytes(text.begin(), text.end());
}

FileBytes demoResultsFileBytes() {
    // The size follows from the number of players, and the zero fill supplies all bytes not set
    // below. The player count byte comes from the same array, so it agrees with the blocks that
    // follow.
    FileBytes bytes(firstPlayerBlockOffset + playerBlockSize * todaysPlayers.size(), 0);
    putText(bytes, resultsTitleOffset, demoCourseTitle, courseTitleWidth);
    bytes[resultsConditionOffset] = todaysCondition;
    putWord(bytes, resultsWindDirectionOffset, todaysWindDirection);
    bytes[resultsWindSpeedOffset] = todaysWindSpeed;
    bytes[resultsPinOffset] = todaysPin;
    bytes[resultsPlayerCountOffset] = static_cast<std::uint8_t>(todaysPlayers.size());
    HoleCard pars = demoCoursePars();
    for (int h = 1; h <= holeCount; ++h) {
        // Hole h of the card, counted from 1, goes to byte h - 1 of the field, so hole 1 lands
        // exactly at resultsParsOffset.
        bytes[resultsParsOffset + static_cast<std::size_t>(h - 1)] =
            static_cast<std::uint8_t>(pars.holes[h]);
    }
    for (std::size_t k = 0; k < todaysPlayers.size(); ++k) {
        const ResultsPlayer& player = todaysPlayers[k];
        std::size_t block = firstPlayerBlockOffset + playerBlockSize * k;
        putText(bytes, block, player.name, playerNameWidth);
        bytes[block + blockGenderOffset] = player.gender;
        bytes[block + blockTeeOffset] = player.tee;
        bytes[block + blockSkillOffset] = player.skill;
        bytes[block + blockEligibleOffset] = player.eligible;
        for (std::size_t h = 0; h < player.scores.size(); ++h) {
            bytes[block + blockScoresOffset + h] = player.scores[h];
        }
    }
    return bytes;
}

FileBytes demoHighScoreFileBytes() {
    FileBytes bytes(highScoreFileSize, 0);
    putDateTable(bytes, firstDateTableOffset, firstTableDates);
    putDateTable(bytes, secondDateTableOffset, secondTableDates);
    return bytes;
}

// The order is fixed: layDemoCourse writes course, results, high-score and records contents by
// index 0 to 3. A change here must be made there too.
std::vector<std::filesystem::path> demoCourseFiles(const std::filesystem::path& directory) {
    std::string course = (directory / demoCourseName).string();
    return {courseFileName(course), resultsFileName(course), highScoreFileName(course),
            recordsFileName(course)};
}

bool layDemoCourse(const std::filesystem::path& directory) {
    std::vector<std::filesystem::path> files = demoCourseFiles(directory);
    // All four names are checked before anything is created, so a refusal leaves the directory as
    // it was, even if only the last file exists.
    for (const std::filesystem::path& file : files) {
        std::error_code error;
        // symlink_status does not follow links, so a link whose target is gone still counts as an
        // existing file. In a directory that does not exist yet, the names are simply not found
        // and the loop passes.
        if (std::filesystem::exists(std::filesystem::symlink_status(file, error))) {
            return false;
        }
    }
    std::error_code error;
    // Also creates absent parent directories, and an existing directory is not an error.
    std::filesystem::create_directories(directory, error);
    if (error) {
        stopOnSystemError(error.value(), "creating", directory.string());
    }
    writeFile(files[0], demoCourseFileBytes());
    writeFile(files[1], demoResultsFileBytes());
    writeFile(files[2], demoHighScoreFileBytes());
    HoleCard pars = demoCoursePars();
    // The same pars go to the generator and to the file header, so the scores fit the course
    // recorded with them. The fixed seed gives the same 320 rounds on each run, a file of 40 + 37
    // * 320 = 11880 bytes.
    RoundGenerator generator = makeRoundGenerator(RoundMix::realistic, demoHistorySeed, pars);
    writeGeneratedRecordsFile(files[3].string(), demoCourseTitle, pars, generator,
                              demoHistoryRounds);
    return true;
}
