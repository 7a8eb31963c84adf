// The id that a round record has as the first round of its key, made by the archive's own
// walk of ids over that record alone: the record's key, and place 1.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "tarnwick/rounds/round_id.h"

inline RoundId firstIdOfRecord(std::span<const std::uint8_t, roundRecordSize> record) {
    RoundIds ids;
    startRoundKeys(ids, 1);
    std::vector<std::uint64_t> shared;
    markRoundKeys(ids, record, shared);
    finishRoundKeys(ids, shared);
    return nextRoundId(ids, record);
}
