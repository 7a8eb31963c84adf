// rewrite_transcripts [PAGE...]: writes what the programs print now into the transcripts
// of the documentation's pages (README.md and docs/*.md, or the pages named, relative to
// the source tree), each page replaced whole when it changes. scripts/transcripts runs it;
// the docs tests compare the pages with the same runs.
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/docs/documentation_pages.h"
#include "tests/docs/transcript_runs.h"
#include "tests/support/scratch_dir.h"

namespace {

// The page's new text, written beside it and renamed over it.
bool replacePage(const std::filesystem::path& path, const std::string& text) {
    const std::filesystem::path beside =
        path.parent_path() / ("." + path.filename().string() + ".new-" + std::to_string(getpid()));
    {
        std::ofstream file(beside, std::ios::binary | std::ios::trunc);
        file << text;
        if (!file.flush()) {
            std::filesystem::remove(beside);
            return false;
        }
    }
    std::error_code error;
    std::filesystem::rename(beside, path, error);
    if (error) {
        std::filesystem::remove(beside);
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::filesystem::path> pages;
    for (int k = 1; k < argc; ++k) {
        pages.emplace_back(argv[k]);
    }
    if (pages.empty()) {
        pages = documentationPages();
    }
    int status = 0;
    for (const std::filesystem::path& page : pages) {
        const std::filesystem::path path = sourceDirectory() / page;
        const std::string text = readWholeText(path);
        const PageRun run = runPageTranscripts(text);
        if (!run.problem.empty()) {
            std::fprintf(stderr, "rewrite_transcripts: %s: %s\n", page.c_str(),
                         run.problem.c_str());
            status = 1;
            continue;
        }
        for (const std::string& program : run.missingPrograms) {
            std::fprintf(stderr,
                         "rewrite_transcripts: %s: %s is not installed; its transcripts are "
                         "left as they are\n",
                         page.c_str(), program.c_str());
        }
        const std::string rewritten = pageWithOutputs(run.lines, run.transcripts, run.outputs);
        const std::size_t count = run.transcripts.size();
        const char* noun = count == 1 ? "transcript" : "transcripts";
        if (rewritten == text) {
            std::printf("%s: %zu %s, as the programs print them\n", page.c_str(), count, noun);
        } else if (replacePage(path, rewritten)) {
            std::printf("%s: %zu %s, rewritten\n", page.c_str(), count, noun);
        } else {
            std::fprintf(stderr, "rewrite_transcripts: %s could not be written\n", page.c_str());
            status = 1;
        }
    }
    return status;
}
