// Placeholder: replaced by the real implementation.
#include "common/key_input.h"
void clearKey(KeyState&) {}
void waitKey(KeyState&) {}
std::uint8_t keyChar(KeyState& keys) { return keys.code; }
bool readYesNo(KeyState&) { return true; }
