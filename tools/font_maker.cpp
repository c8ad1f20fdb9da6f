// Generates the launcher's bitmap fonts from the VT323 TrueType font: "vt323_16" and its
// double-resolution twin "vt323_16_2x", each a JSON description and a PNG glyph image.
//   font_maker <VT323 .ttf> <assets folder>
// Glyphs are rasterised hard-edged (a pixel is ink when at least half covered) so the text stays
// crisp when the canvas is scaled by whole numbers, and packed with the renderer's shelf packer.
#include "pixel_canvas.hpp"
#include "render/shelf_pack.hpp"

#include <stb_truetype.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct Cut {
    std::uint32_t codepoint = 0;
    int w = 0, h = 0, xoff = 0, yoff = 0, advance = 0;
    std::vector<unsigned char> ink;  // w * h, 0 or 255
};

// The characters the launcher draws: printable ASCII and Latin-1.
std::vector<std::uint32_t> codepoints() {
    std::vector<std::uint32_t> out;
    for (std::uint32_t c = 32; c <= 126; ++c) out.push_back(c);
    for (std::uint32_t c = 160; c <= 255; ++c) out.push_back(c);
    return out;
}

bool makeFont(const tools::PixelFont& ttf, int size, const std::string& id, const std::filesystem::path& folder) {
    stbtt_fontinfo info;
    stbtt_InitFont(&info, ttf.data().data(), 0);
    const float scale = stbtt_ScaleForMappingEmToPixels(&info, float(size));
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

    std::vector<Cut> cuts;
    std::vector<bw::ShelfItem> items;
    for (const auto cp : codepoints()) {
        Cut cut;
        cut.codepoint = cp;
        int advance = 0, lsb = 0, x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        stbtt_GetCodepointHMetrics(&info, int(cp), &advance, &lsb);
        cut.advance = int(std::lround(float(advance) * scale));
        stbtt_GetCodepointBitmapBox(&info, int(cp), scale, scale, &x0, &y0, &x1, &y1);
        if (x1 > x0 && y1 > y0) {
            const int w = x1 - x0, h = y1 - y0;
            std::vector<unsigned char> cover(size_t(w) * size_t(h));
            stbtt_MakeCodepointBitmap(&info, cover.data(), w, h, w, scale, scale, int(cp));
            // Trim the rows and columns that hold no ink after thresholding.
            int left = w, right = -1, top = h, bottom = -1;
            for (int y = 0; y < h; ++y)
                for (int x = 0; x < w; ++x)
                    if (cover[size_t(y) * size_t(w) + size_t(x)] >= 128) {
                        left = std::min(left, x); right = std::max(right, x);
                        top = std::min(top, y); bottom = std::max(bottom, y);
                    }
            if (right >= 0) {
                cut.w = right - left + 1;
                cut.h = bottom - top + 1;
                cut.xoff = x0 + left;
                cut.yoff = y0 + top;
                cut.ink.resize(size_t(cut.w) * size_t(cut.h));
                for (int y = 0; y < cut.h; ++y)
                    for (int x = 0; x < cut.w; ++x)
                        cut.ink[size_t(y) * size_t(cut.w) + size_t(x)] =
                            cover[size_t(top + y) * size_t(w) + size_t(left + x)] >= 128 ? 255 : 0;
            }
        }
        items.push_back(bw::ShelfItem{std::to_string(cp), std::max(cut.w, 0), std::max(cut.h, 0)});
        cuts.push_back(std::move(cut));
    }

    const auto packing = bw::packAtlasShelves(items, 256, 0);
    if (!packing) return false;
    tools::Canvas image(packing->width, std::max(1, packing->height));
    for (size_t i = 0; i < cuts.size(); ++i) {
        const auto [px, py] = packing->positions[i];
        for (int y = 0; y < cuts[i].h; ++y)
            for (int x = 0; x < cuts[i].w; ++x)
                if (cuts[i].ink[size_t(y) * size_t(cuts[i].w) + size_t(x)]) image.set(px + x, py + y, tools::Rgba{255, 255, 255, 255});
    }
    if (!image.savePng((folder / (id + ".png")).string())) return false;

    std::ofstream json(folder / (id + ".json"));
    json << "{\n  \"schemaVersion\": 1,\n  \"id\": \"" << id << "\",\n  \"image\": \"" << id << ".png\",\n"
         << "  \"size\": " << size << ",\n  \"lineHeight\": " << size << ",\n"
         << "  \"ascent\": " << std::lround(float(ascent) * scale) << ",\n  \"glyphs\": [\n";
    for (size_t i = 0; i < cuts.size(); ++i) {
        const auto& c = cuts[i];
        const auto [px, py] = packing->positions[i];
        json << "    {\"codepoint\": " << c.codepoint << ", \"x\": " << (c.w ? px : 0) << ", \"y\": " << (c.h ? py : 0)
             << ", \"w\": " << c.w << ", \"h\": " << c.h << ", \"xoff\": " << c.xoff << ", \"yoff\": " << c.yoff
             << ", \"advance\": " << c.advance << "}" << (i + 1 < cuts.size() ? "," : "") << "\n";
    }
    json << "  ]\n}\n";
    return bool(json);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: font_maker <VT323 .ttf> <assets folder>\n");
        return 2;
    }
    tools::PixelFont ttf;
    if (!ttf.load(argv[1])) {
        std::fprintf(stderr, "can't read the font %s\n", argv[1]);
        return 1;
    }
    const std::filesystem::path folder = std::filesystem::path(argv[2]) / "fonts";
    std::filesystem::create_directories(folder);
    const bool ok = makeFont(ttf, 16, "vt323_16", folder) && makeFont(ttf, 32, "vt323_16_2x", folder);
    return ok ? 0 : 1;
}
