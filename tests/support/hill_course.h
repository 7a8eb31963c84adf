// HILL, the small course that most end-to-end tests run on: Hill Downs, with the pars of a
// course of 72, three stored rounds that differ in every field the reports, the table and
// the export show, and JOE's round of today's results.
#pragma once

#include <filesystem>
#include <vector>

#include "tests/support/game_files.h"
#include "tests/support/scratch_dir.h"

// JOE level par, ANN 18 over, BOB 18 under.
inline std::vector<StoredRound> hillRounds() {
    StoredRound joe;
    StoredRound ann{"ANN", 3, 1, 1992, 2, 0, 1, 2, 620, 25, 12, allHoles(5)};
    StoredRound bob{"BOB", 12, 31, 1999, 0, 1, 0, 0, 300, 11, 3, allHoles(3)};
    return {joe, ann, bob};
}

inline Bytes hillArchive(const std::vector<StoredRound>& rounds = hillRounds()) {
    return recordsFileBytes("Hill Downs", standardPars(), rounds);
}

// The results of today's game: JOE's round of par, which the game offers.
inline Bytes joeResults() {
    return resultsFileBytes(ResultsFileContent{.players = {ResultsPlayer{}}});
}

// The course in the directory: an empty course file HILL.H18, HILL.REC of hillArchive()
// and, when asked, HILL.RES of joeResults(). Returns the archive's bytes.
inline Bytes layHillCourse(const std::filesystem::path& directory, bool withResults = false) {
    std::filesystem::create_directories(directory);
    writeWholeFile(directory / "HILL.H18", Bytes{});
    Bytes archive = hillArchive();
    writeWholeFile(directory / "HILL.REC", archive);
    if (withResults) {
        writeWholeFile(directory / "HILL.RES", joeResults());
    }
    return archive;
}
