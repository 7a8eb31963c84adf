// The spellings a rename finds and the rounds it renames.
#include "tarnwick/archive/player_rename.h"

#include <algorithm>
#include <array>
#include <unordered_map>

namespace {

// The index of the spelling among the spellings, or -1.
int spellingIndex(const std::vector<NameSpelling>& spellings, std::string_view stored) {
    // Compares the stored bytes exactly, so spellings that differ only in letter case have
    // separate entries.
    for (std::size_t k = 0; k < spellings.size(); ++k) {
        if (spellings[k].stored == stored) {
            return static_cast<int>(k);
        }
    }
    return -1;
}

// Rounds are read this many at a time.
constexpr std::uint64_t runRounds = 4096;

// The fixed-size span does not check its length: at must be the start of a record that lies whole
// within run.
RecordedRound recordAt(const std::vector<std::uint8_t>& run, std::size_t at) {
    return RecordedRound{
        std::span<const std::uint8_t, roundRecordSize>(run.data() + at, roundRecordSize)};
}

}  // namespace

void addSpellingsToRename(std::vector<NameSpelling>& spellings, CourseArchive& archive,
                          const NameToRename& name, std::string_view newName,
                          std::uint64_t firstRound) {
    // Whether each stored name seen so far matches: an archive has few names and many
    // rounds, so each is compared by the rule once.
    std::unordered_map<std::string, bool> matches;
    std::vector<std::uint8_t> run;
    seekArchiveRound(archive, firstRound);
    // A firstRound past the last round reads nothing, and the counts passed in stay as they are.
    // So a caller that has counted 100 rounds can go on from 101 without counting any twice.
    for (std::uint64_t number = firstRound; number <= archive.roundCount;) {
        // The last run takes what is left: 10000 rounds are read as 4096, 4096 and 1808. The reads
        // follow one another, so one seek before the loop is enough.
        const std::uint64_t count = std::min(runRounds, archive.roundCount - number + 1);
        run.resize(static_cast<std::size_t>(count * roundRecordSize));
        readFileBytes(archive.file, run);
        number += count;
        for (std::size_t at = 0; at < run.size(); at += roundRecordSize) {
            const std::string_view stored = recordedName(recordAt(run, at));
            // Skipped before either test, because the old name's key may match the new spelling
            // too.
            if (stored == newName) {
                continue;
            }
            bool found = false;
            if (!name.byRule) {
                found = stored == name.stored;
            } else {
                auto [known, added] = matches.try_emplace(std::string(stored), false);
                if (added) {
                    known->second = storedNameKey(stored) == name.key;
                }
                found = known->second;
            }
            if (found) {
                int index = spellingIndex(spellings, stored);
                if (index < 0) {
                    // Starts at 0 because the increment below counts this round as well. Appending
                    // at the end keeps the order of first appearance.
                    spellings.push_back({std::string(stored), 0});
                    index = static_cast<int>(spellings.size() - 1);
                }
                ++spellings[static_cast<std::size_t>(index)].rounds;
            }
        }
    }
}

std::uint64_t roundsOfSpellings(const std::vector<NameSpelling>& spellings) {
    std::uint64_t rounds = 0;
    for (const NameSpelling& spelling : spellings) {
        rounds += spelling.rounds;
    }
    return rounds;
}

void renameRecord(std::span<std::uint8_t, roundRecordSize> record, std::string_view newName) {
    // The whole field is cleared first, or a shorter name would leave the tail of the old one: BOB
    // over JOHNSON must give BOB and five zero bytes.
    std::fill_n(record.begin(), playerNameWidth, std::uint8_t{0});
    std::copy_n(newName.begin(), std::min<std::size_t>(newName.size(), playerNameWidth),
                record.begin());
}

void writeRenamedArchive(CourseArchive& archive, const std::vector<NameSpelling>& spellings,
                         std::string_view newName, ArchiveRewrite& rewrite) {
    // Must come before the loop: it leaves the file at round 1, where the first read begins.
    copyArchiveHeader(archive, rewrite);
    std::vector<std::uint8_t> run;
    for (std::uint64_t number = 1; number <= archive.roundCount;) {
        const std::uint64_t count = std::min(runRounds, archive.roundCount - number + 1);
        run.resize(static_cast<std::size_t>(count * roundRecordSize));
        readFileBytes(archive.file, run);
        number += count;
        for (std::size_t at = 0; at < run.size(); at += roundRecordSize) {
            // Looks up the collected spellings and not the name rule, so a spelling missing from
            // the list is copied unchanged.
            if (spellingIndex(spellings, recordedName(recordAt(run, at))) >= 0) {
                renameRecord(
                    std::span<std::uint8_t, roundRecordSize>(run.data() + at, roundRecordSize),
                    newName);
            }
        }
        // Written after the names in the run are replaced in place, so renamed and untouched
        // records keep their order.
        writeArchiveRewrite(rewrite, run);
    }
}
