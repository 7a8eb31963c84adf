// Writing the table of rounds.
#include "tarnwick/rounds/round_listing.h"

#include "platform/standard_output.h"
#include "tarnwick/rounds/round_table.h"

namespace {

// Lines are gathered to about this size before they go out.
constexpr std::size_t listingBlock = 64 * 1024;

}  // namespace

void writeRoundListing(SelectedRounds& walk, LinesTo to) {
    // The archive's whole round count, not the highest selected number, goes to the header and to
    // every line alike, so that the columns line up.
    const std::uint64_t lastNumber = walk.archive->roundCount;
    std::string text = roundTableHeader(lastNumber, walk.withIds);
    text += '\n';
    while (nextSelectedRound(walk)) {
        appendRoundTableLine(text, walk.number, lastNumber, walk.round, walk.archive->pars,
                             walk.withIds ? &walk.id : nullptr);
        text += '\n';
        // Tested only after a whole line is added, so a block always ends at a line's end and may
        // run a little past listingBlock.
        if (text.size() >= listingBlock) {
            writeLines(to, text);
            text.clear();
        }
    }
    // Sends what the last full block left over; when the walk yields no round, this is the header
    // alone.
    writeLines(to, text);
    if (to == LinesTo::data) {
        flushStandardOutput();
    }
}

void writeRankedListing(const std::vector<RankedRound>& rounds, std::uint64_t lastNumber,
                        const HoleCard& pars, bool withIds) {
    std::string text = roundTableHeader(lastNumber, withIds);
    text += '\n';
    RoundRecord round;
    for (const RankedRound& ranked : rounds) {
        // A ranked round carries its stored bytes, decoded one at a time into the same round as
        // its line is written.
        decodeRound(ranked.record, round);
        appendRoundTableLine(text, ranked.number, lastNumber, round, pars,
                             withIds ? &ranked.id : nullptr);
        text += '\n';
        if (text.size() >= listingBlock) {
            writeLines(LinesTo::data, text);
            text.clear();
        }
    }
    writeLines(LinesTo::data, text);
    flushStandardOutput();
}
