// The texts of an export row copied into the character buffer the row is built in, for the
// CSV and JSON writers, which build a million rows on characters and append each once.
#pragma once

#include <cstring>
#include <string_view>

// Copies text to out and returns the end of it.
inline char* putText(char* out, std::string_view text) {
    // An empty text (the word of a code outside its list) may have no data to copy.
    if (!text.empty()) {
        std::memcpy(out, text.data(), text.size());
    }
    return out + text.size();
}
