// The HTTPS fetcher forwards to the platform's HTTPS client.
#include "launcher/https_fetcher.hpp"

#include "platform/https_client.hpp"

namespace bw::launcher {

Result<std::string> HttpsFetcher::get(std::string_view url) { return platform::httpsGet(url); }

Status HttpsFetcher::download(std::string_view url, const std::filesystem::path& target, bool resume,
                              const FetchProgress& progress) {
    // The client takes the resume flag last.
    return platform::httpsDownload(url, target, progress, resume);
}

}  // namespace bw::launcher
