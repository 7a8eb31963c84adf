/*
 * Clears the three capabilities listed below, either from the sets this process holds now or from
 * the bounding set, which limits what a later exec can gain.
 */
#include "tests/support/capabilities.h"

#include <linux/capability.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

constexpr int overrides[] = {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER};

}  // namespace

void dropFilePermissionOverrides() {
    __user_cap_header_struct header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct data[2] = {};
    if (syscall(SYS_capget, &header, data) != 0) {
        return;
    }
    for (int capability : overrides) {
        // Each element covers 32 capabilities: CAP_DAC_OVERRIDE, number 1, is bit 1 of data[0].
        data[capability / 32].effective &= ~(1u << (capability % 32));
        data[capability / 32].permitted &= ~(1u << (capability % 32));
    }
    syscall(SYS_capset, &header, data);
}

void dropFilePermissionOverridesForExec() {
    for (int capability : overrides) {
        prctl(PR_CAPBSET_DROP, capability, 0, 0, 0);
    }
}
