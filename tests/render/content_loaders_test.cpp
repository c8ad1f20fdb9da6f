// Font and sprite-atlas loading from a content source: every failure's message, sorting, defaults,
// and names that try to leave the asset's folder.
#include <gtest/gtest.h>
#include <stb_image_write.h>

#include <map>
#include <set>
#include <string>

#include "render/content_source_loaders.hpp"
#include "tests/render/software_canvas.hpp"

namespace {

// Files in memory, remembering which paths were read.
class MapSource : public bw::IContentSource {
public:
    // Keys are full paths matched character by character; dots and slashes are not resolved here.
    std::map<std::string, std::string> files;
    // Mutable because read() is const yet has to log what was asked for.
    mutable std::set<std::string> reads;

    std::vector<std::string> list(std::string_view) const override { return {}; }
    std::optional<std::string> read(std::string_view path) const override {
        // Logged before the lookup, so a path that was asked for but is missing counts as read
        // too.
        reads.emplace(path);
        const auto it = files.find(std::string(path));
        if (it == files.end()) return std::nullopt;
        return it->second;
    }
};

// Encodes an opaque white RGBA picture in memory, so the tests need no image files on disk.
std::string png(int w, int h) {
    std::string out;
    std::vector<unsigned char> pixels(static_cast<std::size_t>(w * h * 4), 255);
    // The lambda captures nothing, as the C callback needs a plain function pointer; the output
    // string travels through the context argument instead. The last argument is the row stride in
    // bytes, 4 per pixel.
    stbi_write_png_to_func(
        [](void* context, void* data, int size) { static_cast<std::string*>(context)->append(static_cast<char*>(data), size); },
        &out, w, h, 4, pixels.data(), w * 4);
    return out;
}

// A PNG header claiming a huge image: refused before anything is decoded or allocated.
std::string hugePngHeader() {
    // Starting from a real 1x1 PNG keeps the signature and chunk layout valid, so it is the
    // claimed size that differs.
    std::string bytes = png(1, 1);
    const unsigned char side[4] = {0x00, 0x01, 0x00, 0x00};  // 65536, big-endian, width and height
    // Width sits at byte 16, after the 8-byte signature and the header chunk's 4-byte length and
    // 4-byte type; height follows at byte 20.
    bytes.replace(16, 4, reinterpret_cast<const char*>(side), 4);
    bytes.replace(20, 4, reinterpret_cast<const char*>(side), 4);
    return bytes;
}

// Both glyphs fit an 8x8 image, the wider reach being x 4 plus width 2. The regular font and its
// twin are loaded from this same text.
const char* kFont = R"({"schemaVersion": 1, "id": "f", "image": "f.png", "size": 16, "lineHeight": 16, "ascent": 13,
  "glyphs": [{"codepoint": 66, "x": 4, "w": 2, "h": 2, "advance": 6}, {"codepoint": 65, "w": 2, "h": 2, "advance": 6}]})";

// The fixture is built anew for each test, so files and logged reads don't carry over from one
// test to the next.
struct Loaders : ::testing::Test {
    bw::test::SoftwareCanvas canvas{640, 360};
    MapSource source;
    // A fatal failure here keeps the test body from running without a usable renderer.
    void SetUp() override { ASSERT_TRUE(canvas.ok()); }

    // An empty result means the font loaded; otherwise it holds the error message.
    std::optional<std::string> loadFont(bw::Font& font) { return bw::loadFont("fonts", "f", source, canvas.r(), font); }
};

TEST_F(Loaders, FontFailuresNameTheirFile) {
    struct Case {
        const char* name;
        std::string json;
        std::string image;
        const char* message;
    };
    // An empty json or image string means that file is absent. Without an image key the message
    // ends at the folder, "fonts/", because there is no name to append. An ascent of 13.0 is
    // refused although its value is whole.
    const Case cases[] = {
        {"no file", "", "", "font not found: fonts/f.json"},
        {"not JSON", "{", png(4, 4), "bad font file: fonts/f.json"},
        {"not an object", "[1]", png(4, 4), "bad font file: fonts/f.json"},
        {"fractional ascent", R"({"id": "f", "image": "f.png", "ascent": 13.0})", png(4, 4), "bad font file: fonts/f.json"},
        {"negative code point", R"({"id": "f", "image": "f.png", "glyphs": [{"codepoint": -1}]})", png(4, 4),
         "bad font file: fonts/f.json"},
        {"no image key", R"({"id": "f"})", "", "font atlas not found: fonts/"},
        {"image missing", R"({"id": "f", "image": "f.png"})", "", "font atlas not found: fonts/f.png"},
        {"image outside the folder", R"({"id": "f", "image": "../f.png"})", png(4, 4), "font atlas not found: fonts/../f.png"},
        {"absolute image", R"({"id": "f", "image": "/f.png"})", png(4, 4), "font atlas not found: fonts//f.png"},
        {"not a PNG", R"({"id": "f", "image": "f.png"})", "GIF89a....", "can't decode fonts/f.png"},
        {"huge PNG", R"({"id": "f", "image": "f.png"})", hugePngHeader(), "can't decode fonts/f.png"},
    };
    for (const auto& c : cases) {
        // Emptied for each case, or a file left by the previous one could hide a "not found"
        // failure.
        source.files.clear();
        if (!c.json.empty()) source.files["fonts/f.json"] = c.json;
        if (!c.image.empty()) {
            source.files["fonts/f.png"] = c.image;
            source.files["f.png"] = c.image;  // what an escaping name would reach
        }
        bw::Font font;
        // The fallback "loaded" matches none of the messages, so an unexpected success fails and
        // shows as such.
        EXPECT_EQ(loadFont(font).value_or("loaded"), c.message) << c.name;
        EXPECT_EQ(font.texture, nullptr) << c.name;
    }
}

TEST_F(Loaders, FontLoadsSortedWithDefaultsAndUnknownKeys) {
    // The code points are out of order, and the last is the largest 32-bit unsigned value.
    // Compared as signed it would be -1 and sort first instead of last.
    source.files["fonts/f.json"] = R"({"id": "f", "image": "f.png", "extra": 1,
      "glyphs": [{"codepoint": 66}, {"codepoint": 65}, {"codepoint": 4294967295}]})";
    source.files["fonts/f.png"] = png(8, 8);
    bw::Font font;
    EXPECT_FALSE(loadFont(font));
    EXPECT_NE(font.texture, nullptr);
    EXPECT_EQ(font.ascent, 12);  // absent keys keep the defaults
    ASSERT_EQ(font.glyphs.size(), 3u);
    EXPECT_EQ(font.glyphs[0].codepoint, 65u);
    EXPECT_EQ(font.glyphs[2].codepoint, 4294967295u);  // sorted as unsigned
}

TEST_F(Loaders, FamilyTwinIsOptionalRegularIsNot) {
    // First there is no file for the twin: the family must still load, with a null twin texture to
    // tell callers it is absent.
    source.files["fonts/f.json"] = kFont;
    source.files["fonts/f.png"] = png(8, 8);
    auto family = bw::loadFontFamily(canvas.r(), source, "fonts", "f");
    ASSERT_TRUE(std::holds_alternative<bw::FontFamily>(family));
    EXPECT_NE(std::get<bw::FontFamily>(family).regular.texture, nullptr);
    EXPECT_EQ(std::get<bw::FontFamily>(family).twin.texture, nullptr);

    // The twin is looked up under the regular name plus "_2x". Its JSON names the same f.png, so
    // no second image is needed.
    source.files["fonts/f_2x.json"] = kFont;
    family = bw::loadFontFamily(canvas.r(), source, "fonts", "f");
    EXPECT_NE(std::get<bw::FontFamily>(family).twin.texture, nullptr);

    // With no regular font the variant holds the message instead of a family.
    auto missing = bw::loadFontFamily(canvas.r(), source, "fonts", "g");
    EXPECT_EQ(std::get<std::string>(missing), "font not found: fonts/g.json");
}

TEST_F(Loaders, AtlasFailuresNameTheirFile) {
    struct Case {
        const char* name;
        std::string json;
        bool image;
        const char* message;
    };
    const Case cases[] = {
        {"no file", "", false, "sprite atlas not found: atlas/a.json"},
        {"not JSON", "nope", true, "bad sprite atlas: atlas/a.json"},
        {"numeric sprite id", R"({"image": "a.png", "sprites": [{"id": 7}]})", true, "bad sprite atlas: atlas/a.json"},
        {"image missing", R"({"image": "b.png"})", true, "sprite atlas image not found: atlas/b.png"},
        {"image escapes", R"({"image": "../a.png"})", true, "sprite atlas image not found: atlas/../a.png"},
        {"first page missing", R"({"image": "a.png", "pages": ["p1.png", "a.png"]})", true,
         "can't load atlas page atlas/p1.png"},
        {"page escapes", R"({"image": "a.png", "pages": ["../a.png"]})", true, "can't load atlas page atlas/../a.png"},
    };
    for (const auto& c : cases) {
        source.files.clear();
        source.reads.clear();
        if (!c.json.empty()) source.files["atlas/a.json"] = c.json;
        // The same PNG goes inside and outside the folder, so an image that is there under the
        // wrong name can't be what makes a case fail.
        if (c.image) {
            source.files["atlas/a.png"] = png(4, 4);
            source.files["a.png"] = png(4, 4);
        }
        auto atlas = bw::loadSpriteAtlas(canvas.r(), source, "atlas", "a");
        // Fatal, because std::get on the wrong alternative would throw on the next line.
        ASSERT_TRUE(std::holds_alternative<std::string>(atlas)) << c.name;
        EXPECT_EQ(std::get<std::string>(atlas), c.message) << c.name;
    }
    // A failing page stops the walk: the second page is never read.
    EXPECT_EQ(source.reads.count("a.png"), 0u);
}

TEST_F(Loaders, AtlasSortsKeepsDuplicatesAndCountsPages) {
    // The sprites come as b, a, b and must end as a, b, b: a repeated id is neither merged nor
    // refused. Absent detail and page become 1 and 0.
    source.files["atlas/a.json"] = R"({"image": "a.png", "unknown": true, "sprites": [
        {"id": "b", "w": 2, "h": 2}, {"id": "a", "detail": 7}, {"id": "b", "x": 1}]})";
    source.files["atlas/a.png"] = png(4, 4);
    auto loaded = bw::loadSpriteAtlas(canvas.r(), source, "atlas", "a");
    // The message after the assertion is evaluated only when it fails, which is when the variant
    // does hold a string.
    ASSERT_TRUE(std::holds_alternative<bw::SpriteAtlas>(loaded)) << std::get<std::string>(loaded);
    const auto& atlas = std::get<bw::SpriteAtlas>(loaded);
    ASSERT_EQ(atlas.sprites.size(), 3u);
    EXPECT_EQ(atlas.sprites[0].id, "a");
    EXPECT_EQ(atlas.sprites[0].detail, 7);  // limits are the validator's, not the reader's
    EXPECT_EQ(atlas.sprites[1].id, "b");
    EXPECT_EQ(atlas.sprites[2].id, "b");
    EXPECT_EQ(atlas.sprites[1].detail, 1);
    EXPECT_EQ(atlas.sprites[1].page, 0);
    // Without a "pages" list the main image is the single page, and both members refer to the same
    // texture.
    ASSERT_EQ(atlas.pageTextures.size(), 1u);
    EXPECT_EQ(atlas.pageTextures[0], atlas.texture);
    ASSERT_NE(bw::findSprite(atlas, "a"), nullptr);

    // Listed pages come on top of the main image, so one entry gives two textures.
    source.files["atlas/a.json"] = R"({"image": "a.png", "pages": ["p.png"]})";
    source.files["atlas/p.png"] = png(2, 2);
    loaded = bw::loadSpriteAtlas(canvas.r(), source, "atlas", "a");
    EXPECT_EQ(std::get<bw::SpriteAtlas>(loaded).pageTextures.size(), 2u);
}

}  // namespace
