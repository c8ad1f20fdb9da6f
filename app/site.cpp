// The site's base address, built in; a test build may be pointed at a local test site.
#include "app/site.hpp"

#include <cstdlib>

namespace bw::launcher {

std::string siteBase() {
#ifdef BW_TEST_HOOKS
    if (const char* base = std::getenv("BW_TEST_SITE_BASE"); base && *base) return base;
#endif
    return BW_SITE_BASE;
}

}  // namespace bw::launcher
