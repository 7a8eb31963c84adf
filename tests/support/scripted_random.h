// The random part of the names of ours (platform/temporary_names.h), chosen by the test:
// while a ScriptedRandom lives, each getrandom of the test process gives the next of its
// values, and the system's bits once they are used up, so that a test knows the names a
// run will try and can plant entries there. The test program's own getrandom stands in for
// the system's (the link-time seam of the test build).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct ScriptedRandom {
    explicit ScriptedRandom(std::vector<std::uint64_t> values);
    ~ScriptedRandom();
    ScriptedRandom(const ScriptedRandom&) = delete;
    ScriptedRandom& operator=(const ScriptedRandom&) = delete;

    int draws = 0;  // the values drawn while it lives
};

// The name of ours that this process gives name (in the current directory) with the tag
// (".new-", ".aside-") when its random bits are value.
std::string nameOfOursFor(std::string_view name, std::string_view tag, std::uint64_t value);
