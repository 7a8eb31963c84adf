// The keyboard state, the wait for one key press and the yes/no answer loop.
#include "common/key_input.h"

#include "common/letter_case.h"
#include "platform/console.h"

namespace {

constexpr std::uint8_t extendedKeyOffset = 128;

}  // namespace

void clearKey(KeyState& keys) {
    keys.pending = 0;
}

// Nothing sets pending while the program waits, so a blocking read of one key press is
// the wait.
void waitKey(KeyState& keys) {
    if (keys.pending != 0) {
        return;
    }
    keys.pending = 0;
    keys.extended = 0;
    keys.code = readKeyCode();
    if (keys.code != 0) {
        return;
    }
    keys.extended = 1;
    keys.code = readKeyCode();
}

std::uint8_t keyChar(KeyState& keys) {
    keys.pending = 0;
    if (keys.extended == 0) {
        return keys.code;
    }
    return static_cast<std::uint8_t>(keys.code + extendedKeyOffset);
}

bool readYesNo(KeyState& keys) {
    char answer = 0;
    for (;;) {
        waitKey(keys);
        answer = upCase(static_cast<char>(keyChar(keys)));
        // An extended key never answers, even one whose character wraps round to Y or N.
        if (keys.extended == 0 && (answer == 'Y' || answer == 'N')) {
            break;
        }
    }
    char echo[] = {' ', static_cast<char>(keyChar(keys))};
    consoleWrite(std::string_view(echo, sizeof echo));
    consoleEndLine();
    return answer == 'Y';
}
