// The words of a round's codes.
#include "golf/files/round_codes.h"

namespace {

// The code's entry of a table; empty for a code outside it.
template <std::size_t size>
std::string_view codeText(const std::string_view (&names)[size], int code) {
    return code >= 0 && static_cast<std::size_t>(code) < size
               ? names[static_cast<std::size_t>(code)]
               : std::string_view();
}

}  // namespace

std::string_view teeName(int code) {
    return codeText(teeNames, code);
}

std::string_view conditionName(int code) {
    return codeText(conditionNames, code);
}

std::string_view windDirectionName(std::uint16_t direction) {
    return direction < windDirectionLimit
               ? windDirectionNames[static_cast<std::size_t>(windDirectionIndex(direction))]
               : std::string_view("?");
}
