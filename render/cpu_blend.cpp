// The per-pixel arithmetic of SDL2's software blitters, written so that the compiler
// vectorises each loop; on x86-64 a second copy for AVX2 is chosen at load time where the
// processor has it, twice as wide as the SSE2 every x86-64 processor has.
#include "render/cpu_blend.hpp"

#include <algorithm>

// Not under ThreadSanitizer: the loader runs the clones' resolvers before the sanitizer's runtime
// is set up, and their instrumented code then crashes the program before main.
#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__) && !defined(__SANITIZE_THREAD__)
#define BW_WIDE_LOOP __attribute__((target_clones("avx2", "default")))
#else
#define BW_WIDE_LOOP
#endif

namespace bw::cpu_blend {

namespace {

// The source's red and blue swapped into the target's order, green and alpha where they are.
inline std::uint32_t inTargetOrder(std::uint32_t s) {
    return (s & 0xff00ff00u) | (s & 0xffu) << 16 | ((s >> 16) & 0xffu);
}

// One pixel of blendSameOrderRow.
inline std::uint32_t blendSameOrder(std::uint32_t s, std::uint32_t t) {
    const std::uint32_t a = s >> 24, keep = 255 - a;
    const auto mix = [&](int shift) { return ((((s >> shift) & 0xffu) * a) >> 8) + ((((t >> shift) & 0xffu) * keep) >> 8); };
    const std::uint32_t alpha = ((255 * a) >> 8) + (((t >> 24) * keep) >> 8);
    const std::uint32_t out = alpha << 24 | mix(16) << 16 | mix(8) << 8 | mix(0);
    return a == 0 ? t : a == 255 ? s : out;
}

}  // namespace

BW_WIDE_LOOP void blendRow(std::uint32_t* __restrict target, const std::uint32_t* __restrict source, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t s = inTargetOrder(source[i]), t = target[i];
        const std::uint32_t a = s >> 24, keep = 256 - a;
        // t + ((s - t) * a >> 8) with the shift rounding down is (t * (256 - a) + s * a) >> 8.
        const std::uint32_t r = ((t & 0xffu) * keep + (s & 0xffu) * a) >> 8;
        const std::uint32_t g = (((t >> 8) & 0xffu) * keep + ((s >> 8) & 0xffu) * a) >> 8;
        const std::uint32_t b = (((t >> 16) & 0xffu) * keep + ((s >> 16) & 0xffu) * a) >> 8;
        const std::uint32_t alpha = a + (((t >> 24) * (255 - a)) >> 8);
        std::uint32_t out = alpha << 24 | b << 16 | g << 8 | r;
        out = a == 255 ? s : out;
        target[i] = a == 0 ? t : out;
    }
}

BW_WIDE_LOOP void blendSameOrderRow(std::uint32_t* __restrict target, const std::uint32_t* __restrict source,
                                   std::size_t n) {
    // Sprites are mostly runs of wholly transparent and wholly opaque pixels: eight at a time
    // those are skipped or copied.
    constexpr std::size_t kRun = 8;
    std::size_t i = 0;
    for (; i + kRun <= n; i += kRun) {
        std::uint32_t any = 0, all = 255;
        for (std::size_t j = 0; j < kRun; ++j) {
            any |= source[i + j] >> 24;
            all &= source[i + j] >> 24;
        }
        if (any == 0) continue;
        if (all == 255) {
            std::copy_n(source + i, kRun, target + i);
            continue;
        }
        for (std::size_t j = 0; j < kRun; ++j) target[i + j] = blendSameOrder(source[i + j], target[i + j]);
    }
    for (; i < n; ++i) target[i] = blendSameOrder(source[i], target[i]);
}

BW_WIDE_LOOP void blendColourRow(std::uint32_t* __restrict target, std::size_t n, std::uint32_t colour) {
    for (std::size_t i = 0; i < n; ++i) target[i] = blendSameOrder(colour, target[i]);
}

BW_WIDE_LOOP void addRow(std::uint32_t* __restrict target, const std::uint32_t* __restrict source, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t s = inTargetOrder(source[i]), t = target[i];
        const std::uint32_t a = s >> 24;
        const auto add = [&](int shift) {
            const std::uint32_t v = ((t >> shift) & 0xffu) + ((s >> shift) & 0xffu) * a / 255;
            return (v > 255 ? 255 : v) << shift;
        };
        target[i] = (t & 0xff000000u) | add(0) | add(8) | add(16);
    }
}

BW_WIDE_LOOP void multiplyRow(std::uint32_t* __restrict pixels, std::size_t n, std::uint32_t colour) {
    const std::uint32_t fr = colour & 0xffu, fg = (colour >> 8) & 0xffu, fb = (colour >> 16) & 0xffu;
    // x / 255 for x up to 255 * 255, without a division the vector units lack.
    const auto over255 = [](std::uint32_t x) { return (x + (x >> 8) + 1) >> 8; };
    for (std::size_t i = 0; i < n; ++i) {
        const std::uint32_t p = pixels[i];
        const std::uint32_t r = over255((p & 0xffu) * fr), g = over255(((p >> 8) & 0xffu) * fg);
        const std::uint32_t b = over255(((p >> 16) & 0xffu) * fb);
        pixels[i] = (p & 0xff000000u) | b << 16 | g << 8 | r;
    }
}

}  // namespace bw::cpu_blend
