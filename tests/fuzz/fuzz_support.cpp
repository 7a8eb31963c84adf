#include "tests/fuzz/fuzz_support.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include "cardbook/driver/cardbook_state.h"
#include "platform/byte_file.h"
#include "platform/report_file.h"
#include "tests/support/test_platform.h"

namespace {

// Descriptors at and above this one may be left open by a stopped run: a stop throws
// past the close of a local file. The range is small because a run opens few files.
constexpr int watchedDescriptors = 64;
int firstWatchedDescriptor = -1;
std::vector<bool> openBeforeRun(watchedDescriptors, false);

bool descriptorOpen(int descriptor) {
    return fcntl(descriptor, F_GETFD) != -1;
}

}  // namespace

void enterFuzzDirectory() {
    static bool entered = false;
    if (entered) {
        return;
    }
    std::string pattern =
        (std::filesystem::temp_directory_path() / "tarnwick-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
        std::perror("tarnwick fuzz: cannot make a scratch directory");
        std::abort();
    }
    // The directory is left behind at exit on purpose: libFuzzer ends the process with
    // _exit on a finding, and the files of the last run help to read it.
    int probe = open("/dev/null", O_RDONLY | O_CLOEXEC);
    firstWatchedDescriptor = probe;
    close(probe);
    entered = true;
}

void writeInputFile(const std::string& name, std::span<const std::uint8_t> bytes) {
    std::ofstream out(name, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()),
              static_cast<std::streamsize>(bytes.size()));
    fuzzInvariant(out.good(), "the fuzz input could not be written to the scratch directory");
}

std::string readFileText(const std::string& name) {
    std::ifstream in(name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool fileExists(const std::string& name) {
    return access(name.c_str(), F_OK) == 0;
}

void removeFile(const std::string& name) {
    unlink(name.c_str());
}

void startRun() {
    enterFuzzDirectory();
    resetTestPlatform();
    resetCardbookState();
    cardbook.courseName = fuzzCourse;
    for (int k = 0; k < watchedDescriptors; ++k) {
        openBeforeRun[static_cast<std::size_t>(k)] = descriptorOpen(firstWatchedDescriptor + k);
    }
}

void releaseRunState() {
    // What the program stop does with the reports a stopped run left open.
    flushOpenReportFiles();
    for (int k = 0; k < watchedDescriptors; ++k) {
        int descriptor = firstWatchedDescriptor + k;
        if (!openBeforeRun[static_cast<std::size_t>(k)] && descriptorOpen(descriptor)) {
            close(descriptor);
        }
    }
    resetCardbookState();
}

void fuzzInvariant(bool holds, const char* what) {
    if (!holds) {
        std::fprintf(stderr, "tarnwick fuzz: broken invariant: %s\n", what);
        std::abort();
    }
}
