/*
 * Lists the documentation pages relative to the source directory: README.md first, then the .md
 * files directly in docs, sorted because directory iteration has no set order. Subdirectories are
 * not entered.
 */
#include "tests/docs/documentation_pages.h"

#include <algorithm>

std::filesystem::path sourceDirectory() {
    return TARNWICK_SOURCE_DIR;
}

std::vector<std::filesystem::path> documentationPages() {
    std::vector<std::filesystem::path> pages;
    for (const auto& entry : std::filesystem::directory_iterator(sourceDirectory() / "docs")) {
        if (entry.is_regular_file() && entry.path().extension() == ".md") {
            pages.push_back(std::filesystem::path("docs") / entry.path().filename());
        }
    }
    std::sort(pages.begin(), pages.end());
    pages.insert(pages.begin(), "README.md");
    return pages;
}
