/*
 * Defines the program-wide state and its reset.
 */
#include "cardbook/cardbook_state.h"

CardbookState cardbook;

void resetCardbookState() {
    // Replaces the whole state, so set course fields afterwards.
    cardbook = CardbookState{};
}
