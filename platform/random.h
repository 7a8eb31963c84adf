// Random whole numbers for datemark's marker date, from a generator seeded from the
// clock; each draw is uniform over its whole range.
#pragma once

#include <cstdint>

void seedRandom(std::uint64_t seed);

// A uniformly drawn whole number from 0 to n - 1 (n at least 1).
std::uint32_t randomBelow(std::uint32_t n);
