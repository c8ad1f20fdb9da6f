// Tints, glows and fades drawn on the CPU for SDL2's software renderer: the target's pixels are
// read back once and the effects laid into them as SDL would lay them (its stretch of the baked
// texture, then its blend), then written back before anything else draws. SDL itself lays a glow
// through a generic blitter, pixel by pixel with format conversions, several times slower.
#include <algorithm>
#include <cmath>

#include "render/cpu_blend.hpp"
#include "render/effect_pixels.hpp"
#include "render/renderer.hpp"
#include "render/sdl_adapter.hpp"

namespace bw {

void Renderer::endEffectBatch() {
    if (effectBatches_ > 0 && --effectBatches_ == 0) writeBackPixels();
}

bool Renderer::holdTargetPixels() {
    SDL_Texture* target = SDL_GetRenderTarget(sdl_);
    if (held_.target) {
        if (held_.target == target) return true;
        writeBackPixels();
    }
    // Only the Renderer's own targets, whose pixels are all its own: never the window.
    if (!target) return false;
    Uint32 format = 0;
    int w = 0, h = 0;
    if (SDL_QueryTexture(target, &format, nullptr, &w, &h) != 0 || format != SDL_PIXELFORMAT_ABGR8888 || w <= 0 || h <= 0)
        return false;
    float sx = 1, sy = 1;
    SDL_RenderGetScale(sdl_, &sx, &sy);
    if (sx != sy) return false;
    held_.pixels.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h));
    if (target == clearedTarget_) {
        std::fill(held_.pixels.begin(), held_.pixels.end(), clearedTo_);
    } else if (SDL_RenderReadPixels(sdl_, nullptr, SDL_PIXELFORMAT_ABGR8888, held_.pixels.data(), w * 4) != 0) {
        return false;
    }
    held_.target = target;
    held_.size = {w, h};
    held_.scale = sx;
    held_.changed = false;
    return true;
}

void Renderer::writeBackPixels() {
    clearedTarget_ = nullptr;  // something else draws next
    if (!held_.target) return;
    if (held_.changed) SDL_UpdateTexture(held_.target, nullptr, held_.pixels.data(), held_.size.w * 4);
    held_.target = nullptr;
    held_.changed = false;
    spritesMayHold_ = false;
}

bool Renderer::tintTargetCopy(std::uint32_t colour) {
    if (!holdTargetPixels()) return false;
    cpu_blend::multiplyRow(held_.pixels.data(), held_.pixels.size(), colour);
    held_.changed = true;
    if (effectBatches_ == 0) writeBackPixels();
    return true;
}

const Renderer::EffectImage* Renderer::effectImage(bool glow, std::uint32_t colour, IntSize size) {
    ++effectClock_;
    for (EffectImage& e : effectImages_) {
        if (e.glow == glow && e.colour == colour && e.size == size) {
            e.lastUse = effectClock_;
            return &e;
        }
    }
    const std::size_t count = static_cast<std::size_t>(size.w) * static_cast<std::size_t>(size.h);
    if (count > kEffectImagePixels) return nullptr;
    // Bounded in number too: every lookup walks them, and small glows of changing size and alpha
    // (a storm's puffs) would otherwise pile up by the thousand within the pixel budget.
    while (!effectImages_.empty() &&
           (effectImagePixelCount_ + count > kEffectImagePixels || effectImages_.size() >= kEffectImages)) {
        const auto oldest = std::min_element(effectImages_.begin(), effectImages_.end(),
                                             [](const EffectImage& a, const EffectImage& b) { return a.lastUse < b.lastUse; });
        effectImagePixelCount_ -= oldest->pixels.size();
        effectImages_.erase(oldest);
    }
    EffectImage image{glow, colour, size, std::vector<std::uint32_t>(count), {}, effectClock_};
    const EffectPixels baked = tintedEffectPixels(glow, colour);
    // A copy at the texture's own size is a plain one; any other is stretched first.
    if (size.w == kEffectSize && size.h == kEffectSize) {
        std::copy(baked.begin(), baked.end(), image.pixels.begin());
    } else if (!sdl::stretchLinear(baked.data(), kEffectSize, kEffectSize, image.pixels.data(), size.w, size.h)) {
        return nullptr;
    }
    image.rows.reserve(static_cast<std::size_t>(size.h));
    for (int y = 0; y < size.h; ++y) {
        const auto row = image.pixels.begin() + static_cast<std::ptrdiff_t>(y) * size.w;
        const auto seen = [](std::uint32_t p) { return (p >> 24) != 0; };
        const auto first = std::find_if(row, row + size.w, seen);
        const auto last = std::find_if(std::make_reverse_iterator(row + size.w), std::make_reverse_iterator(first), seen).base();
        image.rows.emplace_back(static_cast<int>(first - row), static_cast<int>(last - row));
    }
    effectImagePixelCount_ += count;
    effectImages_.push_back(std::move(image));
    return &effectImages_.back();
}

bool Renderer::drawEffectOnCpu(bool glow, std::uint32_t colour, const RectF& dst, bool additive) {
    if (effectBatches_ == 0 || !tintText_) return false;
    if (holding_) flushFrame();
    if (!holdTargetPixels()) return false;
    // SDL's software renderer scales the rectangle by the render scale and truncates each part
    // toward zero; a value an int can't hold has no defined answer there, so SDL draws those.
    const float s = held_.scale;
    const float parts[] = {dst.x * s, dst.y * s, dst.w * s, dst.h * s};
    for (float v : parts) {
        if (!(std::fabs(v) < 1e9f)) return false;
    }
    const std::int64_t x = static_cast<int>(parts[0]), y = static_cast<int>(parts[1]);
    const int w = static_cast<int>(parts[2]), h = static_cast<int>(parts[3]);
    if (w <= 0 || h <= 0) return true;  // SDL draws nothing
    const std::int64_t x0 = std::max<std::int64_t>(x, 0), x1 = std::min<std::int64_t>(x + w, held_.size.w);
    const std::int64_t y0 = std::max<std::int64_t>(y, 0), y1 = std::min<std::int64_t>(y + h, held_.size.h);
    if (x0 >= x1 || y0 >= y1) return true;
    const EffectImage* image = effectImage(glow, colour, {w, h});
    if (!image) return false;
    // A copy partly outside the target is stretched whole and then clipped, as SDL does it.
    for (std::int64_t row = y0; row < y1; ++row) {
        const auto [first, last] = image->rows[static_cast<std::size_t>(row - y)];
        const std::int64_t from = std::max(x0, x + first), to = std::min(x1, x + last);
        if (from >= to) continue;
        std::uint32_t* into = held_.pixels.data() + row * held_.size.w + from;
        const std::uint32_t* source = image->pixels.data() + (row - y) * w + (from - x);
        const auto n = static_cast<std::size_t>(to - from);
        if (additive) cpu_blend::addRow(into, source, n);
        else cpu_blend::blendRow(into, source, n);
    }
    held_.changed = true;
    return true;
}

}  // namespace bw
