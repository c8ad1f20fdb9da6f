// How the store reaches the site: one document fetched whole, or one file downloaded to disk with
// resume and progress. The launcher fetches over HTTPS (https_fetcher.hpp); tests script their own.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "platform/result.hpp"

namespace bw::launcher {

// (bytes in the target file so far, announced total or 0); answers false to stop. May be empty.
using FetchProgress = std::function<bool(std::uint64_t done, std::uint64_t total)>;

// What the store relies on: `get` answers the whole body or a message; `download` writes the
// resource to `target`, continuing after the bytes already there when `resume` is set and the
// server honours the range, reports progress as bytes arrive and fails when `progress` answers
// false. The partial file stays on disk in every case. A fetcher belongs to one thread.
class Fetcher {
public:
    virtual ~Fetcher() = default;
    virtual Result<std::string> get(std::string_view url) = 0;
    virtual Status download(std::string_view url, const std::filesystem::path& target, bool resume,
                            const FetchProgress& progress) = 0;
};

}  // namespace bw::launcher
