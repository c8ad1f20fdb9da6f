// SHA-256: a scalar compression function with the rounds unrolled and a rolling 16-word message
// schedule, and a file reader that streams through one 64 KiB buffer.
#include "platform/sha256.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace bw::platform {

namespace {

// Turns bytes into a SHA-256 digest written as 64 lower-case hex digits. Input of any length goes
// through update, which holds back an unfinished block in the state and hands full 64-byte blocks
// to compress, where they are mixed into the chaining value. finishHex sends the padding and the
// length down the same path and then prints the chaining value. That changes the state, so
// finishHex comes last and each digest needs a fresh Sha256, as both helpers at the end make.
constexpr std::uint32_t kRound[64] = {
    0x428a2f98u, 0x71374491u, 0xb5c0fbcfu, 0xe9b5dba5u, 0x3956c25bu, 0x59f111f1u, 0x923f82a4u, 0xab1c5ed5u,
    0xd807aa98u, 0x12835b01u, 0x243185beu, 0x550c7dc3u, 0x72be5d74u, 0x80deb1feu, 0x9bdc06a7u, 0xc19bf174u,
    0xe49b69c1u, 0xefbe4786u, 0x0fc19dc6u, 0x240ca1ccu, 0x2de92c6fu, 0x4a7484aau, 0x5cb0a9dcu, 0x76f988dau,
    0x983e5152u, 0xa831c66du, 0xb00327c8u, 0xbf597fc7u, 0xc6e00bf3u, 0xd5a79147u, 0x06ca6351u, 0x14292967u,
    0x27b70a85u, 0x2e1b2138u, 0x4d2c6dfcu, 0x53380d13u, 0x650a7354u, 0x766a0abbu, 0x81c2c92eu, 0x92722c85u,
    0xa2bfe8a1u, 0xa81a664bu, 0xc24b8b70u, 0xc76c51a3u, 0xd192e819u, 0xd6990624u, 0xf40e3585u, 0x106aa070u,
    0x19a4c116u, 0x1e376c08u, 0x2748774cu, 0x34b0bcb5u, 0x391c0cb3u, 0x4ed8aa4au, 0x5b9cca4fu, 0x682e6ff3u,
    0x748f82eeu, 0x78a5636fu, 0x84c87814u, 0x8cc70208u, 0x90befffau, 0xa4506cebu, 0xbef9a3f7u, 0xc67178f2u,
};

// n must stay within 1 to 31, since a shift by 32 is undefined; the callers use 2 to 25.
inline std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// Copies instead of casting because the input may be unaligned. The swap relies on a little-endian
// processor: bytes 01 02 03 04 become 0x01020304.
inline std::uint32_t loadBigEndian(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return __builtin_bswap32(v);
}

// One round; the caller rotates the roles of the eight working words instead of moving them.
#define BW_SHA_ROUND(a, b, c, d, e, f, g, h, k, w)                                      \
    do {                                                                                \
        const std::uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) +         \
                                 (g ^ (e & (f ^ g))) + (k) + (w);                       \
        const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) +             \
                                 ((a & b) | (c & (a | b)));                             \
        d += t1;                                                                        \
        h = t1 + t2;                                                                    \
    } while (0)

// Expands schedule word i (i >= 16) in place in the 16-word ring.
#define BW_SHA_SCHEDULE(w, i)                                                           \
    (w[(i) & 15] += (rotr(w[((i) - 2) & 15], 17) ^ rotr(w[((i) - 2) & 15], 19) ^        \
                     (w[((i) - 2) & 15] >> 10)) +                                       \
                    w[((i) - 7) & 15] +                                                 \
                    (rotr(w[((i) - 15) & 15], 7) ^ rotr(w[((i) - 15) & 15], 18) ^       \
                     (w[((i) - 15) & 15] >> 3)))

// Each round writes only its d and h, so shifting the names by one place replaces seven moves.
// After eight rounds every name is back in its first role, and the next group can start the same
// way.
#define BW_SHA_EIGHT(i, W)                                                              \
    BW_SHA_ROUND(a, b, c, d, e, f, g, h, kRound[(i) + 0], W((i) + 0));                  \
    BW_SHA_ROUND(h, a, b, c, d, e, f, g, kRound[(i) + 1], W((i) + 1));                  \
    BW_SHA_ROUND(g, h, a, b, c, d, e, f, kRound[(i) + 2], W((i) + 2));                  \
    BW_SHA_ROUND(f, g, h, a, b, c, d, e, kRound[(i) + 3], W((i) + 3));                  \
    BW_SHA_ROUND(e, f, g, h, a, b, c, d, kRound[(i) + 4], W((i) + 4));                  \
    BW_SHA_ROUND(d, e, f, g, h, a, b, c, kRound[(i) + 5], W((i) + 5));                  \
    BW_SHA_ROUND(c, d, e, f, g, h, a, b, kRound[(i) + 6], W((i) + 6));                  \
    BW_SHA_ROUND(b, c, d, e, f, g, h, a, kRound[(i) + 7], W((i) + 7))

// Compresses `count` consecutive 64-byte blocks into the chaining value.
void compress(std::array<std::uint32_t, 8>& state, const std::uint8_t* data, std::size_t count) {
    // Sixteen words are enough because word i is built from words i-16, i-15, i-7 and i-2. Word 16
    // overwrites w[0], adding to it from w[1], w[9] and w[14], so words must be expanded strictly
    // in order.
    std::uint32_t w[16];
    for (; count > 0; --count, data += 64) {
        for (int i = 0; i < 16; ++i) w[i] = loadBigEndian(data + 4 * i);
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
#define BW_SHA_FIRST(i) w[i]
#define BW_SHA_NEXT(i) BW_SHA_SCHEDULE(w, i)
        BW_SHA_EIGHT(0, BW_SHA_FIRST);
        BW_SHA_EIGHT(8, BW_SHA_FIRST);
        BW_SHA_EIGHT(16, BW_SHA_NEXT);
        BW_SHA_EIGHT(24, BW_SHA_NEXT);
        BW_SHA_EIGHT(32, BW_SHA_NEXT);
        BW_SHA_EIGHT(40, BW_SHA_NEXT);
        BW_SHA_EIGHT(48, BW_SHA_NEXT);
        BW_SHA_EIGHT(56, BW_SHA_NEXT);
#undef BW_SHA_FIRST
#undef BW_SHA_NEXT
        // Adding to the old state, modulo 2^32, chains this block to those before it.
        state[0] += a; state[1] += b; state[2] += c; state[3] += d;
        state[4] += e; state[5] += f; state[6] += g; state[7] += h;
    }
}

#undef BW_SHA_EIGHT
#undef BW_SHA_SCHEDULE
#undef BW_SHA_ROUND

constexpr std::size_t kReadSize = 65536;

}  // namespace

void Sha256::update(const void* data, std::size_t size) {
    auto bytes = static_cast<const std::uint8_t*>(data);
    bitLength += static_cast<std::uint64_t>(size) * 8;
    if (buffered > 0) {
        // With 10 bytes held and 100 arriving, 54 complete the block and the other 46 end up
        // buffered below.
        const std::size_t take = std::min<std::size_t>(size, 64 - buffered);
        std::memcpy(block.data() + buffered, bytes, take);
        buffered += take;
        bytes += take;
        size -= take;
        if (buffered < 64) return;
        compress(hash, block.data(), 1);
        buffered = 0;
    }
    // Whole blocks are compressed straight from the input, without a copy.
    const std::size_t whole = size / 64;
    if (whole > 0) compress(hash, bytes, whole);
    bytes += whole * 64;
    size -= whole * 64;
    // Fewer than 64 bytes remain and the block is free by now, so they go to its start.
    if (size > 0) std::memcpy(block.data(), bytes, size);
    buffered = size;
}

std::string Sha256::finishHex() {
    // Saved first, because the update calls below add the padding to bitLength as well.
    const std::uint64_t length = bitLength;
    static const std::uint8_t kPadding[64] = {0x80};
    // Leaves exactly 8 bytes of a block for the length. With 3 bytes buffered the padding is 53;
    // with 60 it is also 60, running into a second block. The range is 1 to 64, which kPadding
    // just covers.
    const std::size_t padding = buffered < 56 ? 56 - buffered : 120 - buffered;
    update(kPadding, padding);
    std::uint8_t tail[8];
    for (int i = 0; i < 8; ++i) tail[i] = static_cast<std::uint8_t>(length >> (56 - 8 * i));
    // Fills the last block, so update compresses it and the hash is final.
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
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    // Empty text marks every failure here; it can't be mistaken for a digest, which has 64 digits.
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
        // A read may return less than asked for; update takes pieces of any size, so only the
        // count matters.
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
