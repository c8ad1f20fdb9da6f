// A small RGBA image with the drawing steps the asset generators share: fills, dithered gradients,
// ridgelines, text from a TrueType font rasterised without anti-aliasing, 2x enlargement, PNG output.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

namespace tools {

struct Rgba {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

constexpr Rgba hex(std::uint32_t rgb, std::uint8_t a = 255) {
    return Rgba{std::uint8_t(rgb >> 16), std::uint8_t(rgb >> 8), std::uint8_t(rgb), a};
}

// Deterministic hash noise, so every run of a generator gives the same bytes.
inline std::uint32_t hash(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    std::uint32_t h = x * 0x8da6b343u ^ y * 0xd8163841u ^ seed * 0xcb1ab31fu;
    h ^= h >> 13; h *= 0x5bd1e995u; h ^= h >> 15;
    return h;
}
inline float noise01(std::uint32_t x, std::uint32_t y, std::uint32_t seed) {
    return float(hash(x, y, seed) & 0xFFFF) / 65535.0f;
}

// Smooth 1-D value noise over x, in [0, 1].
inline float ridge(float x, float period, std::uint32_t seed) {
    const float t = x / period;
    const auto i = std::uint32_t(std::floor(t));
    const float f = t - std::floor(t);
    const float a = noise01(i, 0, seed), b = noise01(i + 1, 0, seed);
    const float s = f * f * (3 - 2 * f);
    return a + (b - a) * s;
}

class Canvas {
public:
    Canvas(int w, int h, Rgba fill = {0, 0, 0, 0}) : w_(w), h_(h), px_(size_t(w) * size_t(h), fill) {}

    int width() const { return w_; }
    int height() const { return h_; }
    Rgba at(int x, int y) const { return px_[size_t(y) * size_t(w_) + size_t(x)]; }
    const std::vector<Rgba>& pixels() const { return px_; }

    void set(int x, int y, Rgba c) {
        if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
        auto& d = px_[size_t(y) * size_t(w_) + size_t(x)];
        if (c.a == 255 || d.a == 0) { d = c; return; }
        const int a = c.a;
        d.r = std::uint8_t((c.r * a + d.r * (255 - a)) / 255);
        d.g = std::uint8_t((c.g * a + d.g * (255 - a)) / 255);
        d.b = std::uint8_t((c.b * a + d.b * (255 - a)) / 255);
        d.a = std::uint8_t(std::max<int>(d.a, a));
    }
    void fill(int x, int y, int w, int h, Rgba c) {
        for (int j = y; j < y + h; ++j)
            for (int i = x; i < x + w; ++i) set(i, j, c);
    }
    void outline(int x, int y, int w, int h, Rgba c) {
        fill(x, y, w, 1, c); fill(x, y + h - 1, w, 1, c);
        fill(x, y, 1, h, c); fill(x + w - 1, y, 1, h, c);
    }
    void disc(float cx, float cy, float r, Rgba c) {
        for (int y = int(cy - r) - 1; y <= int(cy + r) + 1; ++y)
            for (int x = int(cx - r) - 1; x <= int(cx + r) + 1; ++x)
                if ((x + 0.5f - cx) * (x + 0.5f - cx) + (y + 0.5f - cy) * (y + 0.5f - cy) <= r * r) set(x, y, c);
    }
    // Vertical gradient through the colour bands, blended by a 4x4 ordered dither (no smooth ramps).
    void bands(int y0, int y1, const std::vector<Rgba>& colours) {
        static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
        const int n = int(colours.size());
        for (int y = y0; y < y1; ++y) {
            const float t = float(y - y0) / float(std::max(1, y1 - y0 - 1)) * float(n - 1);
            const int k = std::min(n - 2, int(t));
            const float f = t - float(k);
            for (int x = 0; x < w_; ++x) {
                const float threshold = (float(bayer[y & 3][x & 3]) + 0.5f) / 16.0f;
                set(x, y, f > threshold ? colours[size_t(k + 1)] : colours[size_t(k)]);
            }
        }
    }
    // Fills everything below a ridgeline made of two octaves of value noise.
    void hills(float base, float amplitude, float period, std::uint32_t seed, Rgba c) {
        for (int x = 0; x < w_; ++x) {
            const float n = ridge(float(x), period, seed) * 0.7f + ridge(float(x), period / 3, seed + 7) * 0.3f;
            const int top = int(base - n * amplitude);
            fill(x, top, 1, h_ - top, c);
        }
    }
    void blit(const Canvas& src, int dx, int dy) {
        for (int y = 0; y < src.h_; ++y)
            for (int x = 0; x < src.w_; ++x) set(dx + x, dy + y, src.at(x, y));
    }
    Canvas doubled() const {
        Canvas out(w_ * 2, h_ * 2);
        for (int y = 0; y < h_ * 2; ++y)
            for (int x = 0; x < w_ * 2; ++x) out.px_[size_t(y) * size_t(out.w_) + size_t(x)] = at(x / 2, y / 2);
        return out;
    }
    bool savePng(const std::string& path) const;
    bool saveBmp32(const std::string& path) const;

private:
    int w_, h_;
    std::vector<Rgba> px_;
};

// A TrueType font rasterised hard-edged (coverage of at least half a pixel counts), for pixel-art text.
class PixelFont {
public:
    bool load(const std::string& ttfPath);
    // Draws text with its top-left at (x, y) at the given pixel size; returns the width drawn.
    int draw(Canvas& canvas, int x, int y, float pixelSize, const std::string& text, Rgba colour) const;
    int measure(float pixelSize, const std::string& text) const;
    const std::vector<unsigned char>& data() const { return data_; }

private:
    std::vector<unsigned char> data_;
};

}  // namespace tools
