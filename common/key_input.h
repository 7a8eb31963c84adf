// Keyboard state and the yes/no answer loop, shared by CARDBOOK and yesno.
#pragma once

#include <cstdint>

struct KeyState {
    std::uint8_t pending = 0;   // non-zero: a key is held and waitKey returns at once
    std::uint8_t extended = 0;  // non-zero: the held key came as 0 and a second code
    std::uint8_t code = 0;      // the character code, or the second code of an extended key
};

void clearKey(KeyState& keys);
// Waits for one key press and holds it.
void waitKey(KeyState& keys);
// The held key as one character: its code, or code + 128 for an extended key (F1 is 187).
std::uint8_t keyChar(KeyState& keys);
// Waits for Y or N in either case, ignoring every other key; echoes a blank and the key
// as pressed and ends the line. The caller has written its question.
bool readYesNo(KeyState& keys);
