// A main for a fuzz target outside libFuzzer: runs its LLVMFuzzerTestOneInput once on the empty
// input and once on each file named on the command line or lying under a folder named there, in
// path order, as libFuzzer runs the files it is given. A target that breaks a promise aborts, as
// it would under the fuzzer, so an ordinary sanitized build checks every seed of every target.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

namespace fs = std::filesystem;

// Runs one input from a buffer of exactly its size, so the sanitizer sees a read past its end.
void runInput(const std::string& bytes) {
    auto buffer = std::make_unique<std::uint8_t[]>(std::max<std::size_t>(bytes.size(), 1));
    std::copy(bytes.begin(), bytes.end(), buffer.get());
    LLVMFuzzerTestOneInput(buffer.get(), bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<fs::path> inputs;
    for (int i = 1; i < argc; ++i) {
        const fs::path given = argv[i];
        std::error_code error;
        if (fs::is_directory(given, error)) {
            for (const auto& entry :
                 fs::recursive_directory_iterator(given, fs::directory_options::follow_directory_symlink))
                if (entry.is_regular_file()) inputs.push_back(entry.path());
        } else if (fs::is_regular_file(given, error)) {
            inputs.push_back(given);
        } else {
            std::fprintf(stderr, "no input file or folder at %s\n", argv[i]);
            return 2;
        }
    }
    std::sort(inputs.begin(), inputs.end());

    runInput({});
    for (const fs::path& input : inputs) {
        std::ifstream in(input, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (!in.eof() && in.fail()) {
            std::fprintf(stderr, "can't read %s\n", input.c_str());
            return 2;
        }
        std::fprintf(stderr, "%s (%zu bytes)\n", input.c_str(), bytes.size());
        runInput(bytes);
    }
    std::printf("replayed the empty input and %zu file(s)\n", inputs.size());
    return 0;
}
