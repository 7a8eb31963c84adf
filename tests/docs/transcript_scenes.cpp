/*
 * Reads the words of a scene into flags and builds the directory tree that they describe. layScene
 * works in a fixed order: the clock's file and the program links, then the course, then the
 * import, which needs both the clock and the course. After that it reads the archive once, applies
 * the scene's changes to the bytes in memory and writes them back whole. sceneDirectory and
 * sceneEnvironment derive their paths from the same root and constants, so they fit a scene only
 * when given the root it was laid in.
 */
#include "tests/docs/transcript_scenes.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string_view>

#include "common/course_files.h"
#include "golf/files/records_file.h"
#include "tests/support/command_run.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"
#include "tests/support/simulated_clock.h"
#include "tools/demo_course.h"

namespace {

const std::filesystem::path courseDirectory = "demo-run";
const std::filesystem::path programDirectory = "build/bin";
const std::filesystem::path clockFile = ".simulated-clock";

// The rounds of a laptop's archive that the scene's archive lacks, by number.
constexpr std::uint64_t laptopOnlyRounds[] = {301, 61};
// The bytes of its last record that the cut leaves, as a crash in an append may.
constexpr std::uint64_t bytesLeftOfTheCutRecord = 17;
// As long as the name it replaces, so it can be written over it in place and no other byte of the
// record moves.
constexpr std::string_view typoName = "ALCIE";
constexpr std::string_view typoOf = "ALICE";
constexpr std::size_t typoRounds = 2;

// The words of what a scene changes, after the state of the archive.
struct SceneChange {
    std::string_view words;
    // The member of Scene to set, which lets readScene handle all the changes with one lookup.
    bool Scene::*flag;
};
constexpr SceneChange sceneChanges[] = {
    {"the last record cut short", &Scene::lastRecordCut},
    {"two rounds stored as ALCIE", &Scene::nameTypo},
    {"a laptop's archive", &Scene::laptopArchive},
    {"run from the repository", &Scene::fromRepository},
};
constexpr std::string_view needsWords = "needs ";

std::string failure(const std::string& what, const CommandRun& run) {
    return what + " ended with " + std::to_string(run.exitStatus) + ": " + run.standardError +
           run.standardOutput;
}

std::uint64_t recordOffset(std::uint64_t number) {
    // Rounds are numbered from 1: round 1 begins right after the header, and round 61 lies 60
    // records further on.
    return recordsHeaderSize + roundRecordSize * (number - 1);
}

// CARDBOOK's run after the demo's game: both rounds the game offers added, all players in
// the reports, on the simulated clock's day.
void importTodaysRounds(const std::filesystem::path& root) {
    const std::filesystem::path course = root / courseDirectory;
    PtyRun run = runInPty(simulatedClockProgramPath("CARDBOOK"), {demoCourseName}, course.string(),
                          {{"Add ALICE's round", "y"},
                           {"Add BEN's round", "y"},
                           {"Include rounds for all players", "y"}},
                          sceneEnvironment(root));
    // The exit status alone is not enough: a run that ends with 0 but never reports the update
    // also counts as failed, so no scene is made from an archive without the import.
    if (run.exitStatus != 0 ||
        std::find(run.lines.begin(), run.lines.end(), "Records file updated.") == run.lines.end()) {
        throw std::runtime_error("the demo's import ended with " + std::to_string(run.exitStatus) +
                                 ": " + run.standardError + run.output);
    }
}

// Two of ALICE's rounds before the import, the last two, stored as ALCIE.
void storeTypo(Bytes& records) {
    std::size_t renamed = 0;
    // Walks down from the last round of the demo's history, so the rounds that the import adds
    // after it are not considered. The count is unsigned and stops at 1, so it never wraps below
    // zero.
    for (std::uint64_t number = demoHistoryRounds; number >= 1 && renamed < typoRounds; --number) {
        const std::uint64_t offset = recordOffset(number);
        const std::string name(records.begin() + static_cast<std::ptrdiff_t>(offset),
                               records.begin() + static_cast<std::ptrdiff_t>(offset) +
                                   static_cast<std::ptrdiff_t>(typoOf.size() + 1));
        // The comparison takes in the zero byte after the name, six bytes in all, so a longer name
        // that begins with ALICE does not match.
        if (name == std::string(typoOf) + '\0') {
            std::copy(typoName.begin(), typoName.end(),
                      records.begin() + static_cast<std::ptrdiff_t>(offset));
            ++renamed;
        }
    }
}

void makeLink(const std::filesystem::path& link, const std::string& target) {
    std::filesystem::create_symlink(target, link);
}

}  // namespace

bool readScene(const std::string& words, Scene& scene, std::string& problem) {
    // Clears what an earlier call may have left, since the code below only sets flags and appends
    // needs.
    scene = Scene{};
    std::vector<std::string> parts;
    // Runs while start is at most the size, so that empty words still give one part and parts[0]
    // exists. For the same reason a ";" at the end gives an empty part, which is then refused as
    // unknown.
    for (std::size_t start = 0; start <= words.size();) {
        std::size_t end = words.find(';', start);
        if (end == std::string::npos) {
            end = words.size();
        }
        std::string part = words.substr(start, end - start);
        part.erase(0, part.find_first_not_of(' '));
        // For a part of blanks only, the line above has emptied it; npos + 1 is then 0, and the
        // erase does nothing.
        part.erase(part.find_last_not_of(' ') + 1);
        parts.push_back(part);
        start = end + 1;
    }
    if (parts[0] == "after the import") {
        scene.afterImport = true;
    } else if (parts[0] != "before the import") {
        problem = "a scene begins with \"before the import\" or \"after the import\", not \"" +
                  parts[0] + "\"";
        return false;
    }
    for (std::size_t k = 1; k < parts.size(); ++k) {
        const std::string& part = parts[k];
        const auto change = std::find_if(std::begin(sceneChanges), std::end(sceneChanges),
                                         [&](const SceneChange& c) { return part == c.words; });
        // The words must match a row exactly, but the changes may come in any order. "needs
        // sqlite3" matches no row and adds sqlite3 to the needs.
        if (change != std::end(sceneChanges)) {
            scene.*(change->flag) = true;
        } else if (part.starts_with(needsWords)) {
            scene.needs.push_back(part.substr(needsWords.size()));
        } else {
            problem = "no scene has \"" + part + "\"";
            return false;
        }
    }
    return true;
}

std::filesystem::path sceneDirectory(const std::filesystem::path& root, const Scene& scene) {
    return scene.fromRepository ? root : root / courseDirectory;
}

std::vector<std::string> sceneEnvironment(const std::filesystem::path& root) {
    // The scene's own programs come before the system's, so a command finds them first. TZ=UTC
    // agrees with the file times that transcript_runs.cpp sets, which are counted in UTC.
    return {"PATH=" + (root / programDirectory).string() + ":/usr/local/bin:/usr/bin:/bin",
            simulatedClockEnvironment((root / clockFile).string()),
            "TZ=UTC",
            "LC_ALL=C.UTF-8",
            "COLUMNS=80",
            "HOME=" + root.string()};
}

void layScene(const std::filesystem::path& root, const Scene& scene) {
    SimulatedClock clock;
    clock.year = transcriptImportYear;
    clock.month = transcriptImportMonth;
    clock.day = transcriptImportDay;
    clock.hour = transcriptClockHour;
    writeSimulatedClock(root / clockFile, clock);

    std::filesystem::create_directories(root / programDirectory);
    for (const char* program : {"tarnwick", "yesno"}) {
        makeLink(root / programDirectory / program, programPath(program));
    }
    for (const char* program : {"CARDBOOK", "datemark"}) {
        makeLink(root / programDirectory / program, simulatedClockProgramPath(program));
    }

    const std::filesystem::path course = root / courseDirectory;
    const std::string makeDemoCourse = std::string(TARNWICK_TOOLS_DIR) + "/make_demo_course";
    CommandRun laid = runCommand(makeDemoCourse, {course.string()}, root.string());
    if (laid.exitStatus != 0) {
        throw std::runtime_error(failure("make_demo_course", laid));
    }
    if (scene.afterImport) {
        importTodaysRounds(root);
    }

    const std::filesystem::path archive = course / recordsFileName(demoCourseName);
    // Read only after the import: the write at the end replaces the whole file, so bytes read
    // earlier would undo the rounds just added.
    Bytes records = readWholeFile(archive);
    // Done before the laptop's copy is made, so that both archives hold the same misspelt names.
    if (scene.nameTypo) {
        storeTypo(records);
    }
    if (scene.laptopArchive) {
        std::filesystem::create_directory(course / "laptop");
        // Written before the rounds are taken out below, so the laptop's copy keeps them and only
        // the course's archive lacks them.
        writeWholeFile(course / "laptop" / recordsFileName(demoCourseName), records);
        // The higher number must go first. With 61 removed first, each later record would move up
        // one place, and the offset of 301 would then hit the round that was 302.
        for (std::uint64_t number : laptopOnlyRounds) {
            const auto offset = static_cast<std::ptrdiff_t>(recordOffset(number));
            records.erase(records.begin() + offset,
                          records.begin() + offset + static_cast<std::ptrdiff_t>(roundRecordSize));
        }
    }
    if (scene.lastRecordCut) {
        // Takes off all but 17 bytes of the last record. The laptop's copy is already written and
        // stays whole.
        records.resize(records.size() - (roundRecordSize - bytesLeftOfTheCutRecord));
    }
    writeWholeFile(archive, records);
}

std::vector<std::string> missingPrograms(const Scene& scene) {
    std::vector<std::string> missing;
    for (const std::string& program : scene.needs) {
        // The name is passed as an argument, which sh -c gives the script as $0, so it needs no
        // quoting of its own. "command -v" fails when it finds no such program.
        CommandRun found = runCommand("/bin/sh", {"-c", "command -v \"$0\"", program}, "/");
        if (found.exitStatus != 0) {
            missing.push_back(program);
        }
    }
    return missing;
}
