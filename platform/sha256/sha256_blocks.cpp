// SHA-256 compression: portable code with the rounds unrolled, the working words renamed instead
// of moved and a rolling 16-word schedule; and the x86 SHA instructions where the processor has
// them, which run several times faster.
#include "platform/sha256/sha256_blocks.hpp"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define BW_SHA_X86 1
#else
#define BW_SHA_X86 0
#endif

namespace bw::platform::sha256_blocks {

namespace {

// Aligned to 16 bytes because compressShaInstructions reads it four constants at a time with
// _mm_load_si128, which faults on an unaligned address.
alignas(16) constexpr std::uint32_t kRound[64] = {
    0x428a2f98u, 0x71374491u, 0xb5c0fbcfu, 0xe9b5dba5u, 0x3956c25bu, 0x59f111f1u, 0x923f82a4u, 0xab1c5ed5u,
    0xd807aa98u, 0x12835b01u, 0x243185beu, 0x550c7dc3u, 0x72be5d74u, 0x80deb1feu, 0x9bdc06a7u, 0xc19bf174u,
    0xe49b69c1u, 0xefbe4786u, 0x0fc19dc6u, 0x240ca1ccu, 0x2de92c6fu, 0x4a7484aau, 0x5cb0a9dcu, 0x76f988dau,
    0x983e5152u, 0xa831c66du, 0xb00327c8u, 0xbf597fc7u, 0xc6e00bf3u, 0xd5a79147u, 0x06ca6351u, 0x14292967u,
    0x27b70a85u, 0x2e1b2138u, 0x4d2c6dfcu, 0x53380d13u, 0x650a7354u, 0x766a0abbu, 0x81c2c92eu, 0x92722c85u,
    0xa2bfe8a1u, 0xa81a664bu, 0xc24b8b70u, 0xc76c51a3u, 0xd192e819u, 0xd6990624u, 0xf40e3585u, 0x106aa070u,
    0x19a4c116u, 0x1e376c08u, 0x2748774cu, 0x34b0bcb5u, 0x391c0cb3u, 0x4ed8aa4au, 0x5b9cca4fu, 0x682e6ff3u,
    0x748f82eeu, 0x78a5636fu, 0x84c87814u, 0x8cc70208u, 0x90befffau, 0xa4506cebu, 0xbef9a3f7u, 0xc67178f2u,
};

// n has to stay within 1 to 31: at 0 the left shift would be by 32, which is undefined for a
// 32-bit value.
inline std::uint32_t rotr(std::uint32_t x, int n) { return (x >> n) | (x << (32 - n)); }

// memcpy lets p have any alignment, which matters because update passes the caller's bytes
// straight through. On a little-endian processor the bytes 61 62 63 80 load as 0x80636261 and are
// swapped to 0x61626380.
inline std::uint32_t loadBigEndian(const std::uint8_t* p) {
    std::uint32_t v;
    std::memcpy(&v, p, 4);
    return __builtin_bswap32(v);
}

// One round. Maj(a,b,c) is written as b ^ ((a^b) & (b^c)); the next round's (b^c) is this
// round's (a^b), so it is handed on in `ab`/`bc` rather than computed again.
#define BW_SHA_ROUND(a, b, c, d, e, f, g, h, i, w, ab, bc)                              \
    do {                                                                                \
        const std::uint32_t t1 = h + (rotr(e, 6) ^ rotr(e, 11) ^ rotr(e, 25)) +         \
                                 (g ^ (e & (f ^ g))) + kRound[i] + (w);                 \
        ab = a ^ b;                                                                     \
        const std::uint32_t t2 = (rotr(a, 2) ^ rotr(a, 13) ^ rotr(a, 22)) +             \
                                 (b ^ (ab & bc));                                       \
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

// Instead of moving eight variables each round, the argument list shifts by one place, so after
// eight rounds every name is back in its own role. x and y swap between `ab` and `bc` each round;
// eight being even, y holds the last a^b just where the next batch reads it as `bc`.
#define BW_SHA_EIGHT(i, W)                                                              \
    BW_SHA_ROUND(a, b, c, d, e, f, g, h, (i) + 0, W((i) + 0), x, y);                    \
    BW_SHA_ROUND(h, a, b, c, d, e, f, g, (i) + 1, W((i) + 1), y, x);                    \
    BW_SHA_ROUND(g, h, a, b, c, d, e, f, (i) + 2, W((i) + 2), x, y);                    \
    BW_SHA_ROUND(f, g, h, a, b, c, d, e, (i) + 3, W((i) + 3), y, x);                    \
    BW_SHA_ROUND(e, f, g, h, a, b, c, d, (i) + 4, W((i) + 4), x, y);                    \
    BW_SHA_ROUND(d, e, f, g, h, a, b, c, (i) + 5, W((i) + 5), y, x);                    \
    BW_SHA_ROUND(c, d, e, f, g, h, a, b, (i) + 6, W((i) + 6), x, y);                    \
    BW_SHA_ROUND(b, c, d, e, f, g, h, a, (i) + 7, W((i) + 7), y, x)

}  // namespace

void compressPortable(State& state, const std::uint8_t* data, std::size_t count) {
    std::uint32_t w[16];
    for (; count > 0; --count, data += 64) {
        for (int i = 0; i < 16; ++i) w[i] = loadBigEndian(data + 4 * i);
        std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
        std::uint32_t e = state[4], f = state[5], g = state[6], h = state[7];
        // y stands in for the a^b of a round before the first; x is written before it is read.
        std::uint32_t x = 0, y = b ^ c;
#define BW_SHA_FIRST(i) w[i]
// This changes the ring, so BW_SHA_ROUND must use its `w` argument exactly once and the rounds
// must run in order. In round 16, w[0] still holds word 0 and gains terms from w[14], w[9] and
// w[1], becoming word 16.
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
        // The block's result is added to the chaining value, modulo 2^32, so the next block starts
        // from both.
        state[0] += a; state[1] += b; state[2] += c; state[3] += d;
        state[4] += e; state[5] += f; state[6] += g; state[7] += h;
    }
}

#undef BW_SHA_EIGHT
#undef BW_SHA_SCHEDULE
#undef BW_SHA_ROUND

#if BW_SHA_X86

// Asked of cpuid directly: clang's __builtin_cpu_supports doesn't know "sha".
bool hasShaInstructions() {
    // A static local is initialised once, even with several threads calling, so later calls only
    // read the stored answer.
    static const bool has = [] {
        unsigned a = 0, b = 0, c = 0, d = 0;
        if (!__get_cpuid(1, &a, &b, &c, &d)) return false;
        // Both bits are taken from c here because the next cpuid call overwrites it.
        const bool sse41 = (c & (1u << 19)) != 0, ssse3 = (c & (1u << 9)) != 0;
        if (!__get_cpuid_count(7, 0, &a, &b, &c, &d)) return false;
        return sse41 && ssse3 && (b & (1u << 29)) != 0;
    }();
    return has;
}

// The instructions keep the working words as the pairs ABEF and CDGH; each sha256rnds2 does two
// rounds, and sha256msg1/msg2 expand the schedule four words at a time.
__attribute__((target("sha,sse4.1,ssse3"))) void compressShaInstructions(State& state, const std::uint8_t* data,
                                                                        std::size_t count) {
    // Reverses the bytes within each 32-bit lane, the vector form of loadBigEndian.
    const __m128i byteSwap = _mm_set_epi64x(0x0c0d0e0f08090a0bLL, 0x0405060700010203LL);
    __m128i tmp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[0]));
    __m128i cdgh = _mm_loadu_si128(reinterpret_cast<const __m128i*>(&state[4]));
    // Written from the highest lane down, tmp becomes CDAB and cdgh becomes EFGH; the align then
    // joins AB with EF, and the blend joins CD with GH.
    tmp = _mm_shuffle_epi32(tmp, 0xB1);
    cdgh = _mm_shuffle_epi32(cdgh, 0x1B);
    __m128i abef = _mm_alignr_epi8(tmp, cdgh, 8);
    cdgh = _mm_blend_epi16(cdgh, tmp, 0xF0);

    for (; count > 0; --count, data += 64) {
        const __m128i abefSaved = abef, cdghSaved = cdgh;
        // A ring of four vectors, 16 schedule words in all: group n finds its words in w[n & 3].
        __m128i w[4];
        // Sixteen groups of four rounds; the loop is unrolled by the compiler, so every index is
        // a constant and the four schedule vectors stay in registers.
#pragma GCC unroll 16
        for (int group = 0; group < 16; ++group) {
            __m128i& current = w[group & 3];
            if (group < 4)
                current = _mm_shuffle_epi8(_mm_loadu_si128(reinterpret_cast<const __m128i*>(data + 16 * group)),
                                           byteSwap);
            __m128i message = _mm_add_epi32(current,
                                            _mm_load_si128(reinterpret_cast<const __m128i*>(&kRound[4 * group])));
            // Two rounds use the low two lanes of message and yield the new ABEF, while the old
            // ABEF serves as the new CDGH. The variables therefore trade roles here, and the
            // second call below trades them back.
            cdgh = _mm_sha256rnds2_epu32(cdgh, abef, message);
            // Finishes the next group's words, from group 3 (words 16 to 19) to group 14 (words 60
            // to 63). At group 3 the align picks words 9 to 12, the ones seven places back, and
            // msg2 adds the terms from two places back.
            if (group >= 3 && group <= 14) {
                __m128i& next = w[(group + 1) & 3];
                next = _mm_add_epi32(next, _mm_alignr_epi8(current, w[(group + 3) & 3], 4));
                next = _mm_sha256msg2_epu32(next, current);
            }
            // Brings the upper two lanes down for the second pair of rounds.
            message = _mm_shuffle_epi32(message, 0x0E);
            abef = _mm_sha256rnds2_epu32(abef, cdgh, message);
            // Starts the words used four groups later: group 1 turns words 0 to 3 into the first
            // part of 16 to 19. It has to follow the step above, which still reads the previous
            // vector unchanged; past group 12 no further words are needed.
            if (group >= 1 && group <= 12) {
                __m128i& previous = w[(group + 3) & 3];
                previous = _mm_sha256msg1_epu32(previous, current);
            }
        }
        abef = _mm_add_epi32(abef, abefSaved);
        cdgh = _mm_add_epi32(cdgh, cdghSaved);
    }

    // Undoes the packing done before the loop, so state again holds a to h in order.
    tmp = _mm_shuffle_epi32(abef, 0x1B);
    cdgh = _mm_shuffle_epi32(cdgh, 0xB1);
    abef = _mm_blend_epi16(tmp, cdgh, 0xF0);
    cdgh = _mm_alignr_epi8(cdgh, tmp, 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[0]), abef);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(&state[4]), cdgh);
}

#else

bool hasShaInstructions() { return false; }

// Keeps the same interface on other processors, with the same result from the portable code.
void compressShaInstructions(State& state, const std::uint8_t* data, std::size_t count) {
    compressPortable(state, data, count);
}

#endif

// The check guards against running instructions the processor lacks. Both versions give the same
// state, and a count of 0 leaves it unchanged.
void compress(State& state, const std::uint8_t* data, std::size_t count) {
    if (hasShaInstructions()) compressShaInstructions(state, data, count);
    else compressPortable(state, data, count);
}

}  // namespace bw::platform::sha256_blocks
