// The textual rules that site and receipt data must pass before they name a file, a folder or a
// version: game ids, versions, path segments and relative paths; plus the version order, the
// sibling URL of a manifest and the size text of the screens.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace bw::launcher {

// 1 to 40 bytes of 'a'-'z', '0'-'9', '_' and '-'.
bool isValidGameId(std::string_view text);

// 1 to 32 bytes of ASCII letters, digits, '-' and '.', starting with a digit, no "..", no final '.'.
bool isValidVersion(std::string_view text);

// One file or folder name inside a game's folder: 1 to 200 bytes, not "." or "..", no control
// bytes and none of  " * / : < > ? \ |
bool isSafePathSegment(std::string_view text);

// A '/'-separated path of safe segments, 1 to 400 bytes, that can't leave or name its folder.
bool isSafeRelativePath(std::string_view text);

// Exactly 64 bytes of '0'-'9' and 'a'-'f'.
bool isLowerHexSha256(std::string_view text);

// One dot-separated part of a version: its leading digits' value and the rest.
struct VersionPart {
    std::uint64_t number = 0;
    std::string suffix;
    bool operator==(const VersionPart&) const = default;
};

// One part per dot plus one, empty parts included; more than 19 digits wrap modulo 2^64.
std::vector<VersionPart> parseVersion(std::string_view text);

// -1 when a is older than b, 0 when they rank equal, +1 when a is newer. Missing parts count as 0,
// and a plain number ranks above the same number with a suffix ("1.0" > "1.0-beta").
int compareVersions(std::string_view a, std::string_view b);

// `name` in place of everything after the last '/' of `base` (or `name` alone without a '/').
std::string siblingUrl(std::string_view base, std::string_view name);

// Decimal units: "999 bytes", "1 KB", "1.0 MB", "1.5 GB".
std::string formatBytes(std::uint64_t bytes);

}  // namespace bw::launcher
