// The files built into the launcher: the source's lookup rules, the library, fonts and atlas that
// start-up reads, and a picture of the art and the VT323 text against a reference taken under Xvfb.
//
// To take the references again, from the repository root:
//   BW_CAPTURE_BUILT_IN_ART=tests/data/app
//   ASAN_OPTIONS=detect_leaks=0 xvfb-run -s "-screen 0 1280x720x24" build/test/tests/bw_app_tests --gtest_filter='BuiltInArt.*'
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <set>

#include "app/embedded_source.hpp"
#include "launcher/library.hpp"
#include "render/content_source_loaders.hpp"
#include "tests/render/reference_picture.hpp"
#include "schema/schema.hpp"
#include "tests/render/software_canvas.hpp"
#include "render/window.hpp"

namespace bw::launcher {
namespace {

// A small hand-made table pins down how names and folders are looked up, and the same source type
// with no argument then serves the real built-in files. Those files go through the production
// loaders on a software canvas, and the fonts are also decoded straight from JSON and PNG so that
// the small glyphs can be compared with their double-size twins. The picture tests share
// drawShowcase and the two loader helpers, so the capture and the comparison draw the same scene;
// a change to the scene means taking the references again.
const unsigned char kA[] = {'a'};
const unsigned char kB[] = {'b', 'b'};
// The order and the repeats matter: a file from a deeper folder sits between two direct children
// of licenses, and fonts/x.json appears twice with different contents, so that a lookup shows
// which entry it picked. The third field is the byte count, needed because the arrays have no
// terminating zero.
const EmbeddedFile kTable[] = {
    {"library.json", kA, 1},
    {"licenses/one.txt", kA, 1},
    {"licenses/deeper/two.txt", kB, 2},
    {"licenses/three.txt", kB, 2},
    {"fonts/x.json", kA, 1},
    {"fonts/x.json", kB, 2},
};

// A folder matches by its whole name. A trailing slash or a shortened name such as "font" finds
// nothing, and the empty name does not stand for the top level, even though library.json sits
// there. Equal names are listed twice, not merged.
TEST(EmbeddedSource, ListsDirectChildrenInTableOrder) {
    const EmbeddedSource source(kTable);
    struct Case { const char* folder; std::vector<std::string> names; };
    const Case cases[] = {
        {"licenses", {"one.txt", "three.txt"}},
        {"licenses/deeper", {"two.txt"}},
        {"fonts", {"x.json", "x.json"}},
        {"", {}},
        {"licenses/", {}},
        {"font", {}},
        {"missing", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(source.list(c.folder), c.names) << c.folder;
}

TEST(EmbeddedSource, ReadsExactNamesOnly) {
    const EmbeddedSource source(kTable);
    EXPECT_EQ(source.read("library.json"), "a");
    EXPECT_EQ(source.read("fonts/x.json"), "a");  // the first of two equal names
    EXPECT_EQ(source.read("licenses/deeper/two.txt"), "bb");
    // Names are compared byte for byte, with no change of case and no tidying of paths, so a
    // caller has to spell a name just as the table does.
    for (const char* miss : {"LIBRARY.JSON", "/library.json", "./library.json", "library.jso", ""})
        EXPECT_FALSE(source.read(miss)) << miss;
}

// The licence list is built from the direct children of licenses, so deeper/two.txt is left out,
// and each file name is paired with its text.
TEST(EmbeddedSource, LicencesFollowTheTable) {
    const EmbeddedSource source(kTable);
    const auto licences = builtInLicences(source);
    ASSERT_EQ(licences.size(), 2u);
    EXPECT_EQ(licences[0], (std::pair<std::string, std::string>{"one.txt", "a"}));
    EXPECT_EQ(licences[1], (std::pair<std::string, std::string>{"three.txt", "bb"}));
    // A span of length 1 covers just library.json, so a table with no licences folder gives an
    // empty list and not an error.
    EXPECT_TRUE(builtInLicences(EmbeddedSource(std::span<const EmbeddedFile>(kTable, 1))).empty());
}

TEST(BuiltInFiles, TableHoldsWhatStartUpReads) {
    const EmbeddedSource files;
    // Lists keep table order, so these comparisons fail when built-in files are reordered as well
    // as when one is added or dropped.
    EXPECT_EQ(files.list("fonts"),
              (std::vector<std::string>{"vt323_16.json", "vt323_16.png", "vt323_16_2x.json", "vt323_16_2x.png"}));
    EXPECT_EQ(files.list("icon"), (std::vector<std::string>{"bramwick_64.bmp", "bramwick_256.png"}));
    std::vector<std::string> names;
    for (const auto& [name, text] : builtInLicences()) {
        names.push_back(name);
        // A floor of 500 bytes catches an empty or cut-off licence without tying the test to its
        // exact wording.
        EXPECT_GT(text.size(), 500u) << name;
    }
    EXPECT_EQ(names, (std::vector<std::string>{"VT323 font (SIL Open Font License).txt", "SDL2 (zlib).txt",
                                               "nlohmann json (MIT).txt", "stb (MIT or public domain).txt"}));
    const auto icon = files.read("icon/bramwick_64.bmp");
    ASSERT_TRUE(icon);
    // BM is the two-byte signature that opens a BMP file.
    EXPECT_EQ(icon->substr(0, 2), "BM");
}

// The loaders need a live renderer to make textures, so each test gets its own canvas. A failed
// ASSERT in SetUp keeps the test body from running without one.
struct BuiltInAssets : ::testing::Test {
    test::SoftwareCanvas canvas{1280, 720};
    EmbeddedSource files;
    void SetUp() override { ASSERT_TRUE(canvas.ok()); }
};

TEST_F(BuiltInAssets, FontsLoadWithTheirMetrics) {
    auto loaded = loadFontFamily(canvas.r(), files, "fonts", "vt323_16");
    // The loader returns either the family or an error text. The streamed std::get is evaluated
    // only when the assertion fails, which is when the variant holds the string.
    ASSERT_TRUE(std::holds_alternative<FontFamily>(loaded)) << std::get<std::string>(loaded);
    const auto& family = std::get<FontFamily>(loaded);
    struct Want { const Font* font; int size, lineHeight, ascent, advance; };
    // Size, line height and ascent double exactly in the twin, but the advance goes from 6 to 13,
    // not 12, so widths measured in one size can't simply be doubled for the other.
    for (const auto& w : {Want{&family.regular, 16, 16, 13, 6}, Want{&family.twin, 32, 32, 26, 13}}) {
        EXPECT_NE(w.font->texture, nullptr);
        EXPECT_EQ(w.font->size, w.size);
        EXPECT_EQ(w.font->lineHeight, w.lineHeight);
        EXPECT_EQ(w.font->ascent, w.ascent);
        // 191 is the 95 codes from 32 to 126 plus the 96 from 160 to 255; the control codes
        // between them have no glyphs.
        ASSERT_EQ(w.font->glyphs.size(), 191u);
        EXPECT_EQ(w.font->glyphs.front().codepoint, 32u);
        EXPECT_EQ(w.font->glyphs.back().codepoint, 255u);
        for (const auto& g : w.font->glyphs) EXPECT_EQ(g.advance, w.advance) << g.codepoint;
        // The width test makes sure the question mark has a picture and not just an entry with an
        // advance.
        const bool hasQuestionMark = std::any_of(w.font->glyphs.begin(), w.font->glyphs.end(),
                                                 [](const Glyph& g) { return g.codepoint == '?' && g.w > 0; });
        EXPECT_TRUE(hasQuestionMark);
    }
}

TEST_F(BuiltInAssets, EveryGameHasItsCoverAndArt) {
    auto loaded = loadSpriteAtlas(canvas.r(), files, "atlas", "launcher");
    ASSERT_TRUE(std::holds_alternative<SpriteAtlas>(loaded)) << std::get<std::string>(loaded);
    const auto& atlas = std::get<SpriteAtlas>(loaded);
    // A missing library becomes empty text, so it is reported by the assertion below instead of
    // through an empty optional.
    const auto library = parseLibrary(files.read("library.json").value_or(""), "linux");
    ASSERT_TRUE(library) << library.error();
    ASSERT_EQ(library->games.size(), 4u);
    for (const auto& game : library->games) {
        const Sprite* cover = findSprite(atlas, game.cover);
        const Sprite* art = findSprite(atlas, game.art);
        ASSERT_TRUE(cover && art) << game.id;
        // Dividing by detail turns sheet pixels into layout units: a cover stored at 192x96 with
        // detail 2 still counts as 96x48.
        EXPECT_EQ((std::pair{cover->w / cover->detail, cover->h / cover->detail}), (std::pair{96, 48})) << game.id;
        EXPECT_EQ((std::pair{art->w / art->detail, art->h / art->detail}), (std::pair{408, 120})) << game.id;
        EXPECT_TRUE(game.manifest.starts_with("https://")) << game.id;
        // The library was parsed for "linux", so the manifest addresses must be the ones for that
        // platform.
        EXPECT_TRUE(game.manifest.ends_with("/latest-linux.json")) << game.id;
        EXPECT_FALSE(game.exe.empty()) << game.id;
        // Both limits count bytes, so an accented letter in UTF-8 weighs more than one.
        EXPECT_GE(game.description.size(), 230u) << game.id;
        EXPECT_LE(game.description.size(), 320u) << game.id;
    }
    for (const char* id : {"ui.logo", "ui.quillfen_logo"}) EXPECT_NE(findSprite(atlas, id), nullptr) << id;
}

// A built-in font's glyphs as sets of ink pixels, in pixels right of the pen and down from the
// baseline, read straight from its JSON and PNG.
std::map<std::uint32_t, std::set<std::pair<int, int>>> glyphInk(const std::string& name) {
    const EmbeddedSource files;
    Diagnostics diagnostics;
    Font font;
    const auto document = parseJsonText(files.read("fonts/" + name + ".json").value_or(""), diagnostics, name);
    // If the JSON doesn't parse, font stays empty and the error count below reports it. The checks
    // here are EXPECT because ASSERT can't be used in a function that returns a value.
    if (document) readObject(*document, font, ReadContext{diagnostics, name}, "");
    EXPECT_EQ(diagnostics.errorCount(), 0) << name;
    const std::string png = files.read("fonts/" + font.image).value_or("");
    int w = 0, h = 0, n = 0;
    // Asking for 4 channels gives RGBA whatever the file holds, which is why alpha is found at
    // offset 3 of each pixel. The deleter hands the buffer back to stb.
    std::unique_ptr<unsigned char, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const unsigned char*>(png.data()), int(png.size()), &w, &h, &n, 4),
        stbi_image_free);
    EXPECT_TRUE(pixels) << name;
    std::map<std::uint32_t, std::set<std::pair<int, int>>> out;
    for (const Glyph& g : font.glyphs) {
        // The entry is made before any pixel is read, so a blank glyph such as the space still
        // counts when the two maps' sizes are compared.
        auto& ink = out[g.codepoint];
        // Sheet pixel (11, 2) in a sheet 256 wide has its alpha at 4 * (2 * 256 + 11) + 3 = 2095.
        // Alpha above 127 counts as ink. Without a decoded picture the sets stay empty.
        for (int y = 0; pixels && y < g.h; ++y)
            for (int x = 0; x < g.w; ++x)
                if (pixels.get()[4 * ((g.y + y) * w + g.x + x) + 3] > 127) ink.insert({g.xoff + x, g.yoff + y});
    }
    return out;
}

// Runs of ink met walking a line of `length` pixels from `from` in steps of `step`.
int strokesAcross(const std::set<std::pair<int, int>>& ink, std::pair<int, int> from, std::pair<int, int> step,
                  int length) {
    int runs = 0;
    bool inside = false;
    for (int i = 0; i < length; ++i) {
        const bool here = ink.count({from.first + i * step.first, from.second + i * step.second}) > 0;
        // A run is counted where ink begins, so the line .##.# gives 2 however thick each stroke
        // is.
        runs += here && !inside ? 1 : 0;
        inside = here;
    }
    return runs;
}

// The strokes the 16-pixel glyph misses: along every row and column of its cell, how many fewer it
// crosses than the double-size twin does on both of the two lines that row or column stands for
// (no more than a line of the small cell can hold apart: three across six pixels, eight down).
int strokesLost(const std::set<std::pair<int, int>>& small, const std::set<std::pair<int, int>>& twin) {
    // With an ascent of 13 the cell spans rows -13 to 2. The walk covers rows -16 to 5 and columns
    // -2 to 7, a margin for ink that reaches outside the cell.
    constexpr int kLeft = -2, kWidth = 10, kTop = -16, kHeight = 22;  // around the 6x16 cell
    int lost = 0;
    for (int y = kTop; y < kTop + kHeight; ++y) {
        // Row y of the small glyph stands for rows 2y and 2y + 1 of the twin, so -3 maps to -6 and
        // -5. If those cross 3 and 2 strokes and the small row crosses 1, big is 2 and one stroke
        // is lost.
        const int big = std::min({3, strokesAcross(twin, {2 * kLeft, 2 * y}, {1, 0}, 2 * kWidth),
                                  strokesAcross(twin, {2 * kLeft, 2 * y + 1}, {1, 0}, 2 * kWidth)});
        // Clamping at zero stops an extra crossing in one row from hiding a loss in another.
        lost += std::max(0, big - strokesAcross(small, {kLeft, y}, {1, 0}, kWidth));
    }
    for (int x = kLeft; x < kLeft + kWidth; ++x) {
        const int big = std::min({8, strokesAcross(twin, {2 * x, 2 * kTop}, {0, 1}, 2 * kHeight),
                                  strokesAcross(twin, {2 * x + 1, 2 * kTop}, {0, 1}, 2 * kHeight)});
        lost += std::max(0, big - strokesAcross(small, {x, kTop}, {0, 1}, kHeight));
    }
    return lost;
}

TEST(BuiltInFonts, SmallLettersKeepTheStrokesOfTheirTwins) {
    const auto small = glyphInk("vt323_16");
    const auto twin = glyphInk("vt323_16_2x");
    ASSERT_EQ(small.size(), twin.size());
    for (const auto& [cp, ink] : small) {
        // The space and the no-break space have no ink to compare. The count check also keeps
        // twin.at below from throwing.
        if (cp == 32 || cp == 160 || !twin.count(cp)) continue;
        // A letter or digit may miss one crossing (M's notch has no room in five pixels); symbols
        // such as the copyright sign have finer detail than the small cell holds.
        const bool letter = (cp >= '0' && cp <= '9') || (cp >= 'A' && cp <= 'Z') || (cp >= 'a' && cp <= 'z') ||
                            (cp >= 192 && cp != 215 && cp != 247);
        // Codes 215 and 247 are the multiplication and division signs, which sit among the
        // accented letters but are held to the looser limit for symbols.
        EXPECT_LE(strokesLost(ink, twin.at(cp)), letter ? 1 : 4) << "code point " << cp;
    }
}

// The art and the text as a player sees them: logo, a cover, a wide picture, a line of VT323.
void drawShowcase(Renderer& r, const FontFamily& font, const SpriteAtlas& atlas) {
    // Positions are in the 640x360 layout at both output sizes. The sprite ids below must exist in
    // the atlas, because the result of findSprite is dereferenced directly.
    r.beginFrame(0xff0d0b14);
    r.drawSprite(atlas, *findSprite(atlas, "ui.logo"), 8, 3, 255, 0xffffffff);
    r.drawText(font, 182, 11, "LAUNCHER", 0xff3a7fa8);
    r.drawSprite(atlas, *findSprite(atlas, "cover.lanternfall"), 14, 53, 255, 0xffffffff);
    r.drawSprite(atlas, *findSprite(atlas, "art.saltroad"), 224, 48, 255, 0xffffffff);
    r.drawText(font, 224, 176, "BRAMWICK: THE SALT ROAD  -  About two hours", 0xffcfe8ff);
    r.drawText(font, 224, 192, "The quick brown fox: 0123456789 caf\xC3\xA9 \xC2\xA9 ?!", 0xff48a8f0);
}

// A failed load makes std::get throw, which ends the test with a failure before anything is drawn.
SpriteAtlas builtInAtlas(Renderer& r) { return std::get<SpriteAtlas>(loadSpriteAtlas(r, EmbeddedSource{}, "atlas", "launcher")); }
FontFamily builtInFont(Renderer& r) { return std::get<FontFamily>(loadFontFamily(r, EmbeddedSource{}, "fonts", "vt323_16")); }

struct Showcase { const char* file; int w, h; };
const Showcase kShowcases[] = {{"built_in_art_1x.png", 640, 360}, {"built_in_art_2x.png", 1280, 720}};

TEST(BuiltInArt, CaptureUnderX) {
    const char* folder = std::getenv("BW_CAPTURE_BUILT_IN_ART");
    if (!folder) GTEST_SKIP() << "set BW_CAPTURE_BUILT_IN_ART to a folder to take the references under X";
    ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0) << SDL_GetError();
    for (const auto& s : kShowcases) {
        WindowOpening opened = createWindow("BRAMWICK built-in art", s.w, s.h, "", true);
        ASSERT_TRUE(opened.window) << opened.error;
        Renderer renderer(opened.window->sdlRenderer(), 640, 360);
        // The comparison test sets this too, and both must agree or they would draw at different
        // detail.
        renderer.allow2x = true;
        const FontFamily font = builtInFont(renderer);
        const SpriteAtlas atlas = builtInAtlas(renderer);
        for (int frame = 0; frame < 3; ++frame) {
            SDL_PumpEvents();
            drawShowcase(renderer, font, atlas);
            if (frame == 2) {
                // The shot is taken before present, since the contents of the back buffer can't be
                // relied on afterwards. The two earlier frames give the window time to appear.
                ASSERT_TRUE(renderer.saveScreenshot(std::string(folder) + "/" + s.file));
            }
            renderer.present();
        }
    }
    // The window, renderer, font and atlas live inside the loop body, so they are gone before
    // video shuts down.
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

TEST(BuiltInArt, MatchesTheXvfbReferences) {
    for (const auto& s : kShowcases) {
        test::SoftwareCanvas sc(s.w, s.h);
        ASSERT_TRUE(sc.ok());
        sc.r().allow2x = true;
        const FontFamily font = builtInFont(sc.r());
        const SpriteAtlas atlas = builtInAtlas(sc.r());
        drawShowcase(sc.r(), font, atlas);
        // The file names come from the same table the capture used, so each size is compared with
        // its own reference.
        test::expectMatchesReference(sc.readTarget(), std::string(BW_TEST_DATA_DIR) + "/app/" + s.file);
    }
}

}  // namespace
}  // namespace bw::launcher
