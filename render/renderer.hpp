// The canvas every screen paints on: a fixed-size picture (640x360 in the launcher) drawn into a
// texture at 1x or 2x, then scaled into the window with a letterbox. Frames go beginFrame, any
// drawing, optionally saveScreenshot, then present. Drawing coordinates are logical pixels of
// the current target and may be fractional; colours are packed 0xAABBGGRR.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "render/draw_command.hpp"
#include "render/font.hpp"
#include "render/geometry.hpp"
#include "render/letterbox.hpp"
#include "render/painter.hpp"
#include "render/sprite_atlas.hpp"
#include "render/texture.hpp"

struct SDL_Renderer;

namespace bw {

struct IntSize {
    int w = 0, h = 0;
    bool operator==(const IntSize&) const = default;
};

class Renderer final : public Painter {
public:
    // sdl is not owned: the Window owns it and must outlive the Renderer. Sizes below 1 count as 1.
    Renderer(SDL_Renderer* sdl, int canvasWidth, int canvasHeight);
    ~Renderer() override;
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool scanlines = false;  // present adds scanlines and a vignette
    bool bandZoomOut = false;  // the band zooms one step less than the canvas
    bool allow2x = false;  // the canvas texture may be made at twice the canvas size
    // Frames are kept as a list of fills, outlines and copies and drawn only when present finds
    // the list different from the one shown last (or the window changed size, or
    // invalidateFrame asked for it): an unchanged frame costs no drawing at all. Drawing that
    // isn't kept that way (effects, layers, polygons, the band, screenshots) draws the list so far
    // and carries on directly. Textures drawn from must not change their pixels while shown.
    bool skipUnchangedFrames = false;

    // --- textures and targets
    // The Renderer destroys the texture with itself (font and atlas images, effect textures).
    void adoptTexture(TextureHandle texture);
    // Makes the texture (null: the window) the render target, at the canvas's scale for the
    // canvas texture and the current draw scale for any other.
    void setTarget(TextureHandle texture);
    // Destroys the atlas's textures and empties it.
    void releaseAtlas(SpriteAtlas& atlas);

    // --- frame
    void beginFrame(std::uint32_t clearColour);
    void present();
    // The window lost its picture (exposed, resized, shown again): the next present shows its
    // frame even when nothing in it changed.
    void invalidateFrame() { mustPresent_ = true; }
    // How many frames present has actually shown.
    std::uint64_t presentedFrames() const { return presented_; }
    PointF windowToCanvas(float x, float y) const;
    RectF canvasRect() const;  // the canvas in window pixels

    // The band: an optional second target behind the canvas that fills the whole window at a
    // whole-number zoom. Started after beginFrame; the canvas then sits at the window's bottom.
    void beginBand(std::uint32_t clearColour);
    void endBand();
    void targetWindow();
    PointF windowToBand(float x, float y) const;

    // True when the picture was written: PNG for a path ending in ".png", else BMP.
    bool saveScreenshot(const std::string& path);

    // --- primitives
    void fillRect(float x, float y, float w, float h, std::uint32_t colour) override;
    void outlineRect(float x, float y, float w, float h, std::uint32_t colour) override;
    void tintCanvas(std::uint32_t colour);  // every pixel multiplied by the colour; alpha ignored
    void additiveFill(std::uint32_t colour);  // the colour times its alpha added to every pixel
    void drawFadeRect(float x, float y, float w, float h, std::uint32_t colour);  // colour at the top fading out downwards
    void drawGlow(PointF centre, float rx, float ry, std::uint32_t colour, bool additive);
    // Redirects drawing to a transparent offscreen layer until compositeLayer draws it back,
    // tinted, into the frame's target.
    void beginLayer();
    void compositeLayer(std::uint32_t colour);
    void fillPolygon(std::span<const PointF> points, std::uint32_t colour) override;  // a fan from the first point
    void outlinePolygon(std::span<const PointF> points, std::uint32_t colour);  // closed
    // The cached glow (true) or fade (false) texture, made on first use; null when it cannot be made.
    TextureHandle effectTexture(bool glow);
    // From beginEffectBatch to the matching endEffectBatch, on SDL2's software renderer, tints,
    // glows, fades, polygon unions and unmodulated sprites are drawn on the CPU into a copy of the
    // target's pixels read back once, with the arithmetic of SDL's own blitters, so the picture is
    // the same to the level; the copy goes back into the target before anything else the Renderer
    // draws, and at the end (so nothing may draw or read the target through SDL directly in
    // between). SDL's blitters take several times as long over the canvas's pixel format, most
    // of all its generic ones. Batches may nest.
    void beginEffectBatch() { ++effectBatches_; }
    void endEffectBatch();
    // Fills the union of the polygons (each a fan from its first point) with the colour, laid
    // once: where polygons overlap it is no thicker than anywhere else. The same picture as
    // filling them white on a layer and compositing that with the colour, without the full-size
    // modulated copy that costs SDL2's software renderer most of a frame: the polygons are
    // rasterised here, pixel centres inside, and copied in one plain blend.
    void fillPolygonUnion(std::span<const std::vector<PointF>> polygons, std::uint32_t colour);

    // --- text and sprites
    // On a 2x canvas with a twin font, letters come from the twin at half size; layout always
    // follows the regular font.
    int drawText(const FontFamily& family, float x, float y, std::string_view text, std::uint32_t colour) override;
    void drawSprite(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, std::uint8_t alpha,
                    std::uint32_t colour) override;
    void drawSpriteScaled(const SpriteAtlas& atlas, const Sprite& sprite, float x, float y, int scale,
                          std::uint32_t colour);

    // --- state
    int pixelScale() const override;
    int targetWidth() const override { return targetSize_.w; }
    int targetHeight() const override { return targetSize_.h; }
    // True on SDL's software renderer, which draws text from copies of the font images tinted to
    // each colour: its blitter copies a plain alpha-blended glyph several times faster than a
    // colour-modulated one.
    bool tintsText() const { return tintText_; }
    int canvasScale() const { return canvasScale_; }
    int drawScale() const { return drawScale_; }
    int bandZoom() const { return bandZoom_; }
    IntSize canvasSize() const { return canvasSize_; }
    IntSize targetSize() const { return targetSize_; }
    IntSize bandSize() const { return bandSize_; }
    SDL_Renderer* sdlRenderer() const { return sdl_; }
    TextureHandle canvasTexture() const { return canvasTexture_.get(); }

private:
    struct TintedPage {
        TextureHandle page = nullptr;
        std::uint32_t colour = 0;
        OwnedTexture copy;
        std::uint64_t lastUse = 0;
    };

    Letterbox letterbox() const;
    OwnedTexture makeTargetTexture(int w, int h) const;
    TextureHandle spriteTexture(const SpriteAtlas& atlas, const Sprite& sprite) const;
    void emitGlyph(TextureHandle texture, const Glyph& g, float penX, float baseline, float divisor,
                   std::uint32_t colour);
    // Keeps the step while a frame is held back, else draws it at once.
    void emit(const DrawCommand& command);
    void paint(const DrawCommand& command);
    void paintCopy(const DrawCommand& command);
    // Draws what the held-back frame holds so far; drawing goes on directly until present.
    void flushFrame();
    // The font image tinted to the colour, made on first use; null where text is modulated instead.
    TextureHandle tintedPage(TextureHandle page, std::uint32_t colour);
    void forgetTints(TextureHandle page);

    SDL_Renderer* sdl_;
    int drawScale_ = 1;
    int bandScale_ = 1;
    int canvasScale_ = 1;
    IntSize bandSize_;
    int bandZoom_ = 0;  // window pixels per band pixel while a band is active; 0 without
    IntSize canvasSize_;
    IntSize targetSize_;
    TextureHandle target_ = nullptr;  // the frame's main target: canvas, or band between begin/endBand
    OwnedTexture canvasTexture_;
    std::vector<OwnedTexture> textures_;
    TextureHandle glowTexture_ = nullptr;  // in textures_
    TextureHandle fadeTexture_ = nullptr;  // in textures_
    // Copies of the glow and fade with a colour baked in, on the software renderer only: it copies
    // them several times faster than it modulates the plain ones. The least recently used goes
    // first once there are kTintedEffects.
    struct TintedEffect {
        bool glow = false;
        std::uint32_t colour = 0;
        OwnedTexture texture;
        std::uint64_t lastUse = 0;
    };
    static constexpr std::size_t kTintedEffects = 96;
    TextureHandle tintedEffect(bool glow, std::uint32_t colour);
    // Pictures made here for the software renderer (fillPolygonUnion's covered pixels, a tinted
    // copy of the target) and the texture, as large as the target in its pixels, they are copied
    // through.
    std::vector<std::uint32_t> scratchPixels_;
    OwnedTexture scratchTexture_;
    IntSize scratchTextureSize_;
    // The scratch texture at the size, made on first use; null when it cannot be made.
    TextureHandle scratchTexture(IntSize size);
    // The current target's pixels, read back for effects drawn on the CPU (software renderer, the
    // Renderer's own targets only). While held, nothing else may draw into the target through
    // SDL: every other drawing step writes them back first.
    struct HeldPixels {
        TextureHandle target = nullptr;  // null: none held
        IntSize size;  // in texture pixels
        float scale = 1;  // the render scale they were read at
        std::vector<std::uint32_t> pixels;
        bool changed = false;
    };
    HeldPixels held_;
    int effectBatches_ = 0;
    // The canvas as the frame's clear left it, until anything else draws: its pixels are then
    // known without reading them back.
    TextureHandle clearedTarget_ = nullptr;
    std::uint32_t clearedTo_ = 0;
    // True with the current target's pixels in held_.
    bool holdTargetPixels();
    void writeBackPixels();
    // tintCanvas on the CPU; false where it can't be done so.
    bool tintTargetCopy(std::uint32_t colour);
    // A glow or fade of the colour drawn to dst on the CPU, as SDL's software renderer would copy
    // the baked texture there; false where it can't be done so (nothing drawn then).
    bool drawEffectOnCpu(bool glow, std::uint32_t colour, const RectF& dst, bool additive);
    // The baked glow or fade stretched to a size as SDL stretches it, kept while used.
    struct EffectImage {
        bool glow = false;
        std::uint32_t colour = 0;
        IntSize size;
        std::vector<std::uint32_t> pixels;  // ARGB8888
        std::vector<std::pair<int, int>> rows;  // per row, the columns [first, last) not fully transparent
        std::uint64_t lastUse = 0;
    };
    static constexpr std::size_t kEffectImagePixels = 6u << 20;  // 24 MB of them at most
    static constexpr std::size_t kEffectImages = 256;
    std::vector<EffectImage> effectImages_;
    std::size_t effectImagePixelCount_ = 0;
    const EffectImage* effectImage(bool glow, std::uint32_t colour, IntSize size);

    // The pixels of sprites drawn on the software renderer, read back once, and their copies at
    // twice the size: SDL stretches a sprite copied larger through a generic per-pixel blitter,
    // several times slower than its plain blend of a copy already that size. In an effect batch
    // unmodulated sprites are blended on the CPU into held pixels, and start holding them while
    // nothing but sprites has drawn since the frame began (the ground of a scene).
    struct SpriteRect {
        TextureHandle page = nullptr;
        std::int32_t x = 0, y = 0, w = 0, h = 0;
        bool operator==(const SpriteRect&) const = default;
    };
    struct SpriteRectHash {
        std::size_t operator()(const SpriteRect& r) const;
    };
    struct SpriteCopy {
        std::vector<std::uint32_t> pixels;  // 0xAABBGGRR; empty: the sprite can't be copied
        bool partialAlpha = false;  // an alpha other than 0 and 255 somewhere
        std::vector<std::uint32_t> doubledPixels;  // made on first use
        OwnedTexture doubled;  // made on first use
        std::uint64_t lastUse = 0;
    };
    static constexpr std::size_t kSpriteCopyPixels = 12u << 20;  // 48 MB of them at most
    static constexpr std::size_t kSpriteCopies = 4096;
    using SpriteCopies = std::unordered_map<SpriteRect, SpriteCopy, SpriteRectHash>;
    SpriteCopies spriteCopies_;
    std::size_t spriteCopyPixelCount_ = 0;
    std::uint64_t spriteClock_ = 0;
    bool spritesMayHold_ = false;
    // The copy of c's sprite, read on first use; null where it can't be (a page the Renderer
    // doesn't own, of another format or blend mode, or a rectangle outside it).
    SpriteCopy* spriteCopy(const DrawCommand& c);
    // The copy's pixels at twice its size (w its width), made on first use.
    const std::vector<std::uint32_t>& doubledPixels(SpriteCopy& copy, int w);
    // The doubled copy to draw c from at the current render scale, or null to draw it as it is.
    TextureHandle doubledSprite(const DrawCommand& c);
    // c blended into held pixels as SDL would copy it; false where it can't be done so.
    bool blitSpriteOnCpu(const DrawCommand& c);
    SpriteCopies::iterator forgetSpriteCopy(SpriteCopies::iterator entry);
    void forgetSpriteCopies(TextureHandle page);
    std::vector<TintedEffect> tintedEffects_;
    std::uint64_t effectClock_ = 0;
    OwnedTexture layer_;
    OwnedTexture band_;

    bool holding_ = false;  // this frame's steps are being kept, not drawn
    bool mustPresent_ = true;
    std::vector<DrawCommand> frame_;  // the frame being held back
    std::vector<DrawCommand> shown_;  // the frame last shown; empty when it wasn't kept whole
    IntSize shownOutput_;
    std::uint64_t presented_ = 0;

    bool tintText_ = false;
    std::vector<TintedPage> tints_;
    std::uint64_t tintClock_ = 0;
};

}  // namespace bw
