// Upper-casing of the ASCII letters a to z, for answers and for file names in messages.
#include "common/letter_case.h"

char upCase(char c) {
    if (c >= 'a' && c <= 'z') {
        return static_cast<char>(c - ('a' - 'A'));
    }
    return c;
}

std::string upperCase(std::string_view text) {
    std::string result(text);
    for (char& c : result) {
        c = upCase(c);
    }
    return result;
}
