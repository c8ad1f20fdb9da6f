// The launcher's fetcher: the HTTPS client, unchanged. It holds nothing, so each thread that
// fetches makes its own.
#pragma once

#include "launcher/fetcher.hpp"

namespace bw::launcher {

class HttpsFetcher final : public Fetcher {
public:
    Result<std::string> get(std::string_view url) override;
    Status download(std::string_view url, const std::filesystem::path& target, bool resume,
                    const FetchProgress& progress) override;
};

}  // namespace bw::launcher
