// Manifests: the one version of a game, or of the launcher, that the site offers for a platform.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace bw::launcher {

struct Manifest {
    std::string version;
    std::string zip;     // a plain file name ending in ".zip", found beside the manifest
    std::string sha256;  // of the zip, 64 lower-case hexadecimal digits
    std::uint64_t size = 0;  // of the zip in bytes; 0 when not given
    std::string exe;     // the program inside the unpacked zip; may be empty
    bool operator==(const Manifest&) const = default;
};

Result<Manifest> parseManifest(std::string_view text);

}  // namespace bw::launcher
