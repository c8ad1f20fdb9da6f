// The Renderer's canvas, frame, letterboxed presentation and band.
#include "render/renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "render/colour.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

Renderer::Renderer(SDL_Renderer* sdl, int canvasWidth, int canvasHeight) : sdl_(sdl) {
    SDL_RendererInfo info;
    tintText_ = sdl_ && SDL_GetRendererInfo(sdl_, &info) == 0 && info.name && std::strcmp(info.name, "software") == 0;
    canvasSize_ = {std::max(canvasWidth, 1), std::max(canvasHeight, 1)};
    targetSize_ = canvasSize_;
    canvasTexture_ = makeTargetTexture(canvasSize_.w, canvasSize_.h);
}

Renderer::~Renderer() {
    spriteCopies_.clear();
    tints_.clear();
    textures_.clear();
    canvasTexture_.reset();
    layer_.reset();
    band_.reset();
}

OwnedTexture Renderer::makeTargetTexture(int w, int h) const {
    OwnedTexture t(sdl::createTexture(sdl_, SDL_PIXELFORMAT_ABGR8888, SDL_TEXTUREACCESS_TARGET, w, h));
    if (t) sdl::setTextureScaleMode(t.get(), sdl::ScaleMode::Nearest);
    return t;
}

void Renderer::adoptTexture(TextureHandle texture) {
    if (!texture) return;
    // A new texture may take the address of one a shown frame drew from.
    shown_.clear();
    // Each texture is owned once, so adopting it again must not add a second owner.
    for (const OwnedTexture& t : textures_) {
        if (t.get() == texture) return;
    }
    textures_.emplace_back(texture);
}

void Renderer::setTarget(TextureHandle texture) {
    flushFrame();
    SDL_SetRenderTarget(sdl_, texture);
    const float scale = static_cast<float>(texture == canvasTexture_.get() ? canvasScale_ : drawScale_);
    sdl::setRenderScale(sdl_, scale, scale);
}

void Renderer::releaseAtlas(SpriteAtlas& atlas) {
    flushFrame();
    shown_.clear();
    for (TextureHandle page : atlas.pageTextures) {
        forgetTints(page);
        forgetSpriteCopies(page);
        std::erase_if(textures_, [page](const OwnedTexture& t) { return t.get() == page; });
    }
    atlas = SpriteAtlas{};
}

int Renderer::pixelScale() const {
    return target_ == nullptr || target_ == canvasTexture_.get() ? canvasScale_ : drawScale_;
}

Letterbox Renderer::letterbox() const {
    int ow = 0, oh = 0;
    if (!sdl::getRenderOutputSize(sdl_, &ow, &oh)) ow = oh = 0;
    return computeLetterbox(ow, oh, canvasSize_.w, canvasSize_.h, bandZoom_ > 0);
}

RectF Renderer::canvasRect() const { return letterbox().rect; }

void Renderer::beginFrame(std::uint32_t clearColour) {
    writeBackPixels();
    const int scale = chooseCanvasScale(letterbox(), canvasSize_.w, allow2x);
    if (!canvasTexture_ || scale != canvasScale_) {
        // A canvas that could not be made is tried again every frame, so one failure (a lost
        // device, a moment without memory) does not leave the rest of the run black.
        canvasTexture_.reset();
        canvasTexture_ = makeTargetTexture(canvasSize_.w * scale, canvasSize_.h * scale);
        canvasScale_ = scale;
        shown_.clear();  // the new canvas holds nothing of the frame shown, even if the window does
    }
    bandZoom_ = 0;
    drawScale_ = canvasScale_;
    targetSize_ = canvasSize_;
    target_ = canvasTexture_.get();
    holding_ = skipUnchangedFrames;
    frame_.clear();
    emit(DrawCommand::shape(DrawCommand::Kind::Clear, {}, clearColour));
    spritesMayHold_ = true;
    if (!holding_) {
        clearedTarget_ = canvasTexture_.get();
        clearedTo_ = clearColour;
    }
}

void Renderer::emit(const DrawCommand& command) {
    if (holding_) {
        frame_.push_back(command);
    } else {
        paint(command);
    }
}

void Renderer::flushFrame() {
    writeBackPixels();
    if (!holding_) return;
    holding_ = false;
    for (const DrawCommand& c : frame_) paint(c);
    writeBackPixels();  // the caller draws on through SDL
    frame_.clear();
    shown_.clear();  // the frame now shown is no longer all in a list
}

void Renderer::present() {
    writeBackPixels();
    if (holding_) {
        holding_ = false;
        IntSize output;
        if (!sdl::getRenderOutputSize(sdl_, &output.w, &output.h)) output = {};
        if (!mustPresent_ && output == shownOutput_ && frame_ == shown_) return;  // the window shows it already
        for (const DrawCommand& c : frame_) paint(c);
        writeBackPixels();
        std::swap(frame_, shown_);  // both keep their capacity, so a steady frame allocates nothing
        shownOutput_ = output;
    } else {
        shown_.clear();
    }
    mustPresent_ = false;
    ++presented_;
    SDL_SetRenderTarget(sdl_, nullptr);
    sdl::setRenderScale(sdl_, 1, 1);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 255);
    SDL_RenderClear(sdl_);

    const Letterbox box = letterbox();
    if (canvasTexture_) {
        if (bandZoom_ > 0 && band_) {
            const SDL_FRect whole{0, 0, static_cast<float>(bandSize_.w * bandZoom_), static_cast<float>(bandSize_.h * bandZoom_)};
            sdl::renderTexture(sdl_, band_.get(), nullptr, &whole);
            sdl::setTexturePremultiplied(canvasTexture_.get());
        } else {
            SDL_SetTextureBlendMode(canvasTexture_.get(), SDL_BLENDMODE_NONE);
        }
        const SDL_FRect dst{box.rect.x, box.rect.y, box.rect.w, box.rect.h};
        sdl::renderTexture(sdl_, canvasTexture_.get(), nullptr, &dst);
    }

    if (scanlines) {
        const RectF& r = box.rect;
        const float u = r.w / static_cast<float>(canvasSize_.w);
        SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);
        // The bottom third of every canvas row darkened.
        const float th = std::max(std::floor(u / 3), 1.0f);
        SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 80);
        for (int i = 1; i <= canvasSize_.h; ++i) {
            const SDL_FRect line{r.x, r.y + static_cast<float>(i) * u - th, r.w, th};
            sdl::renderFillRect(sdl_, &line);
        }
        // Vignette: twelve nested frames, each a little fainter towards the middle.
        const float b = 1.5f * u;
        for (int j = 0; j < 12; ++j) {
            const float o = static_cast<float>(j) * b;
            const SDL_FRect strips[4] = {{r.x, r.y + o, r.w, b},
                                         {r.x, r.y + r.h - o - b, r.w, b},
                                         {r.x + o, r.y, b, r.h},
                                         {r.x + r.w - o - b, r.y, b, r.h}};
            SDL_SetRenderDrawColor(sdl_, 0, 0, 0, static_cast<Uint8>(14 - j));
            sdl::renderFillRects(sdl_, strips, 4);
        }
    }
    SDL_RenderPresent(sdl_);
}

PointF Renderer::windowToCanvas(float x, float y) const {
    float px = 0, py = 0;
    sdl::renderCoordinatesFromWindow(sdl_, x, y, &px, &py);
    return letterboxToCanvas(letterbox(), canvasSize_.w, px, py);
}

void Renderer::beginBand(std::uint32_t clearColour) {
    flushFrame();
    int ow = 0, oh = 0;
    if (!sdl::getRenderOutputSize(sdl_, &ow, &oh)) ow = oh = 0;
    const Letterbox box = computeLetterbox(ow, oh, canvasSize_.w, canvasSize_.h, bandZoom_ > 0);
    const int W = static_cast<int>(box.rect.w), H = static_cast<int>(box.rect.h);
    if (W % canvasSize_.w != 0) return;  // a fractional scale has no whole-number zoom to match
    const int k = std::max(W / canvasSize_.w, 1);
    const int m = bandZoomOut ? std::max(k - 1, 1) : k;
    if (m == k && ow <= W && oh <= H) return;  // no margin to fill
    const int scale = m >= 2 && allow2x ? 2 : 1;
    const IntSize size{(ow + m - 1) / m, (oh + m - 1) / m};
    if (!band_ || size != bandSize_ || scale != bandScale_) {
        band_.reset();
        band_ = makeTargetTexture(size.w * scale, size.h * scale);
        if (!band_) return;
        bandSize_ = size;
        bandScale_ = scale;
    }
    // The canvas becomes transparent where nothing is drawn, so the band shows around and under it.
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(sdl_, 0, 0, 0, 0);
    SDL_RenderClear(sdl_);
    SDL_SetRenderDrawBlendMode(sdl_, SDL_BLENDMODE_BLEND);

    bandZoom_ = m;
    drawScale_ = bandScale_;
    target_ = band_.get();
    targetSize_ = bandSize_;
    setTarget(target_);
    sdl::setDrawColour(sdl_, clearColour);
    SDL_RenderClear(sdl_);
}

void Renderer::endBand() {
    flushFrame();
    target_ = canvasTexture_.get();
    drawScale_ = canvasScale_;
    targetSize_ = canvasSize_;
    setTarget(target_);
}

void Renderer::targetWindow() {
    flushFrame();
    SDL_SetRenderTarget(sdl_, nullptr);
    sdl::setRenderScale(sdl_, 1, 1);
}

PointF Renderer::windowToBand(float x, float y) const {
    if (bandZoom_ <= 0) return windowToCanvas(x, y);
    float px = 0, py = 0;
    sdl::renderCoordinatesFromWindow(sdl_, x, y, &px, &py);
    return {px / static_cast<float>(bandZoom_), py / static_cast<float>(bandZoom_)};
}

}  // namespace bw
