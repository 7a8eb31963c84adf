// Placeholder: replaced by the real implementation.
#include "platform/random.h"
void seedRandom(std::uint64_t) {}
std::uint32_t randomBelow(std::uint32_t) { return 0; }
