// Round numbers and ranges of the command line.
#include "tarnwick/rounds/round_selection.h"

#include <algorithm>
#include <charconv>
#include <utility>

namespace {

// Sorts the ranges and adds them to the selection, each number once.
void mergeRanges(std::vector<RoundRange> ranges, RoundSelection& selection) {
    // The ranges already selected join the new ones, so that one pass leaves them all sorted,
    // apart and without overlap, which roundSelected and the functions after it rely on.
    ranges.insert(ranges.end(), selection.ranges.begin(), selection.ranges.end());
    std::sort(ranges.begin(), ranges.end(),
              [](const RoundRange& a, const RoundRange& b) { return a.first < b.first; });
    selection.ranges.clear();
    for (const RoundRange& range : ranges) {
        // The + 1 joins ranges that merely touch: 3-5 and 6-8 become 3-8, while 3-5 and 7-8 stay
        // two.
        if (!selection.ranges.empty() && range.first <= selection.ranges.back().last + 1) {
            // A range that starts later may end earlier: after 1-10, the range 2-3 must not
            // shorten it.
            selection.ranges.back().last = std::max(selection.ranges.back().last, range.last);
        } else {
            selection.ranges.push_back(range);
        }
    }
}

}  // namespace

bool parseWholeNumber(std::string_view text, std::uint64_t& value) {
    // Digits only, so a sign, a space or an empty text is refused. A number too large for 64 bits
    // fails in from_chars, which then leaves value as it was.
    if (text.empty() ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return false;
    }
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    return error == std::errc() && stop == end;
}

std::string parseRoundSelection(const std::vector<std::string>& words, RoundSelection& selection,
                                std::vector<RoundId>& ids) {
    std::vector<RoundRange> ranges;
    ids.clear();
    for (const std::string& word : words) {
        // An id has letters, so no number or range is ever taken for one.
        if (RoundId id; parseRoundId(word, id)) {
            // Ids are handed back apart from the ranges, since only a read of the archive can turn
            // them into numbers.
            ids.push_back(id);
            continue;
        }
        std::string_view text = word;
        std::size_t dash = text.find('-');
        RoundRange range;
        // The split is at the first dash: 17-18 gives 17 and 18, while "5-", "-5" and "1-2-3" fail
        // because one side is empty or not all digits.
        bool parsed = dash == std::string_view::npos
                          ? parseWholeNumber(text, range.first)
                          : parseWholeNumber(text.substr(0, dash), range.first) &&
                                parseWholeNumber(text.substr(dash + 1), range.last);
        if (dash == std::string_view::npos) {
            range.last = range.first;
        }
        if (!parsed) {
            return "'" + word + "' is not a round number, a range such as 17-18 or a round id";
        }
        if (range.first == 0) {
            return "'" + word + "': rounds are numbered from 1";
        }
        if (range.last < range.first) {
            return "'" + word + "' runs backwards; write " + std::to_string(range.last) + "-" +
                   std::to_string(range.first);
        }
        ranges.push_back(range);
    }
    // Reached only when every word was good, so a failed call leaves the earlier selection as it
    // was, though ids may already hold some of the words.
    selection.ranges.clear();
    mergeRanges(std::move(ranges), selection);
    return "";
}

void selectRoundNumbers(RoundSelection& selection, const std::vector<std::uint64_t>& numbers) {
    std::vector<RoundRange> ranges;
    ranges.reserve(numbers.size());
    for (std::uint64_t number : numbers) {
        ranges.push_back({number, number});
    }
    // Adds to the selection instead of replacing it; order and repeats don't matter, so 5, 3, 4, 4
    // becomes 3-5.
    mergeRanges(std::move(ranges), selection);
}

std::vector<std::string> roundSelectionWords(const RoundSelection& selection) {
    std::vector<std::string> words;
    for (const RoundRange& range : selection.ranges) {
        words.push_back(range.first == range.last
                            ? std::to_string(range.first)
                            : std::to_string(range.first) + "-" + std::to_string(range.last));
    }
    return words;
}

bool roundSelected(const RoundSelection& selection, std::uint64_t number) {
    // Finds the first range that starts past number; only the one before it can hold number. With
    // 3-5 and 9-9, the number 7 lands on 9-9, and 3-5 ends too early, so it is not selected.
    auto after = std::upper_bound(
        selection.ranges.begin(), selection.ranges.end(), number,
        [](std::uint64_t value, const RoundRange& range) { return value < range.first; });
    return after != selection.ranges.begin() && number <= (after - 1)->last;
}

std::uint64_t selectedRoundCount(const RoundSelection& selection) {
    std::uint64_t count = 0;
    for (const RoundRange& range : selection.ranges) {
        // Both ends count, so 17-18 adds 2.
        count += range.last - range.first + 1;
    }
    return count;
}

std::uint64_t lastSelectedRound(const RoundSelection& selection) {
    // The ranges are sorted and apart, so the last one also ends highest; 0 can stand for none
    // because parsed rounds start at 1.
    return selection.ranges.empty() ? 0 : selection.ranges.back().last;
}
