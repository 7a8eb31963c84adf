// Faults of the system for the test builds of the programs (build/test-bin), which the
// end-to-end tests start as separate processes, out of reach of the in-process seams
// (sync_failure.h, link_failure.h). Those builds take the place of the C library's fsync,
// link, linkat, open, write, kill, lstat, rename, unlink and pwrite (system_faults.cpp)
// and fail them as the environment variable TARNWICK_FAULTS asks; the programs that are
// installed read no such variable.
//
// TARNWICK_FAULTS holds words separated by blanks, each "CALL=ERRNO" or "CALL#N=ERRNO":
//   fsync=5       every fsync fails with errno 5 (EIO)
//   fsync#3=5     only the third fsync of the run fails
//   link=1        every link and linkat fails with errno 1 (EPERM), as on FAT-like media
//   tmpfile=95    every open with O_TMPFILE fails with errno 95 (EOPNOTSUPP), as there
//   write#4=28    every write into a regular file from the fourth on fails with errno 28
//                 (ENOSPC), as a device that has filled up refuses them
//   kill=1        every probe of a process (kill with signal 0) fails with errno 1
//                 (EPERM), as for a run of another user that goes on
//   foreign=TEXT  lstat gives an entry whose name holds TEXT another user (4242) as its
//                 owner, as in a shared folder, which a user namespace cannot show
//   killat=N      the program ends itself with SIGKILL just before its N-th step that
//                 changes the device (a rename, unlink, pwrite or fsync), as kill -9 or a
//                 power cut would
#pragma once

#include <string>

// Sets TARNWICK_FAULTS for the programs that the test starts while it lives.
struct ProgramFaults {
    explicit ProgramFaults(const std::string& faults);
    ~ProgramFaults();
    ProgramFaults(const ProgramFaults&) = delete;
    ProgramFaults& operator=(const ProgramFaults&) = delete;
};
