// The only conversions between the launcher's UTF-8 text and file-system paths. Linux paths are
// bytes, so both are the identity and never throw; a name that is not valid UTF-8 passes through
// unchanged, and JSON writers must check `isValidUtf8` before they put one into a document.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace bw::platform {

inline std::string pathToUtf8(const std::filesystem::path& path) { return path.string(); }
inline std::filesystem::path utf8ToPath(std::string_view text) { return std::filesystem::path(std::string(text)); }

// Whether the bytes are well-formed UTF-8 (no overlongs, no surrogates, nothing above U+10FFFF).
bool isValidUtf8(std::string_view text);

}  // namespace bw::platform
