// The random source: a 64-bit Mersenne Twister, with each draw spread evenly over its
// range by the standard distribution rather than by a modulo.
#include "platform/random.h"

#include <random>

namespace {
std::mt19937_64 generator;
}

void seedRandom(std::uint64_t seed) {
    generator.seed(seed);
}

std::uint32_t randomBelow(std::uint32_t n) {
    std::uniform_int_distribution<std::uint32_t> draw(0, n == 0 ? 0 : n - 1);
    return draw(generator);
}
