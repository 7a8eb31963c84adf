// The faults of a records file, as sentences.
#include "tarnwick/archive/archive_faults.h"

#include "common/number_text.h"
#include "tarnwick/archive/round_words.h"

namespace {

// Checks the values in a records file against their ranges and words each fault as a sentence.
// parFaults and appendRoundFaults only collect sentences, without file name or round number.
// writeArchiveFaults drives them over the pars, then the rounds in file order, then the file's
// length, puts the place in front of each sentence and counts it. archiveSummary words the closing
// line from a fault count that its caller passes in.
constexpr int lowestPar = 3;
constexpr int highestPar = 5;
constexpr std::uint16_t firstYear = 1980;

std::string text(std::uint64_t value) {
    return std::to_string(value);
}

void writeFault(LinesTo to, const std::string& fileName, const std::string& where,
                const std::string& fault) {
    writeLines(to, fileName + ": " + where + fault + "\n");
}

}  // namespace

std::vector<std::string> parFaults(const HoleCard& pars) {
    std::vector<std::string> faults;
    for (int h = 1; h <= holeCount; ++h) {
        if (pars.holes[h] < lowestPar || pars.holes[h] > highestPar) {
            faults.push_back("par of hole " + text(static_cast<std::uint64_t>(h)) + " is " +
                             text(static_cast<std::uint64_t>(pars.holes[h])) + ", outside 3 to 5");
        }
    }
    return faults;
}

// Appends without clearing, so the caller empties the list between rounds. The checks are
// independent, and one round can yield several sentences.
void appendRoundFaults(std::vector<std::string>& faults, const RoundRecord& round) {
    const RoundTag& tag = round.tag;
    if (tag.month < 1 || tag.month > 12) {
        faults.push_back("month " + text(tag.month) + " is outside 1 to 12");
    }
    // The day is tested apart from the month, so day 31 in month 2 gives no sentence.
    if (tag.day < 1 || tag.day > 31) {
        faults.push_back("day " + text(tag.day) + " is outside 1 to 31");
    }
    if (tag.year < firstYear) {
        faults.push_back("year " + text(tag.year) + " is before 1980");
    }
    // An empty name from the lookup is the sign of a code outside the list, here and for gender
    // and condition.
    if (teeName(tag.tee).empty()) {
        faults.push_back("tee code " + text(tag.tee) + " is outside 0 Pro, 1 Mens, 2 Womens");
    }
    if (genderWord(tag.gender).empty()) {
        faults.push_back("gender code " + text(tag.gender) + " is outside 0 male, 1 female");
    }
    if (conditionName(tag.condition).empty()) {
        faults.push_back("condition code " + text(static_cast<std::uint8_t>(tag.condition)) +
                         " is outside 0 dry, 1 normal, 2 wet");
    }
    for (int h = 1; h <= holeCount; ++h) {
        if (round.card.holes[h] == 0) {
            faults.push_back("hole " + text(static_cast<std::uint64_t>(h)) + " has 0 strokes");
        }
    }
}

std::string archiveSummary(const CourseArchive& archive, std::uint64_t faults) {
    return archive.file.name + ": " + countedNoun(archive.roundCount, "round") + ", " +
           (faults == 0 ? std::string("no faults") : countedNoun(faults, "fault"));
}

ArchiveFaults writeArchiveFaults(CourseArchive& archive, LinesTo to) {
    const std::string& name = archive.file.name;
    ArchiveFaults found;
    // A reference into found, so each increment reaches the returned result.
    std::uint64_t& count = found.count;
    // With an incomplete header neither pars nor rounds are examined; only the length is still
    // reported below.
    if (archive.headerComplete) {
        for (const std::string& fault : parFaults(archive.pars)) {
            writeFault(to, name, "", fault);
            ++count;
        }
        std::vector<std::string> faults;
        RoundRecord round;
        // One seek is enough, as the loop then reads the records one after another.
        seekArchiveRound(archive, 1);
        for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
            readRound(archive.file, round);
            faults.clear();
            appendRoundFaults(faults, round);
            for (const std::string& fault : faults) {
                writeFault(to, name, "round " + std::to_string(number) + ": ", fault);
                ++count;
            }
            // The increment runs only for a round with faults, and also once the list is full: at
            // the 101st such round 100 < 100 fails, so faultyRounds becomes 101 while the list
            // stays at 100 numbers.
            if (!faults.empty() && found.faultyRounds++ < mostFaultyRoundsKept) {
                found.faultyRoundNumbers.push_back(number);
            }
        }
    }
    std::string incomplete = incompleteRecordsFileText(archive.size);
    if (!incomplete.empty()) {
        writeFault(to, name, "", incomplete);
        ++count;
    }
    return found;
}
