// Unpacks zip archives (stored and deflated entries) into a folder, keeping every name inside it.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

#include "platform/result.hpp"

namespace bw::platform {

// Unpacks every entry of `archive` into `folder` (made with its parents), in the order of the zip's
// directory, and stops at the first problem: what was written before it stays. Entries made on Unix
// keep their execute bits. Answers nothing or the message of the problem. An archive that another
// program cuts shorter meanwhile ends it with "couldn't unpack " and the name of the entry whose
// bytes went.
Status unzipTo(const std::filesystem::path& archive, const std::filesystem::path& folder);

// Test seam; the launcher itself never sets it. Called with each file entry's name just before its
// data is read (empty, the default: nothing is called).
void setBeforeEntryDataHook(std::function<void(std::string_view name)> hook);

}  // namespace bw::platform
