// The studio's site: one https base address, fixed when the launcher is built.
#pragma once

#include <string>

namespace bw::launcher {

// Ends with '/'. A test build may take it from BW_TEST_SITE_BASE instead.
std::string siteBase();

}  // namespace bw::launcher
