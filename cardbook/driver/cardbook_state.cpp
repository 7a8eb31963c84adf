/*
 * Holds the run's one shared state object; a reset assigns a default-built one over it.
 */
#include "cardbook/driver/cardbook_state.h"

CardbookState cardbook;

void resetCardbookState() {
    cardbook = CardbookState{};
}
