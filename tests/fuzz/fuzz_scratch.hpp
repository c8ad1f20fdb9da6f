// A folder of its own for a fuzzer that reads files: made once, under /dev/shm when there is one
// (each input is written and read again, so memory beats a disk), removed when the fuzzer ends.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

namespace bw::fuzz {

inline void require(bool condition) {
    if (!condition) std::abort();
}

class Scratch {
public:
    Scratch() {
        namespace fs = std::filesystem;
        std::error_code ec;
        const fs::path base = fs::is_directory("/dev/shm", ec) && ::access("/dev/shm", W_OK) == 0
                                  ? fs::path("/dev/shm")
                                  : fs::temp_directory_path();
        std::string pattern = (base / "bw-fuzz-XXXXXX").string();
        require(::mkdtemp(pattern.data()) != nullptr);
        root_ = pattern;
    }
    ~Scratch() {
        std::error_code ignored;
        std::filesystem::remove_all(root_, ignored);
    }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;

    const std::filesystem::path& root() const { return root_; }

    // Writes `bytes` as the file `name` in the folder and answers its path.
    std::filesystem::path write(const std::string& name, std::string_view bytes) const {
        const std::filesystem::path file = root_ / name;
        std::ofstream out(file, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        require(static_cast<bool>(out.flush()));
        return file;
    }

private:
    std::filesystem::path root_;
};

}  // namespace bw::fuzz
