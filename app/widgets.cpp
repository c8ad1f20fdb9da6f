// The widgets: art, links, wrapped text, the progress bar, buttons and checkboxes.
#include "app/widgets.hpp"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "app/app.hpp"
#include "launcher/rules.hpp"
#include "launcher/store.hpp"
#include "render/colour.hpp"
#include "render/text_layout.hpp"

namespace bw::launcher {

std::uint32_t colours::dimAmber() { return scaleColour(amber, 55); }

const Font& uiFont(const App& app) { return app.font.regular; }

namespace {

bool hovered(const App& app, const RectF& r) { return r.contains(app.mouse.x, app.mouse.y); }

float lineHeight(const App& app) { return static_cast<float>(uiFont(app).lineHeight); }

}  // namespace

void drawArt(App& app, std::string_view id, float x, float y) {
    // Without an atlas, an id or a canvas nothing is drawn, and an id the atlas doesn't hold is
    // skipped the same way, so callers can pass ids unchecked.
    if (!app.hasAtlas || id.empty() || !app.canvas) return;
    if (const Sprite* sprite = findSprite(app.atlas, id)) app.canvas->drawSprite(app.atlas, *sprite, x, y, 255, 0xffffffff);
}

std::string fitText(const App& app, std::string_view text, int maxWidth, bool dotsFirst) {
    // The text is cut to kMostShownBytes before it is measured, which bounds the work for a huge
    // text. dotsFirst also picks the end that is kept: a path keeps its tail, other text its
    // beginning.
    return fitText(uiFont(app), shownPart(text, dotsFirst), maxWidth, dotsFirst);
}

// The area that reacts is exactly the measured text by one line height. The answer is true only
// while the mouse is over it and the App has a click this frame.
bool link(App& app, float x, float y, std::string_view text, std::uint32_t colour) {
    const float w = static_cast<float>(textWidth(uiFont(app), text));
    const float h = lineHeight(app);
    if (!hovered(app, {x, y, w, h})) {
        app.canvas->drawText(app.font, x, y, text, colour);
        return false;
    }
    app.canvas->drawText(app.font, x, y, text, colours::amber);
    app.canvas->fillRect(x, y + h - 2, w, 1, colours::amber);
    return app.clicked;
}

// y moves down one line height per drawn line, so the result is where the next element can go;
// when wrapping gives no lines it is the y passed in.
float drawWrapped(App& app, float x, float y, int width, std::string_view text, std::uint32_t colour, int maxLines) {
    const float h = lineHeight(app);
    for (const std::string& line : wrapText(uiFont(app), text, width, maxLines)) {
        app.canvas->drawText(app.font, x, y, line, colour);
        y += h;
    }
    return y;
}

std::string progressLabel(std::int32_t phase, std::uint64_t done, std::uint64_t total) {
    std::string label(phaseName(phase));
    const bool downloading = phase == static_cast<std::int32_t>(Phase::Downloading);
    // A total of 0 means the size is unknown: no percentage is shown, and a download shows just
    // the bytes so far once there are some.
    if (total != 0) {
        label += "  " + std::to_string(progressPercent(done, total)) + "%";
        if (downloading) label += "   " + formatBytes(done) + " OF " + formatBytes(total);
    } else if (downloading && done != 0) {
        label += "   " + formatBytes(done);
    }
    return label;
}

void drawProgress(App& app, const RectF& r) {
    Renderer& canvas = *app.canvas;
    std::int32_t phase = 0;
    std::uint64_t done = 0, total = 0;
    // The job's values are copied once, so the bar and its label are worked out from the same
    // figures. Without a job they stay 0, which leads to the swinging block below.
    if (app.job) {
        phase = app.job->phase;
        done = app.job->done;
        total = app.job->total;
    }
    canvas.fillRect(r.x, r.y, r.w, r.h, colours::panelBlack);
    canvas.outlineRect(r.x, r.y, r.w, r.h, colours::teal);
    if (total != 0) {
        // The min keeps the bar inside its frame when done runs past total.
        const double f = static_cast<double>(std::min(done, total)) / static_cast<double>(total);
        // Whole pixels of the canvas texture: the bar then looks the same, but a frame only
        // differs from the last (and is drawn again) when the bar has visibly grown.
        const double scale = canvas.pixelScale();
        // With r.w 205, f 0.25 and a scale of 1.5, 201 * 0.25 * 1.5 = 75.375 is floored to 75,
        // giving a width of 50.
        const double filled = std::floor((r.w - 4) * f * scale) / scale;
        canvas.fillRect(r.x + 2, r.y + 2, static_cast<float>(filled), r.h - 4, scaleColour(colours::teal, 80));
    } else if (!(phase == static_cast<std::int32_t>(Phase::Downloading) && done != 0)) {
        // Nothing to measure yet: a block swings to and fro, out and back in 1.6 s.
        app.animating = true;
        const float t = static_cast<float>(SDL_GetTicks64() % 1600) / 1600.0f;
        // k rises from 0 to 1 in the first half of the cycle and falls back in the second: t 0.25
        // and t 0.75 both give 0.5.
        const float k = t < 0.5f ? 2 * t : 2 - 2 * t;
        // The 44 is the block's 40 plus a margin of 2 on each side, so at k = 1 it stops 2 short
        // of the right edge.
        canvas.fillRect(r.x + 2 + (r.w - 44) * k, r.y + 2, 40, r.h - 4, scaleColour(colours::teal, 70));
    }
    canvas.drawText(app.font, r.x + 8, r.y + (r.h - lineHeight(app)) / 2, progressLabel(phase, done, total),
                    colours::amber);
}

bool button(App& app, const RectF& r, std::string_view label, bool enabled) {
    Renderer& canvas = *app.canvas;
    // Only an enabled button is given the pointer; a disabled one is drawn dim and answers false
    // whatever the mouse does.
    if (enabled) return canvas.drawButton(app.theme, r, label, PointerState{app.mouse.x, app.mouse.y, app.clicked, 0});
    canvas.drawPanel(app.theme, r, colours::panelBlack);
    const float w = static_cast<float>(textWidth(uiFont(app), label));
    canvas.drawText(app.font, r.x + (r.w - w) / 2, r.y + (r.h - lineHeight(app)) / 2, label, colours::dimAmber());
    return false;
}

bool checkbox(App& app, float x, float y, std::string_view label, bool checked) {
    Renderer& canvas = *app.canvas;
    const float w = static_cast<float>(textWidth(uiFont(app), label));
    const bool over = hovered(app, {x, y, w + 14, 16});
    canvas.outlineRect(x, y + 3, 10, 10, over ? colours::amber : colours::teal);
    if (checked) canvas.fillRect(x + 2, y + 5, 6, 6, colours::amber);
    canvas.drawText(app.font, x + 16, y, label, app.theme.text);
    // The click is only reported: checked is passed by value, so the caller has to flip its own
    // setting for the next frame to show it.
    return over && app.clicked;
}

}  // namespace bw::launcher
