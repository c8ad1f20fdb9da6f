// Setting a thread's file-access capabilities aside and back, through the raw system calls (the
// C library has no wrapper, and libcap isn't worth a dependency for two bits).
#include "tests/support/permission_checks.hpp"

#include <sys/syscall.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

namespace bw::test {

namespace {

__user_cap_header_struct thisThread() { return {_LINUX_CAPABILITY_VERSION_3, 0}; }

void setCapabilities(__user_cap_data_struct* data) {
    __user_cap_header_struct header = thisThread();
    if (::syscall(SYS_capset, &header, data) != 0)
        throw std::system_error(errno, std::generic_category(), "capset");
}

}  // namespace

HeldToPermissions::HeldToPermissions() {
    __user_cap_header_struct header = thisThread();
    if (::syscall(SYS_capget, &header, saved_) != 0)
        throw std::system_error(errno, std::generic_category(), "capget");
    __user_cap_data_struct held[_LINUX_CAPABILITY_U32S_3];
    for (int i = 0; i < _LINUX_CAPABILITY_U32S_3; ++i) held[i] = saved_[i];
    // Both capabilities lie in the first word; only the effective set changes, so they can come back.
    held[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
    setCapabilities(held);
}

HeldToPermissions::~HeldToPermissions() {
    try {
        setCapabilities(saved_);
    } catch (const std::system_error&) {
        // Raising the effective set back within the permitted one doesn't fail; should it, the
        // thread merely stays held to permissions.
    }
}

}  // namespace bw::test
