// The words of a round's codes.
#include "golf/files/round_codes.h"

std::string_view teeName(int code) {
    return codeWord(teeNames, code);
}

std::string_view conditionName(int code) {
    return codeWord(conditionNames, code);
}

std::string_view windDirectionName(std::uint16_t direction) {
    // The limit keeps the index inside the table: 636 gives (636 + 38) / 75 = 8, the last entry,
    // while 637 would give 9.
    return direction < windDirectionLimit
               ? windDirectionNames[static_cast<std::size_t>(windDirectionIndex(direction))]
               : std::string_view("?");
}
