// The scenes that the documentation's transcripts are made in: the demo course Bramble
// Links as make_demo_course lays it (the archive before the demo's import), or after the
// demo's import, in which CARDBOOK added ALICE's and BEN's rounds of the results file and
// wrote its reports. The import runs the build of CARDBOOK whose clock is simulated
// (build/test-bin), so its rounds carry a fixed day, transcriptImportDay, and never the
// machine's. A scene's words, after "transcript:" in the page:
//
//   before the import | after the import          the state of the archive
//   ; the last record cut short                  a crash cut the archive's last record
//   ; two rounds stored as ALCIE                 a typo at the game's name prompt
//   ; a laptop's archive                         laptop/BRAMBLE.REC holds rounds 61 and
//                                                301, which the archive lacks
//   ; run from the repository                    the commands run where demo-run/ and
//                                                build/bin/ are, as after scripts/demo
//   ; needs PROGRAM                              a program outside the suite (sqlite3)
//
// The commands run in demo-run/ (or beside it), with the suite's programs first on PATH:
// tarnwick and yesno of the build, CARDBOOK and datemark of the build whose clock is
// simulated, which reads the fixed day too.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct Scene {
    bool afterImport = false;
    bool lastRecordCut = false;
    bool nameTypo = false;
    bool laptopArchive = false;
    bool fromRepository = false;
    std::vector<std::string> needs;
};

// The day and time the simulated clock shows: 3 January 2027, 20:00.
inline constexpr int transcriptImportYear = 2027;
inline constexpr int transcriptImportMonth = 1;
inline constexpr int transcriptImportDay = 3;
inline constexpr int transcriptClockHour = 20;

// The scene the words name; false, with what is wrong, for words it does not know.
bool readScene(const std::string& words, Scene& scene, std::string& problem);

// Lays the scene in root, an empty directory: demo-run/ with the course, build/bin/ with
// the programs, and the simulated clock's file. Stops with an exception when a program
// fails.
void layScene(const std::filesystem::path& root, const Scene& scene);

// Where a scene's commands run, and the environment entries they get.
std::filesystem::path sceneDirectory(const std::filesystem::path& root, const Scene& scene);
std::vector<std::string> sceneEnvironment(const std::filesystem::path& root);

// The programs of the scene's needs that PATH does not find.
std::vector<std::string> missingPrograms(const Scene& scene);
