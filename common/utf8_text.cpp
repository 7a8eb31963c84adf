// Reading UTF-8.
#include "common/utf8_text.h"

namespace {

// The bounds test comes first, so a sequence cut off by the end of the text fails here instead of
// being read past its end.
bool continuationByte(std::string_view text, std::size_t at) {
    return at < text.size() && (static_cast<unsigned char>(text[at]) & 0xC0) == 0x80;
}

// A lead byte of UTF-8: the bits that tell it, how many continuation bytes follow, and the
// smallest character that needs that many.
struct Sequence {
    unsigned char mask;
    unsigned char pattern;
    int more;
    char32_t least;
};
constexpr Sequence sequences[] = {
    {0xE0, 0xC0, 1, 0x80}, {0xF0, 0xE0, 2, 0x800}, {0xF8, 0xF0, 3, 0x10000}};

}  // namespace

char32_t nextCharacter(std::string_view text, std::size_t& at) {
    const auto lead = static_cast<unsigned char>(text[at++]);
    if (lead < 0x80) {
        return lead;
    }
    const Sequence* sequence = nullptr;
    for (const Sequence& candidate : sequences) {
        if ((lead & candidate.mask) == candidate.pattern) {
            sequence = &candidate;
        }
    }
    if (sequence == nullptr) {
        return notUtf8;
    }
    const int more = sequence->more;
    // Clearing the mask leaves the payload bits of the lead: 0xC3 leaves 3, and a following 0xA9
    // makes it 3 * 64 + 0x29 = 0xE9.
    char32_t character = lead & static_cast<unsigned char>(~sequence->mask);
    // The caller's position stays just behind the lead until the whole sequence is accepted, so
    // after a failure reading resumes at the very next byte.
    const std::size_t start = at;
    for (int k = 0; k < more; ++k) {
        if (!continuationByte(text, start + static_cast<std::size_t>(k))) {
            return notUtf8;
        }
        character = character << 6 | (static_cast<unsigned char>(text[start + k]) & 0x3F);
    }
    // The least value catches overlong forms: 0xC0 0x80 decodes to 0, below the 0x80 that two
    // bytes must reach.
    if (character < sequence->least || character > 0x10FFFF ||
        (character >= 0xD800 && character <= 0xDFFF)) {
        return notUtf8;
    }
    at = start + static_cast<std::size_t>(more);
    return character;
}

bool isUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        if (nextCharacter(text, at) == notUtf8) {
            return false;
        }
    }
    return true;
}
