// Reads arbitrary bytes as a manifest: nothing may crash or throw, and an accepted manifest holds
// only values that may name a download file or be compared.
// fuzz links: bw_launcher
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "launcher/manifest.hpp"
#include "launcher/rules.hpp"
#include "tests/fuzz/fuzz_scratch.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace bw::launcher;
    using bw::fuzz::require;
    const auto manifest = parseManifest(std::string_view(reinterpret_cast<const char*>(data), size));
    if (!manifest) {
        require(!manifest.error().empty());
        return 0;
    }
    require(isValidVersion(manifest->version));
    require(isSafePathSegment(manifest->zip) && manifest->zip.size() >= 5 && manifest->zip.ends_with(".zip"));
    require(isLowerHexSha256(manifest->sha256));
    require(manifest->exe.empty() || isSafeRelativePath(manifest->exe));
    return 0;
}
