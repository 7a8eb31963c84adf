// The pages of the documentation whose transcripts and links are checked: README.md and
// every Markdown page in docs/, by their paths in the source tree.
#pragma once

#include <filesystem>
#include <vector>

// The source tree that the pages are read from and written into.
std::filesystem::path sourceDirectory();

// README.md, then the pages of docs/ in the order of their names, relative to the source
// tree.
std::vector<std::filesystem::path> documentationPages();
