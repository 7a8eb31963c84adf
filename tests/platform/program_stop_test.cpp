// The stop's one line: the name its program gave, the code, the operation, the file.
#include "platform/program_stop.h"

#include <gtest/gtest.h>

#include <cerrno>

#include "tests/support/test_platform.h"

namespace {

TEST(ProgramStop, TheLineNamesTheProgramThatSetItsNameAndNoOtherBefore) {
    // The name is kept between calls. While it is empty, the line starts directly with "error".
    setProgramName("");
    EXPECT_EQ(stopMessage(200, "reading", "HILL.REC", "incomplete round record"),
              "error 200 reading HILL.REC: incomplete round record");
    setProgramName("datemark");
    EXPECT_EQ(stopMessage(28, "writing", "DATE.TMP", "No space left on device"),
              "datemark: error 28 writing DATE.TMP: No space left on device");
    // An empty file name also drops the space before the colon.
    EXPECT_EQ(stopMessage(201, "allocating", "", "out of memory"),
              "datemark: error 201 allocating: out of memory");
    // Clears the shared name so that it doesn't carry over into later tests.
    setProgramName("");
}

TEST(ProgramStop, ASystemErrorEndsWithItsErrnoAndEpermWithThirteen) {
    // EPERM is 1 on Linux but must give 13, the code for a refused permission; the other values
    // pass through unchanged.
    for (auto [errnoValue, code] :
         {std::pair{ENOENT, 2}, std::pair{EIO, 5}, std::pair{EPERM, 13}, std::pair{ENOSPC, 28}}) {
        try {
            stopOnSystemError(errnoValue, "opening", "HILL.REC");
            // Reached only if the call returns; without it a missing throw would pass unnoticed.
            ADD_FAILURE() << "no stop for errno " << errnoValue;
        } catch (const ProgramStopped& stopped) {
            EXPECT_EQ(stopped.code, code) << errnoValue;
            EXPECT_EQ(stopped.code == permissionRefusedCode, errnoValue == EPERM);
        }
    }
}

}  // namespace
