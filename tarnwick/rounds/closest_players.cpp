// A walk over the stored names for those nearest to a typed one.
#include "tarnwick/rounds/closest_players.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "common/cp437_text.h"
#include "common/word_distance.h"

namespace {

// The most stored names whose fit the walk remembers; a damaged archive full of names
// empties the memory now and then, so that it stays small.
constexpr std::size_t namesRemembered = 1024;

}  // namespace

std::vector<std::string> closestStoredNames(CourseArchive& archive, const PlayerKey& typed) {
    const std::u32string word = keyCharacters(typed);
    std::vector<PlayerKey> keys;
    std::vector<std::string> names;
    std::size_t bestFit = beginningFit + 1;
    std::unordered_set<std::string> seen;
    seekArchiveRound(archive, 1);
    RoundRecord round;
    for (std::uint64_t number = 1; number <= archive.roundCount; ++number) {
        readRound(archive.file, round);
        if (seen.size() == namesRemembered) {
            seen.clear();
        }
        if (!seen.insert(round.tag.name).second) {
            continue;
        }
        const PlayerKey key = storedNameKey(round.tag.name);
        const std::optional<std::size_t> fit = wordFit(word, keyCharacters(key));
        if (!fit || *fit > bestFit) {
            continue;
        }
        if (*fit < bestFit) {
            bestFit = *fit;
            keys.clear();
            names.clear();
        }
        if (keys.size() < mostClosestPlayers &&
            std::find(keys.begin(), keys.end(), key) == keys.end()) {
            keys.push_back(key);
            names.push_back(cp437AsUtf8(round.tag.name));
        }
    }
    return names;
}
