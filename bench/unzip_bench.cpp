// Unpacking with unzipTo against `unzip -q` and `bsdtar` in the same run, on two archives made with
// `zip`: 20,000 small files with a few large ones, and one entry of 1 GiB. For each tool it prints
// the best time and the peak resident memory; for unzipTo also the peak anonymous memory (RssAnon,
// sampled while it unpacks). Resident memory includes the pages of mapped files, which are page
// cache the kernel writes back and drops; anonymous memory is what the process itself holds.
// Targets: unzipTo no slower than unzip -q on either archive, and at most 64 MiB anonymous.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/zip/zip_unpack.hpp"

// Benchmarks are one source file each and don't link the test support library.
#include "tests/support/run_program.cpp"

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

constexpr int kFolders = 200;
constexpr int kFilesPerFolder = 100;
constexpr std::uint64_t kHugeEntry = 1ull << 30;
constexpr std::uint64_t kChunk = 1ull << 20;
constexpr double kAnonymousTarget = 64.0;  // MiB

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

std::string randomBytes(std::size_t size, std::uint64_t seed = 88172645463325252ull) {
    std::string bytes(size, '\0');
    std::uint64_t state = seed;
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

// One large data file as games ship them: mostly text-like data, one part in five already packed
// (random), so the archive holds about a third of it.
void writeHugeFile(const fs::path& path) {
    std::ofstream out(path, std::ios::binary);
    for (std::uint64_t chunk = 0; chunk < kHugeEntry / kChunk; ++chunk) {
        const std::string bytes = chunk % 5 == 4 ? randomBytes(kChunk, chunk + 1)
                                                 : contentBytes(kChunk, static_cast<std::uint32_t>(chunk));
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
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
double mib(std::uint64_t bytes) { return static_cast<double>(bytes) / (1 << 20); }

// A line of a /proc status file in bytes ("RssAnon:", "VmHWM:"), 0 when it isn't there.
std::uint64_t statusBytes(const char* key, const std::string& status = "/proc/self/status") {
    std::ifstream lines(status);
    for (std::string line; std::getline(lines, line);)
        if (line.starts_with(key)) return std::strtoull(line.c_str() + std::strlen(key), nullptr, 10) * 1024;
    return 0;
}

struct Run {
    bool ok = false;
    double time = 0;
    std::uint64_t peakResident = 0;
    std::uint64_t peakAnonymous = 0;  // measured for unzipTo only
};

// unzipTo, with RssAnon sampled on another thread and the resident peak counted from its start.
Run runOurs(const fs::path& archive, const fs::path& target) {
    Run run;
    std::ofstream("/proc/self/clear_refs") << "5";  // starts VmHWM again from the current size
    std::atomic<bool> unpacking{true};
    std::uint64_t anonymous = statusBytes("RssAnon:");
    std::thread sampler([&] {
        while (unpacking) {
            anonymous = std::max(anonymous, statusBytes("RssAnon:"));
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    });
    const Clock::time_point start = Clock::now();
    const bw::Status result = bw::platform::unzipTo(archive, target);
    run.time = seconds(Clock::now() - start);
    unpacking = false;
    sampler.join();
    run.ok = result.ok();
    if (!run.ok) std::printf("unzipTo failed: %s\n", result.error().c_str());
    run.peakResident = statusBytes("VmHWM:");
    run.peakAnonymous = std::max(anonymous, statusBytes("RssAnon:"));
    return run;
}

// Another tool as a child process, its resident peak sampled from its own status while it runs.
// (The kernel's account of a child's peak starts from its parent's, since the child is made from
// the parent's memory before it loads the tool.)
Run runTool(const std::vector<std::string>& argv) {
    Run run;
    const Clock::time_point start = Clock::now();
    const pid_t pid = bw::test::startProgram(argv);  // answers once the tool is loaded
    if (pid < 0) return run;
    const std::string status = "/proc/" + std::to_string(pid) + "/status";
    int exit = 0;
    for (;;) {
        run.peakResident = std::max(run.peakResident, statusBytes("VmHWM:", status));
        const pid_t ended = waitpid(pid, &exit, WNOHANG);
        if (ended == pid) break;
        if (ended < 0) return run;
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    run.time = seconds(Clock::now() - start);
    run.ok = WIFEXITED(exit) && WEXITSTATUS(exit) == 0;
    if (!run.ok) std::printf("%s failed with status %d\n", argv[0].c_str(), exit);
    return run;
}

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    for (std::size_t start = 0; start <= dirs.size();) {
        const std::size_t end = std::min(dirs.find(':', start), dirs.size());
        if (end > start && ::access((fs::path(dirs.substr(start, end - start)) / program).c_str(), X_OK) == 0)
            return true;
        start = end + 1;
    }
    return false;
}

struct Tool {
    std::string name;
    bool available = true;
    double bestTime = 1e9;
    std::uint64_t peakResident = 0;
    std::uint64_t peakAnonymous = 0;
};

// Unpacks the archive with every tool, `rounds` times in turn, checking each result against the
// source; false when a tool fails.
bool compare(const fs::path& archive, const fs::path& work, std::uint64_t sourceBytes, int sourceFiles, int rounds) {
    const fs::path target = work / "out";
    std::vector<Tool> tools = {{"unzipTo"}, {"unzip -q"}, {"bsdtar"}};
    for (Tool& tool : tools) {
        if (tool.name == "unzipTo") continue;
        tool.available = onPath(tool.name.substr(0, tool.name.find(' ')));
        if (!tool.available) std::printf("%s is not installed: left out\n", tool.name.c_str());
    }
    for (int round = 0; round < rounds; ++round) {
        for (Tool& tool : tools) {
            if (!tool.available) continue;
            fs::remove_all(target);
            ::sync();  // the previous tool's writing doesn't slow this one down
            Run run;
            if (tool.name == "unzipTo") {
                run = runOurs(archive, target);
            } else if (tool.name == "unzip -q") {
                run = runTool({"unzip", "-q", archive.string(), "-d", target.string()});
            } else {
                fs::create_directories(target);
                run = runTool({"bsdtar", "-xf", archive.string(), "-C", target.string()});
            }
            int files = 0;
            if (!run.ok || treeBytes(target, files) != sourceBytes || files != sourceFiles) {
                std::printf("%s: wrong result\n", tool.name.c_str());
                return false;
            }
            tool.bestTime = std::min(tool.bestTime, run.time);
            tool.peakResident = std::max(tool.peakResident, run.peakResident);
            tool.peakAnonymous = std::max(tool.peakAnonymous, run.peakAnonymous);
        }
    }
    fs::remove_all(target);

    std::printf("  %-10s %10s %14s %16s\n", "tool", "best time", "peak resident", "peak anonymous");
    for (const Tool& tool : tools) {
        if (!tool.available) continue;
        const std::string anonymous = tool.name == "unzipTo" ? std::to_string(static_cast<int>(mib(tool.peakAnonymous) + 0.5)) + " MiB" : "-";
        std::printf("  %-10s %8.2f s %10.0f MiB %16s\n", tool.name.c_str(), tool.bestTime, mib(tool.peakResident),
                    anonymous.c_str());
    }
    const double ratio = tools[1].bestTime / tools[0].bestTime;
    const double anonymous = mib(tools[0].peakAnonymous);
    std::printf("  unzipTo against unzip -q: %.2f (target >= 1.00) %s\n", ratio, ratio >= 1.0 ? "ok" : "BELOW TARGET");
    std::printf("  unzipTo peak anonymous: %.0f MiB (target <= %.0f MiB) %s\n", anonymous, kAnonymousTarget,
                anonymous <= kAnonymousTarget ? "ok" : "ABOVE TARGET");
    return true;
}

// Zips `what` (inside `work`) into `archive` with the zip tool, as the studio's archives are made.
bool zipUp(const fs::path& work, const fs::path& archive, const std::string& what) {
    if (chdir(work.c_str()) != 0 || bw::test::runProgram({"zip", "-q", "-r", archive.string(), what}) != 0) {
        std::printf("zip failed\n");
        return false;
    }
    return true;
}

bool manyFiles(const fs::path& work) {
    const fs::path game = work / "game";
    for (int f = 0; f < kFolders; ++f) {
        const fs::path folder = game / "content" / ("set" + std::to_string(f));
        fs::create_directories(folder);
        for (int i = 0; i < kFilesPerFolder; ++i) {
            const auto seed = static_cast<std::uint32_t>(f * kFilesPerFolder + i);
            writeFile(folder / ("record" + std::to_string(i) + ".json"), contentBytes(200 + seed * 37 % 6000, seed));
        }
    }
    writeFile(game / "assets.pak", contentBytes(96u << 20, 7));
    writeFile(game / "music.pak", randomBytes(64u << 20));
    writeFile(game / "game", contentBytes(24u << 20, 9));
    const fs::path archive = work / "game.zip";
    if (!zipUp(work, archive, "game")) return false;
    int files = 0;
    const std::uint64_t bytes = treeBytes(game, files);
    fs::remove_all(game);
    std::printf("archive of many files: %d files, %.0f MiB unpacked, %.0f MiB packed\n", files, mib(bytes),
                mib(fs::file_size(archive)));
    const bool compared = compare(archive, work, bytes, files, 3);
    fs::remove(archive);
    return compared;
}

bool oneHugeEntry(const fs::path& work) {
    std::printf("making the archive of one 1 GiB entry (zip takes a while)...\n");
    std::fflush(stdout);
    writeHugeFile(work / "data.pak");
    const fs::path archive = work / "huge.zip";
    if (!zipUp(work, archive, "data.pak")) return false;
    fs::remove(work / "data.pak");
    std::printf("archive of one entry: 1 file, %.0f MiB unpacked, %.0f MiB packed\n", mib(kHugeEntry),
                mib(fs::file_size(archive)));
    const bool compared = compare(archive, work, kHugeEntry, 1, 3);
    fs::remove(archive);
    return compared;
}

}  // namespace

int main() {
    std::string pattern = (fs::temp_directory_path() / "bw-unzip-bench-XXXXXX").string();
    if (!mkdtemp(pattern.data())) return 1;
    const fs::path work = pattern;
    const bool ok = manyFiles(work) && oneHugeEntry(work);
    std::error_code ignored;
    fs::remove_all(work, ignored);
    return ok ? 0 : 1;
}
