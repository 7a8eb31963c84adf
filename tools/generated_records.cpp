// A records file of generated rounds, written in large blocks so that a million rounds
// take about a second.
#include "tools/generated_records.h"

#include <vector>

#include "platform/byte_file.h"

namespace {

inline constexpr std::uint64_t roundsPerBlock = 4096;

}  // namespace

void writeGeneratedRecordsFile(const std::string& name, const std::string& title,
                               const HoleCard& pars, RoundGenerator& generator,
                               std::uint64_t count) {
    ByteFile file;
    createNewByteFileOrStop(file, name);
    writeFileBytes(file, recordsHeaderBytes(title, pars));
    std::vector<std::uint8_t> block;
    block.reserve(roundsPerBlock * roundRecordSize);
    for (std::uint64_t made = 0; made < count; ++made) {
        auto bytes = roundRecordBytes(nextRound(generator));
        block.insert(block.end(), bytes.begin(), bytes.end());
        if (block.size() >= roundsPerBlock * roundRecordSize) {
            writeFileBytes(file, block);
            block.clear();
        }
    }
    writeFileBytes(file, block);
    closeByteFile(file);
}
