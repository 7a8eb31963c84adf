// The Debian package that `cpack -G DEB` makes of this build: it carries the project's
// version, its license as the copyright file, every version of CHANGELOG.md in its
// changelog and the manual pages compressed, and lintian reports no error and no warning
// on it. That last check is skipped, saying why, without lintian or dpkg-shlibdeps (which
// computes the package's dependencies); scripts/test installs both when run as root.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/pty_session.h"
#include "tests/support/scratch_dir.h"

namespace {

using Lines = std::vector<std::string>;

const std::filesystem::path lintianProgram = "/usr/bin/lintian";
const std::filesystem::path shlibdepsProgram = "/usr/bin/dpkg-shlibdeps";

// The build directory is the parent of the programs' bin/.
std::filesystem::path buildDirectory() {
    return std::filesystem::path(programPath("CARDBOOK")).parent_path().parent_path();
}

// Makes the package in directory; returns its path, or empty with cpack's log in failure.
std::filesystem::path makePackage(const std::filesystem::path& directory, std::string& failure) {
    const std::filesystem::path log = directory / "cpack.log";
    const std::string command = "cpack -G DEB --config '" +
                                (buildDirectory() / "CPackConfig.cmake").string() + "' -B '" +
                                (directory / "out").string() + "' > '" + log.string() + "' 2>&1";
    if (std::system(command.c_str()) != 0) {
        failure = readWholeText(log);
        return {};
    }
    for (const auto& entry : std::filesystem::directory_iterator(directory / "out")) {
        if (entry.path().extension() == ".deb") {
            return entry.path();
        }
    }
    failure = "cpack made no .deb";
    return {};
}

// What lintian reports as an error or a warning.
Lines lintianFindings(const std::filesystem::path& package, const std::filesystem::path& directory,
                      std::string& said) {
    CommandRun lint = runCommand(lintianProgram, {package.string()}, directory.string());
    said = lint.standardOutput + lint.standardError;
    Lines findings;
    for (const std::string& line : textLines(said)) {
        if (line.starts_with("E: ") || line.starts_with("W: ")) {
            findings.push_back(line);
        }
    }
    if (lint.exitStatus != 0 && findings.empty()) {
        findings.push_back("lintian ended with " + std::to_string(lint.exitStatus));
    }
    return findings;
}

// One package for all the checks, since cpack makes it from the whole build.
TEST(DebianPackage, CarriesTheVersionLicenseChangelogAndPagesAndLintianFindsNoFault) {
    ScratchDir dir;
    std::string failure;
    const std::filesystem::path package = makePackage(dir.path, failure);
    ASSERT_FALSE(package.empty()) << failure;
    auto run = [&](const std::string& program, const std::vector<std::string>& arguments) {
        return runCommand(program, arguments, dir.path.string());
    };
    EXPECT_EQ(package.filename().string().rfind("tarnwick_" TARNWICK_VERSION "_", 0), 0u)
        << package;
    EXPECT_EQ(run("/usr/bin/dpkg-deb", {"--field", package.string(), "Version"}).standardOutput,
              TARNWICK_VERSION "\n");
    const std::filesystem::path root = dir.path / "root";
    ASSERT_EQ(run("/usr/bin/dpkg-deb", {"--extract", package.string(), root.string()}).exitStatus,
              0);
    const std::filesystem::path docs = root / "usr/share/doc/tarnwick";

    // The copyright holds the license's text, each line indented by one blank and an empty
    // one written as " .".
    const std::string copyright = readWholeText(docs / "copyright");
    const Lines license = textLines(readWholeText(std::string(TARNWICK_SOURCE_DIR) + "/LICENSE"));
    const std::string copyrightLine = "Copyright (c) ";
    bool afterCopyrightLine = false;
    for (const std::string& line : license) {
        if (line.starts_with(copyrightLine)) {
            EXPECT_NE(copyright.find("\nCopyright: " + line.substr(copyrightLine.size()) +
                                     "\nLicense: Expat\n"),
                      std::string::npos)
                << copyright;
            afterCopyrightLine = true;
        } else if (afterCopyrightLine) {
            EXPECT_NE(copyright.find("\n" + (line.empty() ? " ." : " " + line) + "\n"),
                      std::string::npos)
                << line;
        }
    }
    EXPECT_TRUE(afterCopyrightLine);

    // The changelog, which dpkg reads, has an entry for each version of CHANGELOG.md, in
    // its order, the newest the project's.
    const std::filesystem::path changelog = dir.path / "changelog";
    CommandRun unpacked = run("/bin/gzip", {"-dc", (docs / "changelog.gz").string()});
    ASSERT_EQ(unpacked.exitStatus, 0) << unpacked.standardError;
    writeWholeFile(changelog, unpacked.standardOutput);
    Lines versions;
    const std::regex heading(R"(## \[([0-9.]+)\] - .*)");
    for (const std::string& line :
         textLines(readWholeText(std::string(TARNWICK_SOURCE_DIR) + "/CHANGELOG.md"))) {
        std::smatch match;
        if (std::regex_match(line, match, heading)) {
            versions.push_back(match[1]);
        }
    }
    ASSERT_FALSE(versions.empty());
    EXPECT_EQ(versions.front(), TARNWICK_VERSION);
    if (std::filesystem::exists("/usr/bin/dpkg-parsechangelog")) {
        CommandRun parsed = run("/usr/bin/dpkg-parsechangelog",
                                {"-l", changelog.string(), "--all", "--format", "rfc822"});
        EXPECT_EQ(parsed.exitStatus, 0) << parsed.standardError;
        EXPECT_EQ(parsed.standardError, "");
        Lines parsedVersions;
        for (const std::string& line : textLines(parsed.standardOutput)) {
            if (line.starts_with("Version: ")) {
                parsedVersions.push_back(line.substr(9));
            }
        }
        EXPECT_EQ(parsedVersions, versions);
    }

    for (const char* page : {"CARDBOOK", "datemark", "yesno", "tarnwick"}) {
        SCOPED_TRACE(page);
        CommandRun text =
            run("/bin/gzip",
                {"-dc", (root / "usr/share/man/man1" / (std::string(page) + ".1.gz")).string()});
        EXPECT_EQ(text.exitStatus, 0) << text.standardError;
        EXPECT_NE(text.standardOutput.find("\"Tarnwick " TARNWICK_VERSION "\""), std::string::npos);
    }

    if (!std::filesystem::exists(lintianProgram)) {
        GTEST_SKIP() << "lintian is not installed (Debian package lintian); run scripts/test as "
                        "root to install it";
    }
    if (!std::filesystem::exists(shlibdepsProgram)) {
        GTEST_SKIP() << "dpkg-shlibdeps is not installed (Debian package dpkg-dev), so the "
                        "package names no dependency; run scripts/test as root to install it";
    }
    std::string said;
    EXPECT_EQ(lintianFindings(package, dir.path, said), Lines{}) << said;
}

}  // namespace
