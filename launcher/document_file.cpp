// Whole-file reading and write-by-replacement of the store's JSON documents.
#include "launcher/document_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

#include "platform/path_text.hpp"

namespace bw::launcher {

namespace fs = std::filesystem;
using platform::pathToUtf8;

bool writeDurably(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) return false;
    size_t done = 0;
    bool ok = true;
    while (ok && done < bytes.size()) {
        const ssize_t wrote = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) ok = false;
        else done += static_cast<size_t>(wrote);
    }
    ok = ok && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

namespace {

// Makes a rename in the folder survive a power cut; a failure here changes nothing that was
// written, so it is not reported.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

std::optional<std::string> readWholeFile(const fs::path& file) {
    // Plain reads rather than a stream: a stream opens a folder and then throws from its read.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[65536];
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got > 0) {
            text.append(buffer, static_cast<size_t>(got));
            continue;
        }
        if (got < 0 && errno == EINTR) continue;
        ::close(fd);
        if (got < 0) return std::nullopt;  // a folder, or a failing disk
        return text;
    }
}

Status writeJsonByReplacement(const fs::path& file, const json& document) {
    fs::path temporary = file;
    temporary += ".tmp";
    std::string text;
    try {
        text = document.dump(1, ' ', /*ensure_ascii=*/false, json::error_handler_t::strict);
    } catch (const json::exception&) {
        // A file name that isn't UTF-8 can't go into a JSON document.
        return fail("can't write " + pathToUtf8(temporary));
    }
    std::error_code ignored;
    if (file.has_parent_path()) fs::create_directories(file.parent_path(), ignored);
    if (!writeDurably(temporary, text)) return fail("can't write " + pathToUtf8(temporary));

    std::error_code ec;
    fs::rename(temporary, file, ec);
    if (ec) {
        fs::remove(file, ignored);
        fs::rename(temporary, file, ec);
        if (ec) return fail("can't write " + pathToUtf8(file));
    }
    syncFolder(file.parent_path());
    return {};
}

}  // namespace bw::launcher
