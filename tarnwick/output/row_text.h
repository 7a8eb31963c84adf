// The text of an export gathered before it is written out: a buffer kept at its whole size
// and the length of the part used, so that the CSV and JSON writers build each row in place
// (a big archive has a million of them) with no fill and no second copy.
#pragma once

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

struct RowText {
    std::string buffer;  // its size is the room; the first used characters are the text
    std::size_t used = 0;
};

// Room for count more characters after the text; returns where they go.
inline char* rowRoom(RowText& text, std::size_t count) {
    if (text.buffer.size() - text.used < count) {
        text.buffer.resize(std::max(text.buffer.size() * 2, text.used + count));
    }
    return text.buffer.data() + text.used;
}

// Takes the characters up to end, written in the room, into the text.
inline void keepRowText(RowText& text, const char* end) {
    text.used = static_cast<std::size_t>(end - text.buffer.data());
}

inline std::string_view rowTextView(const RowText& text) {
    return std::string_view(text.buffer.data(), text.used);
}

// Copies text to out and returns the end of it. The short texts of a row (words, ids,
// names) go in two copies of a fixed size that overlap, which cost no call of the C
// library; neither reads or writes past the text.
inline char* putText(char* out, std::string_view text) {
    const std::size_t size = text.size();
    const char* from = text.data();
    if (size >= 8 && size <= 16) {
        std::memcpy(out, from, 8);
        std::memcpy(out + size - 8, from + size - 8, 8);
    } else if (size >= 4 && size < 8) {
        std::memcpy(out, from, 4);
        std::memcpy(out + size - 4, from + size - 4, 4);
    } else if (size > 0 && size < 4) {
        out[0] = from[0];
        out[size / 2] = from[size / 2];
        out[size - 1] = from[size - 1];
    } else if (size > 16) {
        std::memcpy(out, from, size);
    }
    return out + size;
}

// A long text that every row repeats (the course's fields in the CSV), kept with room after
// it for whole pieces of 16 bytes, so that a row copies it in those pieces with no call.
struct PaddedText {
    std::string text;  // the text, then filler up to the end of its last piece
    std::size_t length = 0;
};

inline constexpr std::size_t paddedPiece = 16;

// The room a padded text of length characters takes where it is copied.
constexpr std::size_t paddedTextRoom(std::size_t length) {
    return (length + paddedPiece - 1) / paddedPiece * paddedPiece;
}

inline void setPaddedText(PaddedText& padded, std::string_view text) {
    padded.length = text.size();
    padded.text.assign(paddedTextRoom(text.size()), ' ');
    text.copy(padded.text.data(), text.size());
}

inline char* putPaddedText(char* out, const PaddedText& padded) {
    for (std::size_t at = 0; at < padded.length; at += paddedPiece) {
        std::memcpy(out + at, padded.text.data() + at, paddedPiece);
    }
    return out + padded.length;
}
