// The stored names of an archive nearest to a name typed on the command line that matches
// none of them, for the "did you mean" of its refusal: names are near when their keys are
// (common/word_distance.h), so that letter case and the rest of the name rule of
// common/player_names.h cost nothing.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "common/player_names.h"
#include "tarnwick/archive/course_archive.h"

// The most names one refusal suggests.
inline constexpr std::size_t mostClosestPlayers = 3;

// Reads every round of the open archive and returns the stored names that fit the typed
// key best, as UTF-8: at most mostClosestPlayers, each player once, in the spelling and the
// order of its first round; none when no name is near.
std::vector<std::string> closestStoredNames(CourseArchive& archive, const PlayerKey& typed);
