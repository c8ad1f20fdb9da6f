// Download throughput of httpsDownload against `curl -o` on one 1 GiB file from the local HTTPS
// test site, in the same run; prints both speeds and their ratio (target: at least 0.8).
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/https_client.hpp"

// Benchmarks are one source file each and don't link the test support library, so the site and
// its process helper are compiled in here.
#include "tests/support/https_site.cpp"
#include "tests/support/run_program.cpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr std::uint64_t fileSize = 1ull << 30;
constexpr int rounds = 3;

double seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }
double mibPerSecond(double secs) { return static_cast<double>(fileSize) / (1 << 20) / secs; }

}  // namespace

int main() {
    bw::platform::httpsStartup();
    bw::test::HttpsSite site;
    fs::path big = site.root() / "big.bin";
    {
        // Sparse: the server reads zeros from the page cache, so the disk doesn't set the pace.
        std::ofstream out(big, std::ios::binary);
    }
    fs::resize_file(big, fileSize);
    fs::path work = site.root().parent_path() / "downloads";
    fs::create_directories(work);
    fs::path ours = work / "ours.bin";
    fs::path theirs = work / "curl.bin";
    std::string url = site.url("big.bin");

    double bestOurs = 1e9;
    double bestCurl = 1e9;
    for (int round = 0; round < rounds; ++round) {
        fs::remove(ours);
        Clock::time_point start = Clock::now();
        bw::Status result = bw::platform::httpsDownload(url, ours, nullptr, false);
        double oursTime = seconds(Clock::now() - start);
        if (!result.ok() || fs::file_size(ours) != fileSize) {
            std::printf("httpsDownload failed: %s\n", result.error().c_str());
            return 1;
        }
        fs::remove(ours);

        fs::remove(theirs);
        start = Clock::now();
        int status = bw::test::runProgram(
            {"curl", "-s", "-o", theirs.string(), "--cacert", bw::test::HttpsSite::certificate().string(), url});
        double curlTime = seconds(Clock::now() - start);
        if (status != 0 || fs::file_size(theirs) != fileSize) {
            std::printf("curl failed with status %d\n", status);
            return 1;
        }
        fs::remove(theirs);

        std::printf("round %d: httpsDownload %.0f MiB/s, curl -o %.0f MiB/s\n", round + 1, mibPerSecond(oursTime),
                    mibPerSecond(curlTime));
        bestOurs = std::min(bestOurs, oursTime);
        bestCurl = std::min(bestCurl, curlTime);
    }
    double ratio = bestCurl / bestOurs;
    std::printf("best of %d, 1 GiB: httpsDownload %.0f MiB/s, curl -o %.0f MiB/s, ratio %.2f (target >= 0.80) %s\n",
                rounds, mibPerSecond(bestOurs), mibPerSecond(bestCurl), ratio, ratio >= 0.8 ? "ok" : "BELOW TARGET");
    return 0;
}
