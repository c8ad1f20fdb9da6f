// Whole-file reading and write-by-replacement of the store's JSON documents.
#include "launcher/document_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "platform/new_file.hpp"
#include "platform/path_text.hpp"

namespace bw::launcher {

namespace fs = std::filesystem;
using platform::pathToUtf8;

namespace {

// Writes all bytes to the open regular file and forces them to disk before closing it.
bool writeAndSync(int fd, std::string_view bytes) {
    const bool ok = platform::writeAllBytes(fd, bytes) && ::fsync(fd) == 0;
    return ::close(fd) == 0 && ok;
}

// Makes a rename in the folder survive a power cut; a failure here changes nothing that was
// written, so it is not reported.
void syncFolder(const fs::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool writeDurably(const fs::path& file, std::string_view bytes) {
    // Non-blocking and only into a regular file: a named pipe left at the path would otherwise
    // hold the save until something reads it.
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC | O_NONBLOCK | O_NOCTTY, 0644);
    if (fd < 0) return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return false;
    }
    return writeAndSync(fd, bytes);
}

DocumentText readWholeFile(const fs::path& file, std::uint64_t maxBytes) {
    // Plain calls rather than a stream: a stream opens a folder and then throws from its read,
    // and its open of a named pipe waits for a writer.
    DocumentText read;
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0 || S_ISDIR(info.st_mode)) return read;
    read.outcome = DocumentRead::Unreadable;
    if (!S_ISREG(info.st_mode) || static_cast<std::uint64_t>(info.st_size) > maxBytes) return read;
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        read.outcome = DocumentRead::Absent;
        return read;
    }
    // Checked again on what was opened: the path may have been replaced in between.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return read;
    }
    std::string text;
    text.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[65536];
    ssize_t got = 0;
    // Stops at the end, at a read error, or once the file has grown past the limit while read.
    while (text.size() <= maxBytes) {
        got = ::read(fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) break;
        text.append(buffer, static_cast<std::size_t>(got));
    }
    ::close(fd);
    if (got == 0 && text.size() <= maxBytes) {
        read.outcome = DocumentRead::Read;
        read.text = std::move(text);
    }
    return read;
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
    // Made anew: a link left at the temporary name would have the document written through it,
    // and then itself renamed into the document's place.
    const int fd = platform::createNewFile(temporary, 0644);
    if (fd < 0 || !writeAndSync(fd, text)) return fail("can't write " + pathToUtf8(temporary));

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
