// The edit distance between two words, with the swap of neighbours as one step.
#include "common/word_distance.h"

#include <algorithm>
#include <vector>

namespace {

std::size_t editDistance(std::u32string_view a, std::u32string_view b) {
    std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
    for (std::size_t i = 0; i <= a.size(); ++i) {
        d[i][0] = i;
    }
    for (std::size_t j = 0; j <= b.size(); ++j) {
        d[0][j] = j;
    }
    for (std::size_t i = 1; i <= a.size(); ++i) {
        for (std::size_t j = 1; j <= b.size(); ++j) {
            const std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
            d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
            if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
                d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
            }
        }
    }
    return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::size_t> wordFit(std::u32string_view typed, std::u32string_view name) {
    if (typed.empty()) {
        return std::nullopt;
    }
    // Names and words of a few characters: no more than a word and two more are compared.
    if (name.size() <= typed.size() + 2) {
        const std::size_t distance = editDistance(typed, name);
        if (distance < beginningFit && distance < typed.size()) {
            return distance;
        }
    }
    if (typed.size() >= 2 && name.starts_with(typed)) {
        return beginningFit;
    }
    return std::nullopt;
}
