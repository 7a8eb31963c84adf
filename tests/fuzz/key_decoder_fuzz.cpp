// Fuzz target: the decoder of the bytes a terminal sends into key presses. The input is
// any run of bytes, decoded key by key as the console does: a key press that needs more
// bytes than the input holds is finished by the timeout decode.
//
// Properties beyond "no crash, no sanitizer report": every complete key takes 1 to
// maxKeySequenceLength bytes and no more than the input holds, so the decoding always
// makes progress and never reads past the bytes given; an incomplete result comes only
// for fewer than maxKeySequenceLength bytes; and the timeout decode is always complete.
#include <cstddef>
#include <cstdint>
#include <span>

#include "platform/key_decoder.h"
#include "tests/fuzz/fuzz_support.h"

namespace {

void checkKey(const DecodedKey& key, std::size_t available) {
    fuzzInvariant(key.length >= 1, "a key press of no bytes");
    fuzzInvariant(key.length <= available, "a key press longer than the bytes given");
    fuzzInvariant(key.length <= maxKeySequenceLength, "a key press longer than a sequence can be");
    fuzzInvariant(!key.extended || key.length > 1 || key.code == nulScanCode,
                  "a single byte decoded as an extended key other than Ctrl+@");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::span<const std::uint8_t> bytes(data, size);
    while (!bytes.empty()) {
        DecodedKey key = decodeKey(bytes);
        if (!key.complete) {
            fuzzInvariant(bytes.size() < maxKeySequenceLength,
                          "an incomplete key press after a whole sequence's bytes");
            key = decodeKeyAtTimeout(bytes);
            fuzzInvariant(key.complete, "the timeout decode left a key press incomplete");
        }
        checkKey(key, bytes.size());
        bytes = bytes.subspan(key.length);
    }
    return 0;
}
