// Receipts: the launcher's record of one installed game, one JSON file per game.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/result.hpp"

namespace bw::launcher {

struct ReceiptFile {
    std::string path;  // relative to the game's folder, '/'-separated
    std::uint64_t size = 0;
    std::string sha256;  // 64 lower-case hexadecimal digits
    bool operator==(const ReceiptFile&) const = default;
};

struct Receipt {
    std::string id;
    std::string version;
    std::string zipSha256;
    std::string exe;  // relative to `dir`, '/'-separated, never empty
    std::filesystem::path dir;  // absolute
    std::string installedAt;    // UTC, "%Y-%m-%dT%H:%M:%SZ"
    std::vector<ReceiptFile> files;  // sorted by path; the top-level marker file is not listed
    bool operator==(const Receipt&) const = default;
};

// A receipt lists every file of a game, so it may be far larger than the other documents; past
// this (some 300,000 files) what lies there isn't one of the launcher's.
inline constexpr std::uint64_t kReceiptBytes = 64u << 20;

// "no receipt" when nothing (or a folder) can be opened there, "the receipt is broken" for any
// fault in it and for anything but a regular file of at most kReceiptBytes.
Result<Receipt> readReceipt(const std::filesystem::path& file);

// Written by replacement (see writeJsonByReplacement): the old receipt stays until the new one is
// whole on disk.
Status writeReceipt(const std::filesystem::path& file, const Receipt& receipt);

// The current UTC time as "2024-05-01T09:30:00Z".
std::string utcTimestamp();

}  // namespace bw::launcher
