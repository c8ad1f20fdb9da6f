// The file list of a game's folder (what a receipt records) and the comparison of a folder with
// its receipt.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "launcher/receipt.hpp"
#include "platform/result.hpp"

namespace bw::launcher {

// The marker at the top of a game folder that says the launcher made it; never part of a receipt.
inline constexpr char kMarkerFileName[] = ".bramwick-launcher";

// Called with (bytes done, bytes in all) before each file; answers false to stop. May be empty.
using FileProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// Every regular file under `folder` (links to folders not followed) with its size and SHA-256,
// sorted by path. Fails with "can't read " + the folder or + a file's relative path, or "cancelled".
Result<std::vector<ReceiptFile>> scanFiles(const std::filesystem::path& folder, const FileProgress& progress);

// "missing: " / "changed: " + path for each file of the receipt that isn't as recorded, in the
// receipt's order; "the receipt lists no files" for an empty list; "cancelled" last when stopped.
// An empty answer means every file is present and unchanged.
std::vector<std::string> verifyFiles(const Receipt& receipt, const FileProgress& progress);

}  // namespace bw::launcher
