// An in-memory fetcher for store tests: serves bodies by URL, honours resume like a server that
// supports byte ranges (or, when told, like one that ignores them), reports progress per chunk,
// breaks off scripted downloads and logs every call.
//
//   bw::test::FakeFetcher fetcher;
//   fetcher.files["https://site.test/moor.zip"] = bytes;
//   fetcher.faults.push_back({4000, "the download broke off"});  // the next download stops there
//   ... store.install(...) ...
//   fetcher.downloads[0].resume, fetcher.downloads[0].from        // what the store asked for
//
// No gtest here: the store's kill-test helper program uses it too.
#pragma once

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "launcher/fetcher.hpp"

namespace bw::test {

class FakeFetcher final : public bw::launcher::Fetcher {
public:
    struct Call {
        std::string url;
        bool resume = false;
        std::uint64_t from = 0;  // the offset the transfer continued from (0: from scratch)
    };
    struct Fault {
        std::uint64_t after = 0;  // bytes of this transfer written before it breaks off
        std::string message;
    };

    std::map<std::string, std::string, std::less<>> files;  // URL -> body
    std::deque<Fault> faults;                               // applied to the next downloads, in order
    bool ignoreRange = false;                               // always send the whole body
    std::size_t chunk = 4096;
    std::vector<std::string> gets;
    std::vector<Call> downloads;

    bw::Result<std::string> get(std::string_view url) override {
        gets.emplace_back(url);
        const auto found = files.find(url);
        if (found == files.end()) return bw::fail("the server said 404");
        return found->second;
    }

    bw::Status download(std::string_view url, const std::filesystem::path& target, bool resume,
                        const bw::launcher::FetchProgress& progress) override {
        Call call{std::string(url), resume, 0};
        std::optional<Fault> fault;
        if (!faults.empty()) {
            fault = faults.front();
            faults.pop_front();
        }
        const auto found = files.find(url);
        if (found == files.end()) {
            downloads.push_back(call);
            return bw::fail("the server said 404");
        }
        const std::string& body = found->second;
        std::error_code ec;
        const std::uint64_t have = resume && std::filesystem::is_regular_file(target, ec)
                                       ? std::filesystem::file_size(target, ec) : 0;
        if (!ignoreRange) call.from = have;
        downloads.push_back(call);
        if (call.from > 0 && call.from >= body.size()) return {};  // 416: nothing is missing

        std::ofstream out(target, std::ios::binary | (call.from > 0 ? std::ios::app : std::ios::trunc));
        if (!out) return bw::fail("can't write " + target.string());
        std::uint64_t sent = 0;
        for (std::uint64_t at = call.from; at < body.size() || (at == 0 && body.empty());) {
            std::uint64_t size = std::min<std::uint64_t>(chunk, body.size() - at);
            if (fault && sent + size >= fault->after) {
                out.write(body.data() + at, static_cast<std::streamsize>(fault->after - sent));
                return bw::fail(fault->message);
            }
            out.write(body.data() + at, static_cast<std::streamsize>(size));
            out.flush();
            at += size;
            sent += size;
            if (progress && !progress(at, body.size())) return bw::fail("stopped");
            if (body.empty()) break;
        }
        if (fault) return bw::fail(fault->message);  // breaks off at the very end
        return {};
    }
};

}  // namespace bw::test
