// tools/workflow-example.sh, the session around a game: datemark, the game, the yesno
// question, and CARDBOOK on yes; an active time sync is paused for the session and
// switched on again at its end. The real yesno answers in a terminal; datemark, CARDBOOK,
// the game and timedatectl are stand-ins that only note their call, so the machine's
// clock and time sync are never touched.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;

const std::string workflowScript = std::string(TARNWICK_SOURCE_DIR) + "/tools/workflow-example.sh";

void writeStandIn(const std::filesystem::path& path, const std::string& body) {
    writeWholeFile(path, "#!/bin/sh\necho \"$(basename \"$0\") $*\" >> \"$CALLS\"\n" + body);
    ::chmod(path.c_str(), 0755);
}

Lines callsIn(const std::filesystem::path& log) {
    Lines calls;
    if (!std::filesystem::exists(log)) {
        return calls;
    }
    std::string text = readWholeText(log);
    for (std::size_t start = 0, end; (end = text.find('\n', start)) != std::string::npos;
         start = end + 1) {
        calls.push_back(text.substr(start, end - start));
    }
    return calls;
}

struct Session {
    ScratchDir dir;
    std::filesystem::path bin = dir.path / "bin";
    std::filesystem::path calls = dir.path / "calls.log";

    // datemarkExit: what the stand-in datemark ends with; timeSync: what timedatectl
    // reports as the NTP property.
    Session(int datemarkExit, const std::string& timeSync) {
        std::filesystem::create_directory(bin);
        writeStandIn(bin / "datemark",
                     "echo saved > DATE.TMP\nexit " + std::to_string(datemarkExit) + "\n");
        writeStandIn(bin / "CARDBOOK", "exit 0\n");
        writeStandIn(bin / "play-golf", "exit 0\n");
        writeStandIn(bin / "timedatectl",
                     "if [ \"$1\" = show ]; then echo " + timeSync + "; fi\nexit 0\n");
        std::filesystem::create_symlink(programPath("yesno"), bin / "yesno");
    }

    PtyRun run(const std::vector<std::pair<std::string, std::string>>& answers) {
        const char* path = std::getenv("PATH");
        return runInPty(
            "/bin/bash", {workflowScript, "MEADOW", (bin / "play-golf").string(), "18"},
            dir.path.string(), answers,
            {"TARNWICK_BIN=" + bin.string(), "CALLS=" + calls.string(),
             "PATH=" + bin.string() + ":" + (path != nullptr ? path : "/usr/bin:/bin")});
    }
};

const std::string question = "Update statistics now (y/n)?";

TEST(WorkflowExample, YesRunsCardbookAfterTheGameWithTheTimeSyncPaused) {
    Session session(0, "yes");
    PtyRun run = session.run({{question, "y"}});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_NE(std::find(run.lines.begin(), run.lines.end(), question + " y"), run.lines.end());
    EXPECT_EQ(callsIn(session.calls),
              (Lines{"timedatectl show --property=NTP --value", "timedatectl set-ntp false",
                     "datemark ", "play-golf 18", "CARDBOOK MEADOW", "timedatectl set-ntp true"}));
}

TEST(WorkflowExample, NoLeavesTheStatisticsAndTheSavedDateAlone) {
    Session session(0, "no");
    PtyRun run = session.run({{question, "n"}});
    EXPECT_EQ(run.exitStatus, 0) << run.standardError;
    EXPECT_EQ(callsIn(session.calls),
              (Lines{"timedatectl show --property=NTP --value", "datemark ", "play-golf 18"}));
    EXPECT_NE(run.standardError.find("statistics not updated"), std::string::npos);
    EXPECT_TRUE(std::filesystem::exists(session.dir.path / "DATE.TMP"));
}

TEST(WorkflowExample, AFailedDatemarkStopsBeforeTheGameAndDropsTheSavedDate) {
    Session session(13, "yes");
    PtyRun run = session.run({});
    EXPECT_EQ(run.exitStatus, 1);
    EXPECT_NE(run.standardError.find("exit code 13"), std::string::npos) << run.standardError;
    EXPECT_EQ(callsIn(session.calls),
              (Lines{"timedatectl show --property=NTP --value", "timedatectl set-ntp false",
                     "datemark ", "timedatectl set-ntp true"}));
    EXPECT_FALSE(std::filesystem::exists(session.dir.path / "DATE.TMP"));
}

}  // namespace
