// Catching the program stop in the in-process tests.
#include <gtest/gtest.h>

#include "tests/support/test_platform.h"

ProgramStopped stopOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgramStopped& stopped) {
        return stopped;
    }
    ADD_FAILURE() << "the program did not stop";
    return {};
}
