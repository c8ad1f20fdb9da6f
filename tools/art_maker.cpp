// Generates the launcher's interface art: the sprite atlas (covers, wide art, logos) and the icons.
//   art_maker <VT323 .ttf> <assets folder>
// Every picture is drawn at canvas resolution and doubled, so the detail-2 sprites keep a crisp
// pixel grid on both the 1x and the 2x canvas. Same inputs give the same bytes.
#include "pixel_canvas.hpp"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using tools::Canvas;
using tools::hex;
using tools::Rgba;

namespace {

// One palette for all the art, close to the launcher's amber-and-teal interface.
const Rgba ink = hex(0x0d0b14), night = hex(0x1b1a2e), dusk = hex(0x33284a), plum = hex(0x5a3352),
           rose = hex(0x9c4a4a), rust = hex(0xc0603a), amber = hex(0xf0a848), gold = hex(0xffd37a),
           cream = hex(0xfff1cf), sand = hex(0xd9b277), ochre = hex(0xa8783f), umber = hex(0x6b4a2b),
           teal = hex(0x2f8f8a), deepTeal = hex(0x1d5458), sea = hex(0x173a45), foam = hex(0x9fd8cf),
           slate = hex(0x3d4a5c), mist = hex(0x7a8c99), salt = hex(0xe8e4d8);

using Scene = std::function<void(Canvas&)>;

// Places each star by hashing its index with the seed, so a picture comes out the same on every
// run. Stars land on rows 0 to maxY - 1; the max with 1 keeps the remainder from dividing by zero.
// Every fifth star is the bright one.
void stars(Canvas& c, int maxY, std::uint32_t seed, int count) {
    for (int i = 0; i < count; ++i) {
        const int x = int(tools::hash(std::uint32_t(i), 1, seed) % std::uint32_t(c.width()));
        const int y = int(tools::hash(std::uint32_t(i), 2, seed) % std::uint32_t(std::max(1, maxY)));
        c.set(x, y, (i % 5 == 0) ? cream : mist);
    }
}

// The salt road: a caravan crossing white flats under a low sun.
void saltRoad(Canvas& c) {
    // The scenes run at two sizes, 408x120 for wide art and 96x48 for covers, so positions are
    // fractions of w and h. Here the horizon falls on row 69 or row 27.
    const int w = c.width(), h = c.height(), horizon = h * 58 / 100;
    c.bands(0, horizon, {dusk, plum, rose, rust, amber});
    // Painting goes from back to front: the sun reaches below the horizon, and the hills and flats
    // drawn after it cover its lower part.
    c.disc(float(w) * 0.72f, float(horizon) - float(h) * 0.02f, float(h) * 0.16f, gold);
    c.fill(0, int(float(horizon) - float(h) * 0.05f), w, 1, amber);
    c.hills(float(horizon), float(h) * 0.16f, float(w) / 5, 11, plum);
    c.hills(float(horizon) + 2, float(h) * 0.07f, float(w) / 9, 12, dusk);
    c.bands(horizon, h, {sand, salt, salt});
    // Hashing x / 3 gives three neighbouring pixels the same answer, so the cracks come out as
    // short dashes, about one in nine.
    for (int y = horizon + 3; y < h; y += 3)  // cracks in the salt crust
        for (int x = 0; x < w; ++x)
            if (tools::hash(std::uint32_t(x / 3), std::uint32_t(y), 5) % 9 == 0) c.set(x, y, sand);
    for (int y = horizon; y < h; ++y) {  // the road narrowing to the horizon
        // t runs from 0 at the horizon towards 1 at the bottom edge. The road starts 4 pixels
        // wide, widens with t, and its middle drifts left from 38% to about 26% of the width.
        const float t = float(y - horizon) / float(h - horizon);
        const int half = int(2 + t * float(w) * 0.09f), mid = int(float(w) * (0.38f - 0.12f * t));
        c.fill(mid - half, y, half * 2, 1, ochre);
    }
    const int baseY = horizon + (h - horizon) / 3;
    for (int k = 0; k < 4; ++k) {  // wagons and beasts in silhouette
        // In wide art s is 5 and the step 25, so each 20-pixel figure has a gap after it. On a
        // cover s is 2 and the step 6, so the 8-pixel figures overlap into one line.
        const int x = int(float(w) * 0.18f) + k * std::max(6, w / 16), s = std::max(2, h / 24);
        c.fill(x, baseY - s * 2, s * 3, s * 2, ink);
        c.fill(x + s * 3, baseY - s, s, s, ink);
        c.fill(x, baseY, 1, s / 2 + 1, ink);
        c.fill(x + s * 2, baseY, 1, s / 2 + 1, ink);
        c.set(x + s, baseY - s * 2 - 1, amber);
    }
}

// Lantern fall: a mining town at night, its windows and lanterns lit.
void lanternFall(Canvas& c) {
    const int w = c.width(), h = c.height();
    c.bands(0, h, {ink, night, dusk, plum});
    // The count follows the area to keep the density alike: 544 stars in wide art, 51 on a cover.
    stars(c, h / 2, 21, w * h / 90);
    c.disc(float(w) * 0.15f, float(h) * 0.2f, float(h) * 0.09f, cream);
    // A night-coloured disc, shifted right and up, hides most of the moon and leaves a crescent.
    c.disc(float(w) * 0.15f + float(h) * 0.04f, float(h) * 0.18f, float(h) * 0.08f, night);
    c.hills(float(h) * 0.62f, float(h) * 0.25f, float(w) / 4, 31, dusk);
    c.hills(float(h) * 0.8f, float(h) * 0.12f, float(w) / 6, 32, night);
    const int ground = int(float(h) * 0.8f);
    for (int k = 0; k < 9; ++k) {  // houses
        // Heights vary by a hash of the house number: 17 to 31 pixels in wide art, 6 to 11 on a
        // cover.
        const int bw = std::max(5, w / 22), bh = std::max(5, h / 7 + int(tools::hash(std::uint32_t(k), 3, 9) % std::uint32_t(std::max(1, h / 8))));
        const int x = int(float(w) * 0.35f) + k * (bw + std::max(1, w / 90));
        c.fill(x, ground - bh, bw, bh + 1, ink);
        // Window rows are 4 pixels apart, and bh / 4 of them always end inside the wall: a
        // 17-pixel house has 4 rows, the last on its pixel rows 14 and 15. About a third of the
        // windows stay dark.
        for (int r = 0; r < bh / 4; ++r)
            if (tools::hash(std::uint32_t(k), std::uint32_t(r), 4) % 3 != 0) c.fill(x + 2, ground - bh + 2 + r * 4, 2, 2, amber);
    }
    const int tx = int(float(w) * 0.26f), th = h / 2;  // the mine's headframe
    // The legs start th / 2 apart and each leans in one pixel every four rows, so they all but
    // meet at the top, where the beam covers them.
    for (int y = 0; y < th; ++y) {
        c.set(tx + y / 4, ground - y, ink);
        c.set(tx + th / 2 - y / 4, ground - y, ink);
    }
    c.fill(tx + th / 8 - 1, ground - th, th / 4 + 3, 2, ink);
    for (int k = 0; k < 7; ++k) {  // lanterns on a line with a warm glow
        const float x = float(w) * (0.3f + 0.1f * float(k)), y = float(ground) + float(h) * 0.08f;
        // The translucent glow goes first and the solid flame over it. The added 0.5 keeps the
        // flame from vanishing on a cover, where the scaled radius is below one pixel.
        c.disc(x, y, float(h) * 0.045f, Rgba{240, 168, 72, 70});
        c.disc(x, y, float(h) * 0.018f + 0.5f, gold);
    }
    c.fill(0, int(float(ground) + float(h) * 0.08f), w, 1, umber);
}

// Tidewater: a ship under sail off a drowned coast, a flooded tower at the edge.
void tidewater(Canvas& c) {
    const int w = c.width(), h = c.height(), horizon = h * 55 / 100;
    c.bands(0, horizon, {slate, mist, foam});
    // Five banks share three heights through k % 3; the seed 40 + k gives those at the same height
    // different shapes.
    for (int k = 0; k < 5; ++k) {  // cloud banks
        const float y = float(h) * (0.12f + 0.07f * float(k % 3));
        for (int x = 0; x < w; ++x)
            if (tools::ridge(float(x), float(w) / 7, std::uint32_t(40 + k)) > 0.55f) c.fill(x, int(y), 1, 2, cream);
    }
    c.hills(float(horizon), float(h) * 0.08f, float(w) / 6, 41, deepTeal);
    c.bands(horizon, h, {teal, deepTeal, sea});
    // Both the shift by y * 7 and the seed change with the row, so crests don't line up in
    // columns.
    for (int y = horizon + 2; y < h; y += 2)  // wave crests
        for (int x = 0; x < w; ++x)
            if (tools::ridge(float(x) + float(y * 7), 9, std::uint32_t(y)) > 0.8f) c.set(x, y, foam);
    // s is the ship's unit, 6 pixels in wide art and 2 on a cover; hull, mast and sails are
    // multiples of it and keep their proportions.
    const int sx = int(float(w) * 0.58f), sy = horizon + (h - horizon) / 3, s = std::max(2, h / 20);
    c.fill(sx - s * 4, sy, s * 8, s, ink);  // hull
    c.fill(sx - s * 3, sy + s, s * 6, s / 2 + 1, ink);
    c.fill(sx, sy - s * 6, 1, s * 6, ink);  // mast and sails
    // The sails widen by a pixel every two rows, up to 15 pixels when s is 6. The second one moves
    // its left edge out by as much as it widens, so its right edge stays against the mast.
    for (int y = 0; y < s * 5; ++y) c.fill(sx + 1, sy - s * 6 + y, y / 2 + 1, 1, cream);
    for (int y = 0; y < s * 4; ++y) c.fill(sx - y / 2 - 1, sy - s * 5 + y, y / 2 + 1, 1, salt);
    c.set(sx, sy - s * 6 - 1, rust);
    const int tx = int(float(w) * 0.12f), tw = std::max(4, w / 26);  // the drowned tower
    // Drawn after the water, the tower goes h / 4 above the horizon and half the water's depth
    // below it, which makes it look sunken.
    c.fill(tx, horizon - h / 4, tw, h / 4 + (h - horizon) / 2, ink);
    c.fill(tx - 1, horizon - h / 4 - 2, tw + 2, 2, ink);
    c.fill(tx + tw / 2 - 1, horizon - h / 4 + 3, 2, 3, amber);
}

// The dust court: a walled city of domes and banners in a haze of blown sand.
void dustCourt(Canvas& c) {
    const int w = c.width(), h = c.height(), ground = h * 72 / 100;
    c.bands(0, ground, {rust, amber, sand, cream});
    c.disc(float(w) * 0.5f, float(h) * 0.3f, float(h) * 0.12f, Rgba{255, 241, 207, 160});
    const int wallTop = ground - h / 6;
    c.fill(int(float(w) * 0.2f), wallTop, int(float(w) * 0.6f), ground - wallTop, umber);
    for (int x = int(float(w) * 0.2f); x < int(float(w) * 0.8f); x += 4) c.fill(x, wallTop - 2, 2, 2, umber);
    for (int k = 0; k < 5; ++k) {  // domes and towers behind the wall
        // The middle dome, k == 2, is the larger one and stands at half the width, under the sun.
        const float x = float(w) * (0.27f + 0.115f * float(k)), r = float(h) * (k == 2 ? 0.16f : 0.09f);
        c.disc(x, float(wallTop) - r * 0.3f, r, k == 2 ? ochre : umber);
        // The dome's centre lies 0.3 r above the wall top, so its highest point is 1.3 r above it;
        // the 6-pixel pole ends there.
        c.fill(int(x), int(float(wallTop) - r * 1.3f - 6), 1, 6, ink);
        c.fill(int(x) + 1, int(float(wallTop) - r * 1.3f - 6), 4, 2, k % 2 ? teal : rose);
    }
    c.fill(int(float(w) * 0.47f), ground - h / 10, int(float(w) * 0.06f), h / 10, ink);  // the gate
    c.bands(ground, h, {sand, ochre, umber});
    c.hills(float(h) * 0.95f, float(h) * 0.12f, float(w) / 5, 51, ochre);
    // Goes last so the haze lies over the whole scene. The seed y / 3 holds a pattern for three
    // rows, y * 3 slants it, and the test on x + y thins it to a checkerboard.
    for (int y = 0; y < h; ++y)  // streaks of blown dust
        for (int x = 0; x < w; ++x)
            if (tools::ridge(float(x) + float(y) * 3.0f, 23, std::uint32_t(y / 3 + 60)) > 0.82f && (x + y) % 2 == 0)
                c.set(x, y, Rgba{255, 241, 207, 90});
}

struct Game {
    std::string id;
    Scene scene;
};

// The scene is painted at half its atlas size and then enlarged: 408x120 becomes the 816x240 that
// main records for the sprite.
Canvas framedPicture(int w, int h, const Scene& scene) {
    Canvas c(w, h, ink);
    scene(c);
    return c.doubled();
}

Canvas logo(const tools::PixelFont& font) {
    Canvas c(167, 31);
    const std::string word = "BRAMWICK";
    // 48 px puts VT323's capitals 27 px tall; drawn 10 px up so they start on the second row.
    const float size = 48.0f;
    const int width = font.measure(size, word);
    // The extra 1 to the left makes room for the shadow, which reaches 2 pixels past the letters
    // on the right.
    const int x = (167 - width) / 2 - 1, top = -10;
    font.draw(c, x + 2, top + 2, size, word, rust);  // drop shadow
    font.draw(c, x + 1, top + 1, size, word, umber);
    // The letters are also drawn alone, so their alpha can serve as a mask: the recolouring below
    // touches the face and leaves the shadow as it is.
    Canvas face(167, 31);
    font.draw(face, x, top, size, word, amber);
    for (int y = 0; y < 31; ++y)  // a light band across the upper third of the letters
        for (int i = 0; i < 167; ++i)
            if (face.at(i, y).a) c.set(i, y, y < 9 ? gold : (y < 11 ? cream : amber));
    return c;
}

Canvas studioLogo(const tools::PixelFont& font) {
    Canvas c(184, 150);
    c.disc(92, 58, 50, deepTeal);
    // A radius 4 smaller than the disc below leaves a ring of that width.
    c.disc(92, 58, 46, night);
    for (int i = 0; i < 70; ++i) {  // the quill: a curved vane with a dark shaft
        const float t = float(i) / 69.0f;
        const float x = 62 + t * 62, y = 96 - t * 74 + 10 * std::sin(t * 3.1f);
        // The half-width follows a half sine wave: 0 at both tips and nearly 10 in the middle.
        // Between steps y moves by less than 2 pixels, so the 2-pixel-high strips join without
        // gaps.
        const int half = int(10 * std::sin(t * 3.14159f));
        c.fill(int(x) - half, int(y), half * 2 + 1, 2, t < 0.5f ? cream : salt);
        c.fill(int(x), int(y), 1, 2, umber);
    }
    c.fill(58, 96, 6, 4, amber);  // the nib
    const std::string name = "QUILLFEN";
    font.draw(c, (184 - font.measure(26, name)) / 2, 110, 26, name, amber);
    const std::string studio = "STUDIO";
    font.draw(c, (184 - font.measure(16, studio)) / 2, 133, 16, studio, teal);
    return c;
}

Canvas icon(const tools::PixelFont& font, int size) {
    // The size must be a multiple of 32 and not 0: 64 gives s = 2 and 256 gives 8. Below 32, s
    // would be 0 and the copy loop would divide by it.
    const int s = size / 32;  // drawn on a 32x32 grid, enlarged
    Canvas small(32, 32);
    small.fill(2, 2, 28, 28, night);
    small.outline(2, 2, 28, 28, teal);
    small.outline(3, 3, 26, 26, deepTeal);
    small.bands(20, 28, {dusk, plum});
    small.fill(4, 20, 24, 1, amber);
    font.draw(small, 10, 1, 28, "B", rust);
    font.draw(small, 9, 0, 28, "B", amber);
    Canvas out(size, size);
    // Integer division repeats each small pixel as an s by s block; with s = 2, columns 0 and 1
    // both read column 0.
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) out.set(x, y, small.at(x / s, y / s));
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: art_maker <VT323 .ttf> <assets folder>\n");
        return 2;
    }
    tools::PixelFont font;
    if (!font.load(argv[1])) {
        std::fprintf(stderr, "can't read the font %s\n", argv[1]);
        return 1;
    }
    const std::filesystem::path assets = argv[2];
    std::filesystem::create_directories(assets / "atlas");
    std::filesystem::create_directories(assets / "icon");

    // The order here decides the places in the atlas, and the ids become sprite names such as
    // art.saltroad and cover.saltroad.
    const std::vector<Game> games = {
        {"saltroad", saltRoad}, {"lanternfall", lanternFall}, {"tidewater", tidewater}, {"dustcourt", dustCourt}};

    struct Placed { std::string id; int x, y, w, h, detail; };
    std::vector<Placed> placed;
    // The rows below use 4 * 241 + 97 + 150 = 1211 of the 2048 rows. The size is written again as
    // text in the JSON, so change both together.
    Canvas atlas(1024, 2048);
    int y = 0;
    for (const auto& g : games) {
        atlas.blit(framedPicture(408, 120, g.scene), 0, y);
        placed.push_back({"art." + g.id, 0, y, 816, 240, 2});
        // 240 rows of picture and one empty row, which keeps neighbouring sprites apart; 193, 97
        // and 168 below leave the same gap.
        y += 241;
    }
    int x = 0;
    for (const auto& g : games) {
        atlas.blit(framedPicture(96, 48, g.scene), x, y);
        // Position and size are in atlas pixels, after doubling; the last value is the detail, 2
        // for doubled pictures and 1 for logos drawn at full size.
        placed.push_back({"cover." + g.id, x, y, 192, 96, 2});
        x += 193;
    }
    y += 97;
    atlas.blit(logo(font), 0, y);
    placed.push_back({"ui.logo", 0, y, 167, 31, 1});
    atlas.blit(studioLogo(font), 168, y);
    placed.push_back({"ui.quillfen_logo", 168, y, 184, 150, 1});
    // Saved before the JSON is opened, so a failure here leaves an existing launcher.json
    // untouched.
    if (!atlas.savePng((assets / "atlas/launcher.png").string())) return 1;

    std::ofstream json(assets / "atlas/launcher.json");
    json << "{\n  \"schemaVersion\": 1,\n  \"image\": \"launcher.png\",\n  \"width\": 1024,\n  \"height\": 2048,\n"
         << "  \"sprites\": [\n";
    // Detail is written only when it isn't 1, and the last sprite gets no comma, which JSON
    // wouldn't allow.
    for (size_t i = 0; i < placed.size(); ++i) {
        const auto& p = placed[i];
        json << "    {\"id\": \"" << p.id << "\", \"x\": " << p.x << ", \"y\": " << p.y << ", \"w\": " << p.w
             << ", \"h\": " << p.h << ", \"anchorX\": 0, \"anchorY\": 0"
             << (p.detail != 1 ? ", \"detail\": " + std::to_string(p.detail) : std::string()) << "}"
             << (i + 1 < placed.size() ? "," : "") << "\n";
    }
    json << "  ]\n}\n";

    if (!icon(font, 64).saveBmp32((assets / "icon/bramwick_64.bmp").string())) return 1;
    if (!icon(font, 256).savePng((assets / "icon/bramwick_256.png").string())) return 1;
    // A JSON file that couldn't be opened is reported here, after the icons have been saved.
    return json ? 0 : 1;
}
