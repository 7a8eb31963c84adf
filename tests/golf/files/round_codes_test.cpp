// The words of a round's codes: the compass names of the wind directions, 75 units apart.
#include "golf/files/round_codes.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

TEST(WindDirectionName, BandsAre75UnitsWideWithWestAtBothEnds) {
    struct Case {
        std::uint16_t direction;
        const char* name;
    };
    const Case cases[] = {
        {0, "W"},    {36, "W"},   {37, "SW"},   {111, "SW"},  {112, "S"},   {186, "S"},
        {187, "SE"}, {261, "SE"}, {262, "E"},   {336, "E"},   {337, "NE"},  {411, "NE"},
        {412, "N"},  {486, "N"},  {487, "NW"},  {561, "NW"},  {562, "W"},   {636, "W"},
        {637, "?"},  {1000, "?"}, {65497, "?"}, {65498, "?"}, {65535, "?"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(windDirectionName(c.direction), c.name) << c.direction;
    }
}

}  // namespace
