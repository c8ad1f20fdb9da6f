// Holding a root test to files' permission bits: root reads and searches everything through its
// CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH, so a file made unreadable with chmod stays readable to
// it. While a HeldToPermissions lives, the calling thread works without those two capabilities,
// and an unreadable file fails to open with EACCES as it does for anyone else. Capabilities
// belong to each thread, so the others (and the rest of the test after it) keep theirs.
#pragma once

#include <linux/capability.h>

namespace bw::test {

class HeldToPermissions {
public:
    HeldToPermissions();  // throws std::system_error when the capabilities can't be read or set
    ~HeldToPermissions();
    HeldToPermissions(const HeldToPermissions&) = delete;
    HeldToPermissions& operator=(const HeldToPermissions&) = delete;

private:
    __user_cap_data_struct saved_[_LINUX_CAPABILITY_U32S_3]{};
};

}  // namespace bw::test
