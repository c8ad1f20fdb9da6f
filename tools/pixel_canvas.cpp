// PNG/BMP output and hard-edged TrueType text for the asset generators.
#include "pixel_canvas.hpp"

#include <stb_image_write.h>
#include <stb_truetype.h>

#include <fstream>
#include <iterator>

namespace tools {

// The row stride of w_ * 4 relies on Rgba being exactly four bytes in r, g, b, a order, so adding
// or reordering its fields would corrupt the image.
bool Canvas::savePng(const std::string& path) const {
    return stbi_write_png(path.c_str(), w_, h_, 4, px_.data(), w_ * 4) != 0;
}

// A plain 32-bit BI_RGB bottom-up BMP with alpha in the fourth byte, which SDL's BMP reader takes.
bool Canvas::saveBmp32(const std::string& path) const {
    std::ofstream out(path, std::ios::binary);
    // Shifting out the low byte first keeps the header little-endian on any host.
    auto u16 = [&](std::uint16_t v) { out.put(char(v & 0xFF)); out.put(char(v >> 8)); };
    auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) out.put(char((v >> (8 * i)) & 0xFF)); };
    const std::uint32_t imageSize = std::uint32_t(w_) * std::uint32_t(h_) * 4;
    out.put('B'); out.put('M');
    // Pixels start after a 14-byte file header and a 40-byte info header, so a 2x2 canvas gives 54
    // + 16 = 70 bytes. Four-byte pixels need no row padding.
    u32(54 + imageSize); u32(0); u32(54);
    u32(40); u32(std::uint32_t(w_)); u32(std::uint32_t(h_)); u16(1); u16(32); u32(0); u32(imageSize);
    u32(2835); u32(2835); u32(0); u32(0);
    for (int y = h_ - 1; y >= 0; --y)
        for (int x = 0; x < w_; ++x) {
            const Rgba c = at(x, y);
            out.put(char(c.b)); out.put(char(c.g)); out.put(char(c.r)); out.put(char(c.a));
        }
    return bool(out);
}

// Only the bytes are kept, because stbtt_fontinfo points into its buffer; measure and draw rebuild
// it from data_ and so need a successful load first.
bool PixelFont::load(const std::string& ttfPath) {
    std::ifstream in(ttfPath, std::ios::binary);
    data_.assign(std::istreambuf_iterator<char>(in), {});
    stbtt_fontinfo info;
    return !data_.empty() && stbtt_InitFont(&info, data_.data(), 0) != 0;
}

int PixelFont::measure(float pixelSize, const std::string& text) const {
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), 0);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
    int width = 0;
    for (unsigned char ch : text) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &lsb);
        // Rounding per glyph, as draw does, makes both widths agree: three advances of 3.4 give 9,
        // not 10.
        width += int(std::lround(float(advance) * scale));
    }
    return width;
}

int PixelFont::draw(Canvas& canvas, int x, int y, float pixelSize, const std::string& text, Rgba colour) const {
    stbtt_fontinfo info;
    stbtt_InitFont(&info, data_.data(), 0);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, pixelSize);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // Glyph boxes are relative to the baseline with y downwards, so y0 is negative for parts above
    // it.
    const int baseline = y + int(std::lround(float(ascent) * scale));
    int pen = x;
    for (unsigned char ch : text) {
        int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, ch, &advance, &lsb);
        stbtt_GetCodepointBitmapBox(&info, ch, scale, scale, &x0, &y0, &x1, &y1);
        const int gw = x1 - x0, gh = y1 - y0;
        // A space has an empty box but still moves the pen.
        if (gw > 0 && gh > 0) {
            std::vector<unsigned char> cover(size_t(gw) * size_t(gh));
            stbtt_MakeCodepointBitmap(&info, cover.data(), gw, gh, gw, scale, scale, ch);
            // Canvas::set clips pixels outside the canvas and blends a translucent colour.
            for (int j = 0; j < gh; ++j)
                for (int i = 0; i < gw; ++i)
                    if (cover[size_t(j) * size_t(gw) + size_t(i)] >= 128) canvas.set(pen + x0 + i, baseline + y0 + j, colour);
        }
        pen += int(std::lround(float(advance) * scale));
    }
    return pen - x;
}

}  // namespace tools
