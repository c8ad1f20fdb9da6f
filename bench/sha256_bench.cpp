// Throughput of sha256File against the system's sha256sum and openssl on one 512 MiB file, with
// the three digests checked against each other.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cctype>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/sha256/sha256.hpp"
#include "platform/sha256/sha256_blocks.hpp"

// Writes a file of pseudo-random words to the temporary directory, times four ways of hashing it
// through best, removes it, then prints rates and ratios. The two command-line tools go through
// runCapture and digestIn, so their times include starting a process and reading its pipe. An
// empty string stands for failure along that path and ends in the digest comparison, which decides
// the exit code once the timings are done. The portable figure takes no part in that comparison.
extern char** environ;

namespace {

constexpr std::uint64_t kFileSize = 512ull << 20;
constexpr int kRuns = 3;

// Runs a program with an argument vector (no shell) and answers its standard output.
std::string runCapture(const std::vector<std::string>& argv) {
    int pipeEnds[2];
    if (::pipe(pipeEnds) != 0) return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    std::vector<char*> args;
    // The pointers borrow from argv's strings, which outlive the spawn call; the cast only
    // satisfies its parameter type.
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeEnds[1]);
    // The parent's write end has to be closed by now: while it stayed open, the read loop would
    // never see end of file.
    std::string out;
    if (rc == 0) {
        char buffer[4096];
        ssize_t got;
        while ((got = ::read(pipeEnds[0], buffer, sizeof buffer)) > 0) out.append(buffer, static_cast<size_t>(got));
        // Waiting comes after the pipe is drained, since a child blocked on a full pipe would
        // never exit.
        int status = 0;
        ::waitpid(pid, &status, 0);
        if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) out.clear();
    }
    ::close(pipeEnds[0]);
    return out;
}

// The first run of 64 hexadecimal digits in a tool's output.
std::string digestIn(const std::string& text) {
    size_t run = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const bool hex = (text[i] >= '0' && text[i] <= '9') || (text[i] >= 'a' && text[i] <= 'f');
        run = hex ? run + 1 : 0;
        // A longer run is no digest: with 70 digits, the 64th is followed by another, and the
        // count then passes 64 without matching again.
        if (run == 64 && (i + 1 == text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1]))))
            return text.substr(i - 63, 64);
    }
    return {};
}

struct Timing {
    // Larger than any real duration, so the first run always replaces it.
    double seconds = 1e300;
    std::string digest;
};

// Best of several runs, so that all three read the file from the page cache alike.
Timing best(const std::function<std::string()>& hash) {
    Timing t;
    for (int run = 0; run < kRuns; ++run) {
        const auto start = std::chrono::steady_clock::now();
        std::string digest = hash();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (s < t.seconds) t.seconds = s;
        // The digest kept is the last run's, whichever run was fastest.
        t.digest = std::move(digest);
    }
    return t;
}

// The portable compression over the file's whole blocks (no padding): what machines without the
// SHA instructions get. Answers the chaining value's first word, so the work can't be skipped.
std::string portableBlocks(const std::filesystem::path& file) {
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return {};
    // 65536 bytes are 1024 blocks of 64, and the file is 8192 such buffers, so full reads leave no
    // remainder for the division to drop.
    std::vector<std::uint8_t> buffer(65536);
    bw::platform::sha256_blocks::State state{};
    ssize_t got;
    while ((got = ::read(fd, buffer.data(), buffer.size())) > 0)
        bw::platform::sha256_blocks::compressPortable(state, buffer.data(), static_cast<size_t>(got) / 64);
    ::close(fd);
    return std::to_string(state[0]);
}

}  // namespace

int main() {
    namespace fs = std::filesystem;
    const fs::path file = fs::temp_directory_path() / ("bw-sha256-bench-" + std::to_string(::getpid()) + ".bin");
    {
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        std::mt19937_64 random(42);
        // 131072 words of 8 bytes make 1 MiB, so 512 passes land exactly on kFileSize.
        std::vector<std::uint64_t> chunk(1 << 17);
        for (std::uint64_t written = 0; written < kFileSize; written += chunk.size() * 8) {
            for (auto& word : chunk) word = random();
            out.write(reinterpret_cast<const char*>(chunk.data()), static_cast<std::streamsize>(chunk.size() * 8));
        }
        // Stream failure bits stick, so one check here also catches a failed open or an earlier
        // failed write.
        if (!out) {
            std::fprintf(stderr, "can't write %s\n", file.c_str());
            return 1;
        }
    }
    // The stream went out of scope above, which flushed and closed the file before anything reads
    // it.
    const std::string path = file.string();
    const Timing ours = best([&] { return bw::platform::sha256File(file); });
    const Timing coreutils = best([&] { return digestIn(runCapture({"sha256sum", "--", path})); });
    const Timing openssl = best([&] { return digestIn(runCapture({"openssl", "dgst", "-sha256", path})); });
    const Timing portable = best([&] { return portableBlocks(file); });
    fs::remove(file);

    const double mib = static_cast<double>(kFileSize) / (1 << 20);
    std::printf("sha256File   %8.1f MiB/s  %s\n", mib / ours.seconds, ours.digest.c_str());
    std::printf("sha256sum    %8.1f MiB/s  %s\n", mib / coreutils.seconds, coreutils.digest.c_str());
    std::printf("openssl dgst %8.1f MiB/s  %s\n", mib / openssl.seconds, openssl.digest.c_str());
    std::printf("portable code %7.1f MiB/s  (used where the processor has no SHA instructions: %s here)\n",
                mib / portable.seconds, bw::platform::sha256_blocks::hasShaInstructions() ? "not" : "yes");
    // Their time over ours: 0.6 s against 0.3 s gives 2.00x, so above 1 means sha256File is
    // faster.
    std::printf("ratio to sha256sum: %.2fx (target >= 1.0); portable code %.2fx\n", coreutils.seconds / ours.seconds,
                coreutils.seconds / portable.seconds);
    std::printf("ratio to openssl:   %.2fx (target >= 0.6)\n", openssl.seconds / ours.seconds);
    // Without the empty check, three failed runs would compare equal and pass.
    if (ours.digest.empty() || ours.digest != coreutils.digest || ours.digest != openssl.digest) {
        std::printf("digests disagree\n");
        return 1;
    }
    return 0;
}
