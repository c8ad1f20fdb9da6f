// Unpacks zip archives (stored and deflated entries) into a folder, keeping every name inside it.
#pragma once

#include <filesystem>

#include "platform/result.hpp"

namespace bw::platform {

// Unpacks every entry of `archive` into `folder` (made with its parents), in the order of the zip's
// directory, and stops at the first problem: what was written before it stays. Entries made on Unix
// keep their execute bits. Answers nothing or the message of the problem.
Status unzipTo(const std::filesystem::path& archive, const std::filesystem::path& folder);

}  // namespace bw::platform
