// What the scene lays over the map's things: the ambient and day tints, drifting fog patches, the
// glow of every light, a haze fading down from the top, and weather (streaks of blown grit with
// puffs, or drifting banks).
#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/content/types/light_animation.hpp"
#include "engine/content/types/palette_colors.hpp"
#include "engine/scene/palette_argb.hpp"
#include "engine/scene/scene_frame.hpp"

namespace bw::scene {

namespace {

// Stands in for a light colour that can't be resolved, so the light still shows.
constexpr std::uint32_t kMagentaRgb = 0x00FF00FFu;

// Clears the alpha byte so that callers can OR in their own; any leftover bits would mix with it.
std::uint32_t rgbOf(std::uint32_t colour) { return colour & 0x00ffffffu; }

// The negated test also sends NaN to 0, since converting NaN to an integer is undefined. Fractions
// are cut, so 254.9 gives 254.
std::uint8_t clampByte(float v) {
    if (!(v > 0)) return 0;
    return v >= 255 ? 255 : static_cast<std::uint8_t>(v);
}

void drawTints(Frame& frame) {
    if (!frame.map.ambient.empty()) frame.painter.tintCanvas(paletteArgb(frame.db, frame.map.ambient));
    if (frame.view.tint) frame.painter.tintCanvas(*frame.view.tint);
}

void drawFog(Frame& frame) {
    const auto& fog = frame.map.fog;
    if (!fog) return;
    // The density is used directly as the alpha, limited to 0..255.
    const std::uint32_t colour = rgbOf(paletteArgb(frame.db, fog->color)) |
                                 std::uint32_t{clampByte(static_cast<float>(fog->density))} << 24;
    // Zone ids are resolved once here, before the walk over the cells. Several zones may share an
    // id and all of them count.
    std::vector<const MapZone*> zones;
    for (const std::string& id : fog->zones)
        for (const MapZone& zone : frame.map.zones)
            if (zone.id == id) zones.push_back(&zone);
    // A fog kept to zones of which none exists covers nothing.
    if (!fog->zones.empty() && zones.empty()) return;
    // Patch positions follow from the time and the cell alone, so no fog state is kept between
    // frames.
    const float t = frame.view.effectTime;
    frame.forVisibleCells(0, std::int64_t{frame.map.height} - 1, 0, std::int64_t{frame.map.width} - 1,
                          [&](std::int64_t x, std::int64_t y, PointF s) {
        // Patches on every other cell, a checkerboard; each sways on its own phase.
        if ((x + y) % 2 != 0) return;
        const TilePos cell{static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)};
        // An empty list here means the fog names no zones and covers the whole map.
        if (!zones.empty() && std::none_of(zones.begin(), zones.end(), [&](const MapZone* z) { return z->zoneContains(cell); }))
            return;
        const auto p = static_cast<float>(13 * y + 7 * x);
        // The patch sways up to 10 pixels sideways and 4 up or down, at different speeds so that
        // the path doesn't simply repeat a line.
        const float ox = std::sin(t * 0.15f + p) * 10, oy = std::cos(t * 0.11f + 0.7f * p) * 4;
        frame.painter.drawGlow({s.x + ox, s.y + 16 + oy - 6}, 72, 34, colour, false);
    });
}

void drawLight(Frame& frame, const LightDef& light, TilePos cell) {
    const auto r = static_cast<float>(light.radius);
    const PointF s = frame.screenOf(cell);
    // Skips glows that can't reach the canvas. The glow's centre lies 16 pixels below s, which is
    // why the upper limit is -16 and not 0.
    if (s.x + r < 0 || s.x - r > frame.w || s.y + r < -16 || s.y - r > frame.h) return;
    // The seed comes from the cell, so it is the same every frame while neighbouring lights get
    // different ones: cell (2, 1) gives 13 + 14 = 27. The sum is made in 64 bits because it could
    // overflow 32.
    const auto seed = static_cast<std::uint32_t>(13 * std::int64_t{cell.y} + 7 * std::int64_t{cell.x});
    const LightFrame lit = lightFrameAt(light, static_cast<double>(frame.view.effectTime), seed);
    std::uint32_t rgb = kMagentaRgb;
    const std::string* reference = nullptr;
    // Index 0 is the light's own colour and higher ones count from 1 into its list, so 2 picks
    // colors[1]. An index past the list, or a name the palettes lack, leaves magenta.
    if (lit.colorIndex == 0) reference = &light.color;
    else if (lit.colorIndex <= light.colors.size()) reference = &light.colors[lit.colorIndex - 1];
    if (reference) {
        if (const auto colour = paletteColor(frame.db.palettes, *reference)) rgb = rgbOf(*colour);
    }
    // A light without a positive strength follows the view's lamp level. With lamp level 200 and
    // brightness 0.5 its alpha is 100.
    const std::int32_t strength = light.strength > 0 ? light.strength : std::clamp(frame.view.lampLevel, 0, 255);
    const std::uint8_t alpha = clampByte(static_cast<float>(strength) * lit.brightness);
    if (alpha == 0) return;
    frame.painter.drawGlow({s.x, s.y + 16}, r, 0.55f * r, rgb | std::uint32_t{alpha} << 24, light.additive);
}

void drawLights(Frame& frame) {
    // An object's light stays at its placement cell, even on drifting scenery.
    for (const ObjectPlacement& o : frame.map.objects) {
        // A placement whose template isn't found simply gives no light.
        const ObjectTemplate* t = frame.db.findObject(o.template_);
        if (t && t->light) drawLight(frame, *t->light, o.pos);
    }
    for (const MapLight& light : frame.map.lights) drawLight(frame, light.light, light.pos);
}

void drawHaze(Frame& frame) {
    if (frame.map.haze.empty()) return;
    frame.painter.drawFadeRect(0, 0, frame.w, 0.45f * frame.h, rgbOf(paletteArgb(frame.db, frame.map.haze)) | 120u << 24);
}

// Each component must already lie in 0..255; a larger one would spill into its neighbour's byte,
// hence the limits at the callers.
std::uint32_t packRgb(std::uint32_t r, std::uint32_t g, std::uint32_t b, std::uint8_t alpha) {
    return r | g << 8 | b << 16 | std::uint32_t{alpha} << 24;
}

// Streaks of blown grit over a darkened fade, and puffs that grow, fade and show again elsewhere.
void drawStreaks(Frame& frame, float a, float r, float g, float b) {
    ScenePainter& painter = frame.painter;
    const float time = frame.view.effectTime, w = frame.w, h = frame.h;
    painter.drawFadeRect(0, 0, w, h,
                         packRgb(static_cast<std::uint32_t>(std::min(255.0f, 0.55f * r)),
                                 static_cast<std::uint32_t>(std::min(255.0f, 0.55f * g)),
                                 static_cast<std::uint32_t>(std::min(255.0f, 0.6f * b)),
                                 static_cast<std::uint8_t>(std::min(255.0f, 95 * a))));
    // The alpha is left at 0 because every streak and puff ORs in its own.
    const std::uint32_t light = packRgb(static_cast<std::uint32_t>(std::min(255.0f, r + 70)),
                                        static_cast<std::uint32_t>(std::min(255.0f, g + 70)),
                                        static_cast<std::uint32_t>(std::min(255.0f, b + 70)), 0);
    // Everything about a streak follows from its number and the time, so the same moment always
    // gives the same picture. Speeds run from 620 to 879: streak 5 has 265 % 260 + 620 = 625.
    for (int k = 0; k < 320; ++k) {
        const auto fk = static_cast<float>(k);
        const auto speed = static_cast<float>(53 * k % 260 + 620);
        const float s = speed * time;
        // The wrap ranges are wider than the canvas and the shape is shifted back by 40 and 30, so
        // a streak jumps back to its start outside the visible area.
        const float x = std::fmod(0.22f * s + 173 * fk, w + 80), y = std::fmod(311 * fk + s, h + 60);
        const auto len = static_cast<float>(k % 4 * 4 + 10);
        const PointF streak[] = {{x - 40, y - 30},
                                 {x - 38.8f, y - 30},
                                 {x - 38.8f - 0.22f * len, y - 30 + len},
                                 {x - 40 - 0.22f * len, y - 30 + len}};
        painter.fillPolygon(streak, light | std::uint32_t{clampByte(static_cast<float>(k % 3 * 30 + 70) * a)} << 24);
    }
    for (int l = 0; l < 46; ++l) {
        const auto fl = static_cast<float>(l);
        // The whole part of m counts a puff's lives and the fraction is its age. Puff 10 at time 1
        // has m = 5.9: life 5, age 0.9, radius 8.3 and alpha about 11 at full strength. The place
        // changes only with the life, when the old puff has faded out.
        const float m = 2.2f * time + 0.37f * fl;
        const float phase = std::fmod(m, 1.0f), c = std::floor(m);
        const float x = std::fmod(97 * c + 389 * fl, w), y = std::fmod(61 * c + 271 * fl, h);
        painter.drawGlow({x, y}, 7 * phase + 2, 3 * phase + 1, light | std::uint32_t{clampByte((1 - phase) * 110 * a)} << 24,
                         false);
    }
}

// Slow banks drifting across over a darkened fade.
void drawBanks(Frame& frame, float a, std::array<std::uint8_t, 3> rgb) {
    ScenePainter& painter = frame.painter;
    const float time = frame.view.effectTime, w = frame.w, h = frame.h;
    const std::uint32_t r = rgb[0], g = rgb[1], b = rgb[2];
    // The components were widened to 32 bits above, so tripling can't overflow a byte: 200 gives
    // 150.
    painter.drawFadeRect(0, 0, w, h, packRgb(3 * r / 4, 3 * g / 4, 3 * b / 4, clampByte(120 * a)));
    const std::uint32_t colour = packRgb(r, g, b, clampByte(115 * a));
    for (int k = 0; k < 70; ++k) {
        const auto fk = static_cast<float>(k);
        const auto speed = static_cast<float>(37 * k % 130 + 170);
        // The bank's centre travels from 130 pixels left of the canvas to 130 right of it before
        // it wraps.
        const float x = std::fmod(speed * time + 211 * fk, w + 260);
        const float y = std::fmod(std::sin(0.7f * time + fk) * 14 + 97 * fk, h);
        painter.drawGlow({x - 130, y}, static_cast<float>(13 * k % 70 + 90), static_cast<float>(k % 5 * 3 + 7), colour,
                         false);
    }
}

void drawWeather(Frame& frame) {
    const SceneView& view = frame.view;
    // Amounts up to 0.01 draw nothing, and the negated test rejects NaN as well.
    if (!(view.weatherAmount > 0.01f)) return;
    const float a = std::min(view.weatherAmount, 1.0f);
    const auto& c = view.weatherColour;
    if (view.weatherStreaks) drawStreaks(frame, a, c[0], c[1], c[2]);
    else drawBanks(frame, a, c);
}

}  // namespace

// The tints come first so that they colour the map already drawn but not the fog, glows and
// weather laid on afterwards. Lights follow the fog and shine over it, while haze and weather
// cover both.
void drawAtmosphere(Frame& frame) {
    drawTints(frame);
    drawFog(frame);
    drawLights(frame);
    drawHaze(frame);
    drawWeather(frame);
}

}  // namespace bw::scene
