// tarnwick list COURSE [--player NAME] [--last N]: the table of the stored rounds on
// standard output, or of one player's (names compared without regard to letter case), or
// the last N of them.
#pragma once

#include <cstdint>
#include <string>

namespace CLI {
class App;
}

struct ListOptions {
    std::string course;
    std::string player;  // empty: every player
    std::string last;    // empty: every round; else a whole number
};

CLI::App* addListCommand(CLI::App& app, ListOptions& options);
int runListCommand(const ListOptions& options);
