// Planting hostile things at a document's path, and waiting for a reader with a way out.
#include "tests/support/hostile_files.hpp"
#include "tests/support/wait_until.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <future>
#include <stdexcept>
#include <string>

namespace bw::test {

namespace fs = std::filesystem;

const char* hostileName(Hostile kind) {
    switch (kind) {
        case Hostile::NamedPipe: return "a named pipe";
        case Hostile::EndlessDevice: return "a link to /dev/zero";
        case Hostile::Oversized: return "an oversized document";
    }
    return "?";
}

void plantHostile(const fs::path& file, Hostile kind, std::string_view document, std::uint64_t limit) {
    std::error_code ignored;
    fs::remove_all(file, ignored);
    fs::create_directories(file.parent_path(), ignored);
    bool made = false;
    switch (kind) {
        case Hostile::NamedPipe: made = ::mkfifo(file.c_str(), 0600) == 0; break;
        case Hostile::EndlessDevice: made = ::symlink("/dev/zero", file.c_str()) == 0; break;
        case Hostile::Oversized: {
            std::ofstream out(file, std::ios::binary);
            const std::string blanks(1 << 20, ' ');
            for (std::uint64_t written = 0; written <= limit; written += blanks.size()) out << blanks;
            out << document;
            made = static_cast<bool>(out.flush());
            break;
        }
    }
    if (!made) throw std::runtime_error("can't plant " + std::string(hostileName(kind)) + " at " + file.string());
}

bool waitPromptly(std::function<void()> read, const fs::path& file) {
    std::future<void> done = std::async(std::launch::async, std::move(read));
    // Generous: a loaded machine is slow, but a reader that waits for a writer waits for ever.
    if (done.wait_for(kPatience) == std::future_status::ready) {
        done.get();
        return true;
    }
    // A reader stuck opening the pipe goes on once a writer came and went (it then reads its end);
    // a writer stuck opening it goes on once a reader is there, which stays until the writer is
    // done, so its write doesn't end the test with SIGPIPE.
    struct stat info {};
    int reader = -1;
    if (::lstat(file.c_str(), &info) == 0 && S_ISFIFO(info.st_mode)) {
        reader = ::open(file.c_str(), O_RDONLY | O_NONBLOCK);
        const int writer = ::open(file.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer >= 0) ::close(writer);
    }
    done.wait();
    if (reader >= 0) ::close(reader);
    return false;
}

}  // namespace bw::test
