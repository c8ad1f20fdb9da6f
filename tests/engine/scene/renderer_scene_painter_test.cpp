// The scene's painter over a real Renderer draws what the calls it passes on would draw directly,
// though it holds tints back and lays white layer polygons as one union: the same pixels, up to a
// level of rounding, whatever comes between.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "engine/scene/renderer_scene_painter.hpp"
#include "render/colour.hpp"
#include "tests/render/software_canvas.hpp"

namespace bw {
namespace {

// Passes every call straight to the Renderer.
class DirectPainter final : public ScenePainter {
public:
    explicit DirectPainter(Renderer& r) : r_(r) {}
    int targetWidth() const override { return r_.targetSize().w; }
    int targetHeight() const override { return r_.targetSize().h; }
    void fillRect(float x, float y, float w, float h, std::uint32_t c) override { r_.fillRect(x, y, w, h, c); }
    void fillPolygon(std::span<const PointF> p, std::uint32_t c) override { r_.fillPolygon(p, c); }
    void outlinePolygon(std::span<const PointF> p, std::uint32_t c) override { r_.outlinePolygon(p, c); }
    void tintCanvas(std::uint32_t c) override { r_.tintCanvas(c); }
    void drawFadeRect(float x, float y, float w, float h, std::uint32_t c) override { r_.drawFadeRect(x, y, w, h, c); }
    void drawGlow(PointF p, float rx, float ry, std::uint32_t c, bool a) override { r_.drawGlow(p, rx, ry, c, a); }
    void beginLayer() override { r_.beginLayer(); }
    void compositeLayer(std::uint32_t c) override { r_.compositeLayer(c); }
    void drawSprite(const SpriteAtlas& a, const Sprite& s, float x, float y, std::uint8_t al, std::uint32_t t) override {
        r_.drawSprite(a, s, x, y, al, t);
    }

private:
    // Borrowed, not owned: in paint() the canvas is declared before the painter, so the renderer
    // outlives it.
    Renderer& r_;
};

// Each run gets its own canvas and the same opaque, non-grey starting colour, so the two pictures
// can differ only through the painter that the calls went through.
test::Picture paint(const std::function<void(ScenePainter&)>& calls, bool direct) {
    test::SoftwareCanvas sc(320, 180, 320, 180);
    EXPECT_TRUE(sc.ok());
    sc.r().beginFrame(0xff8040c0u);
    if (direct) {
        DirectPainter p(sc.r());
        calls(p);
    } else {
        RendererScenePainter p(sc.r());
        calls(p);
        // Tints may still be held back when the calls end, so finish() has to come before the
        // pixels are read; the case that ends on a tint depends on it.
        p.finish();
    }
    return sc.readTarget();
}

TEST(RendererScenePainter, HeldTintsAndLayerUnionsDrawTheSamePicture) {
    // The two squares share the area from (40, 30) to (60, 50), where drawing them one by one
    // covers pixels twice and a union covers them once.
    const PointF a[] = {{10, 10}, {60, 10}, {60, 50}, {10, 50}}, b[] = {{40, 30}, {90, 30}, {90, 80}, {40, 80}};
    struct Case {
        const char* what;
        // Runs twice per case, once for each painter, so the calls must not carry state from one
        // run to the next.
        std::function<void(ScenePainter&)> calls;
    } cases[] = {
        {"two tints in a row, then a shape", [&](ScenePainter& p) {
             p.tintCanvas(0xff80c0ffu);
             p.tintCanvas(0xffa0a0a0u);
             p.fillPolygon(a, 0x80ffffffu);
         }},
        {"a tint last of all", [&](ScenePainter& p) {
             p.fillPolygon(a, 0xff00ff00u);
             p.tintCanvas(0xff4080c0u);
         }},
        {"overlapping shadows on a layer", [&](ScenePainter& p) {
             p.beginLayer();
             p.fillPolygon(a, 0xffffffffu);
             p.fillPolygon(b, 0xffffffffu);
             p.compositeLayer(0x4812161Bu);
         }},
        {"something else drawn on the layer", [&](ScenePainter& p) {
             p.beginLayer();
             p.fillPolygon(a, 0xffffffffu);
             // Spans x 70 to 90 and y 5 to 25, clear of both polygons; it breaks up the run of
             // polygons without overlapping either.
             p.fillRect(70, 5, 20, 20, 0xffffffffu);
             p.fillPolygon(b, 0xffffffffu);
             p.compositeLayer(0x8000ff00u);
         }},
        {"a tint held into a layer and one on it", [&](ScenePainter& p) {
             // Called before the layer begins, so it must affect what lies beneath and not the
             // polygon drawn on the layer afterwards.
             p.tintCanvas(0xffc0c0c0u);
             p.beginLayer();
             p.fillPolygon(a, 0xffffffffu);
             p.tintCanvas(0xff0000ffu);
             p.compositeLayer(0xffffffffu);
         }},
        {"an empty layer", [&](ScenePainter& p) {
             p.beginLayer();
             p.compositeLayer(0xff000000u);
         }},
    };
    for (const Case& c : cases) {
        const test::Picture want = paint(c.calls, true), got = paint(c.calls, false);
        // Stops the test on a mismatch, since the loop indexes both pictures by the size of the
        // first.
        ASSERT_EQ(want.pixels.size(), got.pixels.size());
        int off = 0;
        for (std::size_t i = 0; i < want.pixels.size(); ++i) {
            const std::uint32_t x = want.pixels[i], y = got.pixels[i];
            // The largest difference among red, green and blue; alpha is not compared.
            const int d = std::max({std::abs(redOf(x) - redOf(y)), std::abs(greenOf(x) - greenOf(y)), std::abs(blueOf(x) - blueOf(y))});
            // A difference of 2 still passes. Every pixel beyond that is counted, but only the
            // first three are reported; pixel 650 would read as 10,2 on the 320 wide canvas.
            if (d > 2 && ++off <= 3) ADD_FAILURE() << c.what << ": pixel " << i % 320 << "," << i / 320 << " differs by " << d;
        }
        EXPECT_EQ(off, 0) << c.what;
    }
}

}  // namespace
}  // namespace bw
