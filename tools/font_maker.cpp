// Generates the launcher's bitmap fonts from the VT323 TrueType font: "vt323_16" and its
// double-resolution twin "vt323_16_2x", each a JSON description and a PNG glyph image.
//   font_maker <VT323 .ttf> <assets folder>
//
// VT323 is drawn on a dot grid of its own: a letter's body is four dots (320 font units) wide,
// rows are half dots (40 units) high, and the thin strokes and gaps of M, W, m and w sit on thirds
// of a dot (30 units). Scaled plainly to 16 pixels, half-covered pixels swallow those gaps, so M
// comes out as an N with a stub. Here every pixel is instead sampled at one point of a grid that
// fits the letter body: 64 font units per pixel across (the body is five pixels wide) and 62.5 down
// (16 pixels to the em, the font's own line). Each glyph then slides sideways by the fraction of a
// pixel that keeps the most strokes (every run of ink and every gap along a sampled row or column
// is hit by a sample). The twin samples twice as densely with the same slide, so each of its pixel
// blocks of 2x2 is a regular pixel at twice the resolution and the two sizes draw the same letters.
#include "pixel_canvas.hpp"
#include "render/shelf_pack.hpp"

#include <stb_truetype.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double kPixelWide = 64;  // font units per regular pixel across
constexpr double kPixelHigh = 62.5;  // and down: 16 pixels to VT323's 1000-unit em
// Where in its pixel a row is sampled, upwards from the pixel's middle, in font units. Capitals
// are seven dots (560 units) high and come out nine pixels: this offset samples dot rows 2 and 5
// twice, one in each half, so B, E, S and 8 keep two equal halves, and small letters (five dots in
// six pixels) get their middle row twice, so c and s stay open. It keeps the x-height at six
// pixels, the descender's bottom stroke, and the twin's samples inside their own pixels, so both
// sizes share the baseline.
constexpr double kRowOffset = 7.5;
constexpr int kShortestStroke = 16;  // font units; the outline's 4-unit wobble is no stroke

// The characters the launcher draws: printable ASCII and Latin-1.
std::vector<std::uint32_t> codepoints() {
    std::vector<std::uint32_t> out;
    for (std::uint32_t c = 32; c <= 126; ++c) out.push_back(c);
    for (std::uint32_t c = 160; c <= 255; ++c) out.push_back(c);
    return out;
}

// A glyph's outline rasterised at one pixel per font unit: inside or outside, point by point.
struct Outline {
    int x0 = 0, top = 0, w = 0, h = 0;  // in font units; top is the highest unit row (y grows up)
    std::vector<unsigned char> cover;
    std::vector<int> sums;  // (w + 1) x (h + 1): ink units above and left of each raster corner

    bool ink(double ux, double uy) const {
        const int x = int(std::floor(ux)) - x0, y = top - int(std::floor(uy));
        return x >= 0 && y >= 0 && x < w && y < h && cover[size_t(y) * size_t(w) + size_t(x)] >= 128;
    }
    // Ink units inside the rectangle [ux0, ux1) x [uy0, uy1), rounded to whole units.
    int inkIn(double ux0, double ux1, double uy0, double uy1) const {
        auto col = [&](double u) { return std::clamp(int(std::lround(u)) - x0, 0, w); };
        auto row = [&](double u) { return std::clamp(top + 1 - int(std::lround(u)), 0, h); };
        const int a = col(ux0), b = col(ux1), c = row(uy1), d = row(uy0);
        auto at = [&](int x, int y) { return sums[size_t(y) * size_t(w + 1) + size_t(x)]; };
        return at(b, d) - at(a, d) - at(b, c) + at(a, c);
    }
    bool empty() const { return w == 0; }
    double left() const { return x0; }
    double right() const { return x0 + w; }
    double bottom() const { return top + 1 - h; }
    double upper() const { return top + 1; }
};

// VT323 draws every upright edge as a row of shallow waves that bulge 4 units out between the
// corners of its half-dot rows (a scanline look). A sample near such an edge would see the letter
// wobble from row to row, so the outline is straightened first: curves become lines between their
// end points, and along each run of 4-unit zigzags from one 40-unit row to the next, every point
// moves onto the line through the run's two ends.
std::vector<stbtt_vertex> straightened(const stbtt_vertex* v, int n) {
    std::vector<stbtt_vertex> out;
    for (int start = 0; start < n;) {
        int end = start + 1;
        while (end < n && v[end].type != STBTT_vmove) ++end;
        std::vector<std::pair<int, int>> points;
        for (int i = start; i < end; ++i) points.emplace_back(v[i].x, v[i].y);
        if (points.size() > 1 && points.front() == points.back()) points.pop_back();  // closed explicitly
        const size_t m = points.size();
        auto zig = [&](size_t i) {  // the step from point i to the next is one wave
            const auto [ax, ay] = points[i % m];
            const auto [bx, by] = points[(i + 1) % m];
            return std::abs(ax - bx) == 4 && std::abs(ay - by) == 40;
        };
        std::vector<int> xs(m);
        for (size_t i = 0; i < m; ++i) xs[i] = points[i].first;
        // Start the walk after a step that is no wave, so no run is split by the wrap-around.
        size_t first = 0;
        while (first < m && zig(first)) ++first;
        if (first < m) {
            for (size_t k = 1; k <= m;) {
                const size_t a = (first + k) % m;
                if (!zig(a)) { ++k; continue; }
                size_t len = 0;
                while (zig(a + len)) ++len;
                const size_t b = (a + len) % m;
                if (points[a].first == points[b].first)
                    for (size_t j = 1; j < len; ++j) xs[(a + j) % m] = points[a].first;
                k += len;
            }
        }
        for (size_t i = 0; i < m; ++i) {
            stbtt_vertex w{};
            w.type = i == 0 ? STBTT_vmove : STBTT_vline;
            w.x = short(xs[i]);
            w.y = short(points[i].second);
            out.push_back(w);
        }
        if (m > 0) {
            stbtt_vertex close = out[out.size() - m];
            close.type = STBTT_vline;
            out.push_back(close);
        }
        start = end;
    }
    return out;
}

Outline outlineOf(const stbtt_fontinfo& info, std::uint32_t cp) {
    Outline o;
    stbtt_vertex* shape = nullptr;
    const int n = stbtt_GetCodepointShape(&info, int(cp), &shape);
    std::vector<stbtt_vertex> lines = straightened(shape, n);
    stbtt_FreeShape(&info, shape);
    if (lines.empty()) return o;
    int x0 = lines[0].x, x1 = x0, y0 = lines[0].y, y1 = y0;
    for (const stbtt_vertex& p : lines) {
        x0 = std::min<int>(x0, p.x); x1 = std::max<int>(x1, p.x);
        y0 = std::min<int>(y0, p.y); y1 = std::max<int>(y1, p.y);
    }
    if (x1 <= x0 || y1 <= y0) return o;
    o.x0 = x0;
    o.top = y1 - 1;
    o.w = x1 - x0;
    o.h = y1 - y0;
    o.cover.resize(size_t(o.w) * size_t(o.h));
    // One raster pixel per font unit, rows downwards from the top of the outline.
    stbtt__bitmap bitmap{o.w, o.h, o.w, o.cover.data()};
    stbtt_Rasterize(&bitmap, 0.35f, lines.data(), int(lines.size()), 1, 1, 0, 0, x0, -y1, 1, nullptr);
    o.sums.assign(size_t(o.w + 1) * size_t(o.h + 1), 0);
    for (int y = 0; y < o.h; ++y)
        for (int x = 0; x < o.w; ++x)
            o.sums[size_t(y + 1) * size_t(o.w + 1) + size_t(x + 1)] = (o.cover[size_t(y) * size_t(o.w) + size_t(x)] >= 128) +
                o.sums[size_t(y) * size_t(o.w + 1) + size_t(x + 1)] + o.sums[size_t(y + 1) * size_t(o.w + 1) + size_t(x)] -
                o.sums[size_t(y) * size_t(o.w + 1) + size_t(x)];
    return o;
}

// Sample positions of one axis: the middle of pixel k is at (k + 0.5) * step + shift, for every
// pixel that can touch [from, to].
struct Axis {
    double step = 1, shift = 0;
    int first = 0, last = -1;  // pixel indices

    Axis(double step, double shift, double from, double to) : step(step), shift(shift) {
        first = int(std::floor((from - shift) / step)) - 1;
        last = int(std::ceil((to - shift) / step)) + 1;
    }
    double at(int k) const { return (k + 0.5) * step + shift; }
};

// How many strokes the sampling loses: runs of ink and gaps between them, along every sampled
// row and column, that no sample falls in.
int lostStrokes(const Outline& o, const Axis& xs, const Axis& ys) {
    int lost = 0;
    auto walk = [&](auto&& inkAt, double from, double to, const Axis& samples) {
        std::vector<std::pair<int, int>> runs;
        int start = 0;
        bool inside = false;
        for (int u = int(std::floor(from)) - 1; u <= int(std::ceil(to)) + 1; ++u) {
            const bool k = inkAt(u + 0.5);
            if (k && !inside) start = u;
            if (!k && inside) runs.emplace_back(start, u);
            inside = k;
        }
        auto sampled = [&](int a, int b) {
            for (int k = samples.first; k <= samples.last; ++k)
                if (samples.at(k) > a && samples.at(k) < b) return true;
            return false;
        };
        for (size_t i = 0; i < runs.size(); ++i) {
            if (runs[i].second - runs[i].first >= kShortestStroke && !sampled(runs[i].first, runs[i].second)) ++lost;
            if (i + 1 < runs.size() && runs[i + 1].first - runs[i].second >= kShortestStroke &&
                !sampled(runs[i].second, runs[i + 1].first))
                ++lost;
        }
    };
    for (int j = ys.first; j <= ys.last; ++j)
        walk([&](double u) { return o.ink(u, ys.at(j)); }, o.left(), o.right(), xs);
    for (int i = xs.first; i <= xs.last; ++i)
        walk([&](double u) { return o.ink(xs.at(i), u); }, o.bottom(), o.upper(), ys);
    return lost;
}

// How far the drawn glyph is from the outline: the area (square font units) that one of them
// inks and the other doesn't, each pixel counting as the block of font units around its sample.
double misfit(const Outline& o, const Axis& xs, const Axis& ys) {
    double error = 0;
    for (int j = ys.first; j <= ys.last; ++j)
        for (int i = xs.first; i <= xs.last; ++i) {
            const double x = xs.at(i) - xs.step / 2, y = ys.at(j) - ys.step / 2;
            const double inside = o.inkIn(x, x + xs.step, y, y + ys.step);
            error += o.ink(xs.at(i), ys.at(j)) ? xs.step * ys.step - inside : inside;
        }
    return error;
}

// The sideways slide (font units) that loses the fewest strokes at both sizes, the regular size
// counting four times; among equals the one whose pixels cover the outline most closely (a stem of
// one and a quarter pixels drawn one pixel wide, not two; a crossbar at its full length), then the
// one nearest the middle
// of the search, so the result never depends on the order of the search. The slides span one
// pixel, placed so that a letter's body (units 40 to 360) always lands on pixels 1 to 5 of its
// six: letters shift by less than a pixel and never out of step with their neighbours. They are
// whole units and a half, so no sample lies on an edge, all of which run along whole units.
double bestSlide(const Outline& o) {
    constexpr double kMiddle = -24;
    if (o.empty()) return kMiddle + 0.5;
    double best = 0, bestArea = 0;
    int bestLost = -1;
    for (double e = kMiddle + 0.5 - kPixelWide / 2; e < kMiddle + kPixelWide / 2; ++e) {
        const Axis rx(kPixelWide, e, o.left(), o.right()), ry(kPixelHigh, kRowOffset, o.bottom(), o.upper());
        const Axis tx(kPixelWide / 2, e, o.left(), o.right()), ty(kPixelHigh / 2, kRowOffset, o.bottom(), o.upper());
        const int lost = 4 * lostStrokes(o, rx, ry) + lostStrokes(o, tx, ty);
        const double area = misfit(o, rx, ry) + misfit(o, tx, ty);
        const bool better =
            bestLost < 0 || lost < bestLost ||
            (lost == bestLost && (area < bestArea || (area == bestArea && std::abs(e - kMiddle) < std::abs(best - kMiddle))));
        if (better) {
            bestLost = lost;
            bestArea = area;
            best = e;
        }
    }
    return best;
}

struct Cut {
    std::uint32_t codepoint = 0;
    int w = 0, h = 0, xoff = 0, yoff = 0, advance = 0;
    std::vector<unsigned char> ink;  // w * h, 0 or 255
};

// One glyph sampled at `detail` pixels per regular pixel (1 or 2), trimmed to its ink; advance is
// in font units.
Cut cutGlyph(const Outline& o, std::uint32_t cp, double slide, int detail, int advance) {
    Cut cut;
    cut.codepoint = cp;
    cut.advance = int(std::lround(advance * detail / kPixelWide));
    if (o.empty()) return cut;
    const Axis xs(kPixelWide / detail, slide, o.left(), o.right());
    const Axis ys(kPixelHigh / detail, kRowOffset, o.bottom(), o.upper());
    int left = xs.last + 1, right = xs.first - 1, low = ys.last + 1, high = ys.first - 1;
    for (int j = ys.first; j <= ys.last; ++j)
        for (int i = xs.first; i <= xs.last; ++i)
            if (o.ink(xs.at(i), ys.at(j))) {
                left = std::min(left, i); right = std::max(right, i);
                low = std::min(low, j); high = std::max(high, j);
            }
    if (right < left) return cut;
    cut.w = right - left + 1;
    cut.h = high - low + 1;
    cut.xoff = left;
    cut.yoff = -(high + 1);  // pixel row j lies between j and j + 1 above the baseline
    cut.ink.resize(size_t(cut.w) * size_t(cut.h));
    for (int y = 0; y < cut.h; ++y)
        for (int x = 0; x < cut.w; ++x)
            cut.ink[size_t(y) * size_t(cut.w) + size_t(x)] = o.ink(xs.at(left + x), ys.at(high - y)) ? 255 : 0;
    return cut;
}

bool writeFont(const std::vector<Cut>& cuts, int size, int ascent, const std::string& id,
               const std::filesystem::path& folder) {
    std::vector<bw::ShelfItem> items;
    for (const Cut& c : cuts) items.push_back(bw::ShelfItem{std::to_string(c.codepoint), c.w, c.h});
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
         << "  \"ascent\": " << ascent << ",\n  \"glyphs\": [\n";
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

bool makeFonts(const tools::PixelFont& ttf, const std::filesystem::path& folder) {
    stbtt_fontinfo info;
    stbtt_InitFont(&info, ttf.data().data(), 0);
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);

    std::vector<Cut> regular, twin;
    for (const auto cp : codepoints()) {
        int advance = 0, lsb = 0;
        stbtt_GetCodepointHMetrics(&info, int(cp), &advance, &lsb);
        const Outline o = outlineOf(info, cp);
        const double slide = bestSlide(o);
        regular.push_back(cutGlyph(o, cp, slide, 1, advance));
        twin.push_back(cutGlyph(o, cp, slide, 2, advance));
    }
    const int regularAscent = int(std::lround(ascent / kPixelHigh));
    return writeFont(regular, 16, regularAscent, "vt323_16", folder) &&
           writeFont(twin, 32, int(std::lround(2 * ascent / kPixelHigh)), "vt323_16_2x", folder);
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
    return makeFonts(ttf, folder) ? 0 : 1;
}
