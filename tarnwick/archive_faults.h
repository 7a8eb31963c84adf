// What tarnwick check finds and repair names, beside a length that is not 40 + 37 x k
// (incompleteRecordsFileText): the values in a records file that CARDBOOK does not write,
// pars outside 3 to 5 and round fields outside their values: a month outside 1 to 12, a
// day outside 1 to 31, a year before 1980, a tee, gender or condition code outside its
// list, a hole of 0 strokes. (The skill is one bit of its byte and so always one of its
// two values.) Pure: each fault is one sentence, which the commands put after the file's
// name and the round.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "cardbook/files/records_file.h"

// One sentence per hole whose par lies outside 3 to 5.
std::vector<std::string> parFaults(const HoleCard& pars);

// One sentence per field of the round outside its values, in the order of the record.
void appendRoundFaults(std::vector<std::string>& faults, const RoundRecord& round);
