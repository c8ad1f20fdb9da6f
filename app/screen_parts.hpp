// Small drawing helpers the launcher's screens share: one line of text, its width, a rule.
#pragma once

#include <cstdint>
#include <string_view>

#include "app/app.hpp"
#include "app/widgets.hpp"
#include "render/colour.hpp"
#include "render/text_layout.hpp"

namespace bw::launcher {

inline void drawLine(App& app, float x, float y, std::string_view text, std::uint32_t colour) {
    app.canvas->drawText(app.font, x, y, shownPart(text), colour);
}

inline float widthOf(const App& app, std::string_view text) {
    return static_cast<float>(textWidth(uiFont(app), text));
}

inline float lineHeightOf(const App& app) { return static_cast<float>(uiFont(app).lineHeight); }

// A one-pixel rule under a heading, teal at 60 %.
inline void drawRule(App& app, float x, float y, float w) {
    app.canvas->fillRect(x, y, w, 1, scaleColour(colours::teal, 60));
}

// The label centred in a plain panel: a button that isn't one now (a game running, say).
inline void drawPlainPanel(App& app, const RectF& r, std::string_view label) {
    app.canvas->drawPanel(app.theme, r, colours::panelBlack);
    drawLine(app, r.x + (r.w - widthOf(app, label)) / 2, r.y + (r.h - lineHeightOf(app)) / 2, label,
             colours::dimAmber());
}

}  // namespace bw::launcher
