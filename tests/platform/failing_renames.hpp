// Renames that fail on cue, for the program swaps whose roll-backs a healthy file system never
// needs.
#pragma once

#include <filesystem>
#include <set>
#include <system_error>
#include <utility>

#include "platform/exe_swap.hpp"

namespace bw::test {

// The system's rename, except that the calls numbered in `failing` (from 1) fail.
inline bw::platform::FileRename failingRenames(std::set<int> failing) {
    return [failing = std::move(failing), calls = 0](const std::filesystem::path& from,
                                                     const std::filesystem::path& to, std::error_code& ec) mutable {
        if (failing.contains(++calls)) ec = std::make_error_code(std::errc::io_error);
        else std::filesystem::rename(from, to, ec);
    };
}

}  // namespace bw::test
