// A file system without unnamed temporary files (O_TMPFILE), for the tests of the stand-ins
// that new files have a name of ours from the start: while a NoTemporaryFiles lives, every
// open of the test process with O_TMPFILE fails with EOPNOTSUPP, as there. The test
// program's own open stands in for the system's (the link-time seam of the test build).
#pragma once

struct NoTemporaryFiles {
    NoTemporaryFiles();
    ~NoTemporaryFiles();
    NoTemporaryFiles(const NoTemporaryFiles&) = delete;
    NoTemporaryFiles& operator=(const NoTemporaryFiles&) = delete;
};
