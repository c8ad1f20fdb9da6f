// The panel painter's shapes: panels, buttons, speckle, stripes, framed boxes and pips, all made
// of fills and outlines so any painter can draw them.
#include <cmath>

#include "render/colour.hpp"
#include "render/painter.hpp"
#include "render/text_layout.hpp"

namespace bw {

namespace {

constexpr std::uint32_t kWhite = 0xffffffff;
constexpr std::uint32_t kBlack = 0xff000000;

}  // namespace

// The layers rely on their order: fill, rim, speckle, edges, half-pixel detail, rivets, each drawn
// over the ones before. The speckle hashes absolute pixels, so a panel that moves slides over a
// fixed pattern instead of carrying it along.
void Painter::drawPanel(const HudTheme& theme, const RectF& r, std::uint32_t colour) {
    const float x = r.x, y = r.y, w = r.w, h = r.h;
    const int tx = truncCoord(x), ty = truncCoord(y), iw = truncCoord(w), ih = truncCoord(h);
    fill(r, colour);

    // Rim: light rows fading down from the top, dark rows fading up from the bottom.
    const float rim = std::min(h * 0.25f, 6.0f);
    // A panel 20 high has a rim of 5 rows with light alphas 26, 22, 18, 14 and 10. The cap of 6
    // rows keeps the last alpha at 6, so the subtraction never goes below zero.
    for (int f = 0; f < rim; ++f) {
        const auto a = static_cast<std::uint8_t>(26 - 4 * f);
        fillRect(x + 2, y + 2 + f, w - 4, 1, withAlpha(kWhite, a));
        fillRect(x + 2, y + h - 3 - f, w - 4, 1, withAlpha(kBlack, static_cast<std::uint8_t>(a + 6)));
    }

    const std::uint32_t dark = scaleColour(colour, 82), light = scaleColour(colour, 118);
    // The loops keep a 3 pixel margin, and 7 is the smallest side that leaves a pixel between the
    // margins.
    if (ih >= 7 && iw >= 7) {
        for (int i = 3; i < ih - 3; i += 2) {
            for (int j = 3; j < iw - 3; j += 3) {
                switch (panelSpeck(tx + j, ty + i)) {
                case Speck::Dark: fillRect(x + j, y + i, 1, 1, dark); break;
                case Speck::Light: fillRect(x + j, y + i, 2, 1, light); break;
                case Speck::None: break;
                }
            }
        }
    }

    // The top and left edges get larger factors than the bottom and right ones, which makes the
    // panel look raised and lit from the top left.
    fillRect(x, y, w, 1, scaleColour(theme.frame, 150));
    fillRect(x, y, 1, h, scaleColour(theme.frame, 130));
    fillRect(x, y + h - 1, w, 1, scaleColour(theme.frame, 45));
    fillRect(x + w - 1, y, 1, h, scaleColour(theme.frame, 55));
    outlineRect(x + 1, y + 1, w - 2, h - 2, theme.frameDim);

    // Half-pixel fills need two texture pixels per logical pixel, so this detail is left out at
    // scale 1.
    if (pixelScale() >= 2) {
        fillRect(x + 2, y + 2, w - 4, 0.5f, scaleColour(theme.frame, 120));
        fillRect(x + 2, y + h - 2.5f, w - 4, 0.5f, scaleColour(theme.frame, 60));
        if (ih >= 9 && iw >= 9) {
            for (int i = 4; i < ih - 4; ++i) {
                for (int j = 4; j < iw - 4; ++j) {
                    switch (panelFineSpeck(tx + j, ty + i)) {
                    case Speck::Dark: fillRect(x + j + 0.5f, y + i, 0.5f, 0.5f, dark); break;
                    case Speck::Light:  // a short diagonal scratch of half-pixel dots
                        for (int k = 0; k < 6; ++k) fillRect(x + j + 0.5f * k, y + i + 0.25f * k, 0.5f, 0.5f, light);
                        break;
                    case Speck::None: break;
                    }
                }
            }
        }
    }

    if (w >= 120 && h >= 60) {
        // A rivet covers 4x4 pixels starting one before its position, so the offsets 5 and 7 leave
        // the same 4 pixel gap at opposite edges.
        for (float cx : {x + 5, x + w - 7}) {
            for (float cy : {y + 5, y + h - 7}) drawRivet(cx, cy);
        }
    }
}

// (x, y) is the top-left of the 2x2 head, not the rivet's centre; the dark base reaches one pixel
// further on each side.
void Painter::drawRivet(float x, float y) {
    fillRect(x - 1, y - 1, 4, 4, 0xff182028);
    fillRect(x, y, 2, 2, 0xff5688a8);
    if (pixelScale() >= 2) {
        fillRect(x - 0.5f, y - 0.5f, 3, 0.5f, 0xff243646);
        fillRect(x + 0.25f, y + 0.25f, 0.5f, 0.5f, 0xffbee8fa);
        fillRect(x, y + 0.75f, 2, 0.5f, 0xff2c465a);
        fillRect(x + 0.75f, y, 0.5f, 2, 0xff2c465a);
    } else {
        fillRect(x, y, 1, 1, 0xffa0d4ec);
        fillRect(x + 1, y, 1, 2, 0xff2c465a);
    }
}

// No state is kept between frames: hover and click are worked out from the pointer on each call,
// so the button must be drawn in a frame to report a click in it.
bool Painter::drawButton(const HudTheme& theme, const RectF& r, std::string_view label, const PointerState& pointer) {
    const bool hovered = r.contains(pointer.x, pointer.y);
    drawPanel(theme, r, hovered ? scaleColour(theme.frame, 75) : theme.background);
    if (!hovered) fillRect(r.x + 1, r.y + r.h, r.w, 1, 0x5a000000);  // drop shadow of a raised button
    // Without a font the label is skipped, but the panel and the click still work.
    if (theme.font) {
        const Font& font = theme.font->regular;
        const float tw = static_cast<float>(textWidth(font, label));
        // A label wider than the button gives a negative offset and sticks out equally on both
        // sides.
        const float lx = (r.w - tw) * 0.5f + r.x;
        float ly = (r.h - static_cast<float>(font.lineHeight)) * 0.5f + r.y;
        if (hovered && pointer.clicked) ly += 1;  // pressed look
        // The shadow goes first so that the label covers it; both use the shifted ly and move
        // together when pressed.
        drawText(*theme.font, lx + 1, ly + 1, label, 0x6e000000);
        drawText(*theme.font, lx, ly, label, hovered ? theme.textBright : theme.text);
    }
    return hovered && pointer.clicked;
}

// Only the specks are drawn, with no fill, so the caller's background stays visible between them.
// The dark ones derive from colour, while the light ones have a fixed colour.
void Painter::drawSpeckle(const RectF& r, std::uint32_t colour) {
    const std::uint32_t dark = scaleColour(colour, 78);
    const int iw = truncCoord(r.w), ih = truncCoord(r.h), ty = truncCoord(r.y);
    for (int i = 0; i < iw; ++i) {
        for (int j = 0; j < ih; j += 3) {
            switch (looseSpeck(i, ty + j)) {
            case Speck::Dark: fillRect(r.x + i, r.y + j, 2, 1, dark); break;
            case Speck::Light: fillRect(r.x + i, r.y + j, 2, 2, 0xff283a5c); break;
            case Speck::None: break;
            }
        }
    }
}

// Both kinds of row are translucent, so whatever was drawn before shows through. With a height of
// 5, rows 0, 2 and 4 take the colour and rows 1 and 3 the dark; the inner check stops a sixth row.
void Painter::drawStripedRect(const RectF& r, std::uint32_t colour) {
    const float bottom = r.y + r.h;
    for (float row = r.y; row < bottom; row += 2) {
        fillRect(r.x, row, r.w, 1, withAlpha(colour, 10));
        if (row + 1 < bottom) fillRect(r.x, row + 1, r.w, 1, 0x54000000);
    }
}

// The border is a larger rectangle laid under the fill, so it lies outside r: one pixel on each
// side, plus the highlight row below it. Neighbours need to leave that space.
void Painter::drawFramedBox(const HudTheme& theme, const RectF& r, std::uint32_t colour) {
    fillRect(r.x - 1, r.y - 1, r.w + 2, r.h + 2, theme.frameDim);
    fill(r, colour);
    fillRect(r.x, r.y, r.w, 1, scaleColour(colour, 60));
    fillRect(r.x - 1, r.y + r.h + 1, r.w + 2, 1, scaleColour(theme.frame, 125));
}

void Painter::drawPip(float x, float y, bool lit, std::uint32_t litColour, std::uint32_t unlitColour) {
    const std::uint32_t c = lit ? litColour : unlitColour;
    if (lit) {
        // The halo is the pip's cross of two rectangles grown by one pixel on each side. It is
        // drawn first so that the pip covers its middle, where the two translucent fills overlap.
        const std::uint32_t halo = withAlpha(litColour, 70);
        fillRect(x - 1, y + 1, 8, 4, halo);
        fillRect(x + 1, y - 1, 4, 8, halo);
    }
    // A 4x6 and a 6x4 rectangle together cover the 6x6 square except its four corner pixels.
    fillRect(x + 1, y, 4, 6, c);
    fillRect(x, y + 1, 6, 4, c);
    fillRect(x + 1, y + 1, 2, 1, lit ? 0xffdcfaff : scaleColour(unlitColour, 140));
    if (pixelScale() >= 2) {
        fillRect(x + 1, y + 5.5f, 4, 0.5f, scaleColour(c, 60));
        fillRect(x + 4, y + 3.5f, 0.5f, 0.5f, lit ? 0xc8f0ffff : scaleColour(unlitColour, 160));
    }
}

}  // namespace bw
