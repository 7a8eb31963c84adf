// Tests run as root on the CI machines, where the permission bits of a file do not stop
// an open. These drop the capabilities that override them, so that a read-only file or
// directory behaves for the test as it does for a user.
#pragma once

// Drops the file-permission overrides from this process (effective and permitted sets).
void dropFilePermissionOverrides();

// Drops them from the bounding set, so that a program started afterwards with exec runs
// without them; for the child side of a fork.
void dropFilePermissionOverridesForExec();
