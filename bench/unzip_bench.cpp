// Unpacking speed of unzipTo against `unzip -q` on one archive of 20,000 small files and a few large
// ones (made with `zip -r`, so deflate as real archivers write it), in the same run; prints both
// times and their ratio (target: at least 1.0, no slower than unzip).
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/zip_unpack.hpp"

// Benchmarks are one source file each and don't link the test support library.
#include "tests/support/run_program.cpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int folders = 200;
constexpr int filesPerFolder = 100;
constexpr int rounds = 3;

// Text-like bytes that deflate about as well as game data files do.
std::string contentBytes(std::size_t size, std::uint32_t seed) {
    static const char* words[] = {"tile ", "npc ", "quest ", "palette ", "{\"id\": ", "\"water\", ", "42, ",
                                  "map\n", "dialogue ", "0.5 ", "true, ", "faction "};
    std::string bytes;
    bytes.reserve(size + 16);
    std::uint32_t state = seed * 2654435761u + 1;
    while (bytes.size() < size) {
        state = state * 1664525u + 1013904223u;
        bytes += words[(state >> 24) % 12];
        if ((state & 0xFF) < 8) bytes += std::to_string(state);
    }
    bytes.resize(size);
    return bytes;
}

std::string randomBytes(std::size_t size) {
    std::string bytes(size, '\0');
    std::uint64_t state = 88172645463325252ull;
    for (char& byte : bytes) {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        byte = static_cast<char>(state);
    }
    return bytes;
}

void writeFile(const fs::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

std::uint64_t treeBytes(const fs::path& folder, int& files) {
    std::uint64_t total = 0;
    files = 0;
    for (const auto& item : fs::recursive_directory_iterator(folder)) {
        if (item.is_regular_file()) {
            total += item.file_size();
            ++files;
        }
    }
    return total;
}

double seconds(Clock::duration elapsed) { return std::chrono::duration<double>(elapsed).count(); }

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "bw-unzip-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    fs::path work = pattern;
    fs::path game = work / "game";
    for (int f = 0; f < folders; ++f) {
        fs::path folder = game / "content" / ("set" + std::to_string(f));
        fs::create_directories(folder);
        for (int i = 0; i < filesPerFolder; ++i) {
            std::uint32_t seed = static_cast<std::uint32_t>(f * filesPerFolder + i);
            writeFile(folder / ("record" + std::to_string(i) + ".json"), contentBytes(200 + seed * 37 % 6000, seed));
        }
    }
    writeFile(game / "assets.pak", contentBytes(96u << 20, 7));
    writeFile(game / "music.pak", randomBytes(64u << 20));
    writeFile(game / "game", contentBytes(24u << 20, 9));

    fs::path archive = work / "game.zip";
    if (chdir(work.c_str()) != 0 || bw::test::runProgram({"zip", "-q", "-r", "game.zip", "game"}) != 0) {
        std::printf("zip failed\n");
        return 1;
    }
    int sourceFiles = 0;
    std::uint64_t sourceBytes = treeBytes(game, sourceFiles);
    std::printf("archive: %d files, %.0f MiB unpacked, %.0f MiB packed\n", sourceFiles,
                static_cast<double>(sourceBytes) / (1 << 20), static_cast<double>(fs::file_size(archive)) / (1 << 20));

    fs::path ours = work / "ours";
    fs::path theirs = work / "unzip";
    double bestOurs = 1e9;
    double bestUnzip = 1e9;
    for (int round = 0; round < rounds; ++round) {
        fs::remove_all(ours);
        Clock::time_point start = Clock::now();
        bw::Status result = bw::platform::unzipTo(archive, ours);
        double oursTime = seconds(Clock::now() - start);
        int files = 0;
        if (!result.ok() || treeBytes(ours, files) != sourceBytes || files != sourceFiles) {
            std::printf("unzipTo failed: %s\n", result.error().c_str());
            return 1;
        }

        fs::remove_all(theirs);
        start = Clock::now();
        int status = bw::test::runProgram({"unzip", "-q", archive.string(), "-d", theirs.string()});
        double unzipTime = seconds(Clock::now() - start);
        if (status != 0) {
            std::printf("unzip failed with status %d\n", status);
            return 1;
        }

        std::printf("round %d: unzipTo %.2f s, unzip -q %.2f s\n", round + 1, oursTime, unzipTime);
        bestOurs = std::min(bestOurs, oursTime);
        bestUnzip = std::min(bestUnzip, unzipTime);
    }
    std::error_code ignored;
    fs::remove_all(work, ignored);
    double ratio = bestUnzip / bestOurs;
    std::printf("best of %d: unzipTo %.2f s, unzip -q %.2f s, ratio %.2f (target >= 1.00) %s\n", rounds, bestOurs,
                bestUnzip, ratio, ratio >= 1.0 ? "ok" : "BELOW TARGET");
    return 0;
}
