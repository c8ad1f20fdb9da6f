// SHA-256 of memory and files: block buffering, padding, the hexadecimal digest, and a file reader
// that streams through one 64 KiB buffer.
#include "platform/sha256/sha256.hpp"

#include "platform/sha256/sha256_blocks.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace bw::platform {

namespace {

constexpr std::size_t kReadSize = 65536;

}  // namespace

void Sha256::update(const void* data, std::size_t size) {
    auto bytes = static_cast<const std::uint8_t*>(data);
    bitLength += static_cast<std::uint64_t>(size) * 8;
    if (buffered > 0) {
        const std::size_t take = std::min<std::size_t>(size, 64 - buffered);
        std::memcpy(block.data() + buffered, bytes, take);
        buffered += take;
        bytes += take;
        size -= take;
        if (buffered < 64) return;
        sha256_blocks::compress(hash, block.data(), 1);
        buffered = 0;
    }
    // Whole blocks are compressed straight from the input, without a copy.
    const std::size_t whole = size / 64;
    if (whole > 0) sha256_blocks::compress(hash, bytes, whole);
    bytes += whole * 64;
    size -= whole * 64;
    if (size > 0) std::memcpy(block.data(), bytes, size);
    buffered = size;
}

std::string Sha256::finishHex() {
    const std::uint64_t length = bitLength;
    static const std::uint8_t kPadding[64] = {0x80};
    const std::size_t padding = buffered < 56 ? 56 - buffered : 120 - buffered;
    update(kPadding, padding);
    std::uint8_t tail[8];
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<std::uint8_t>(length >> (56 - 8 * i));
    update(tail, 8);

    static const char kDigits[] = "0123456789abcdef";
    std::string text(64, '0');
    for (std::size_t word = 0; word < 8; ++word)
        for (std::size_t nibble = 0; nibble < 8; ++nibble)
            text[word * 8 + nibble] = kDigits[(hash[word] >> (28 - 4 * nibble)) & 0xF];
    return text;
}

std::string sha256Hex(std::string_view bytes) {
    Sha256 state;
    state.update(bytes.data(), bytes.size());
    return state.finishHex();
}

std::string sha256File(const std::filesystem::path& path) {
    // Without O_NONBLOCK a named pipe would hold the open until some writer came; a regular file
    // reads the same either way.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return {};
    struct Closer {
        int fd;
        ~Closer() { ::close(fd); }
    } closer{fd};
    // A folder opens for reading but has no bytes; a device or pipe may never end. Only a regular
    // file has a digest.
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) return {};

    std::vector<std::uint8_t> buffer(kReadSize);
    Sha256 state;
    for (;;) {
        const ssize_t got = ::read(fd, buffer.data(), buffer.size());
        if (got == 0) break;
        if (got < 0) {
            if (errno == EINTR) continue;
            // A digest of part of the file would be recorded as if it were the whole.
            return {};
        }
        state.update(buffer.data(), static_cast<std::size_t>(got));
    }
    return state.finishHex();
}

}  // namespace bw::platform
