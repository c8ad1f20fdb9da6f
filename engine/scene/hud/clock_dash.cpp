// The clock and quiz dashes: the same texts and meters in two looks, each between the shared
// blocks.
#include "engine/scene/hud/clock_dash.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "engine/scene/hud/dash_frame.hpp"
#include "engine/scene/hud/dash_text_fit.hpp"
#include "render/colour.hpp"

namespace bw {

namespace {

// The clock dash's colours.
constexpr std::uint32_t kClockFace = 0xFFCEDEE2;
// With red in the low byte this is red 204, green 108, blue 46, so it shows as orange on screen.
constexpr std::uint32_t kClockBlue = 0xFF2E6CCC;
constexpr std::uint32_t kClockInk = 0xFF262A2C;
constexpr std::uint32_t kClockGreyInk = 0xFF647076;
constexpr std::uint32_t kPanelGrey = 0xFF86847E;
constexpr std::uint32_t kLightEdge = 0xFFA6A6A0;
constexpr std::uint32_t kDarkEdge = 0xFF58544E;
constexpr std::uint32_t kPanelInk = 0xFF24221E;
constexpr std::uint32_t kLabelInk = 0xFF4E4C46;
constexpr std::uint32_t kDisplay = 0xFF121412;
constexpr std::uint32_t kDisplayLit = 0xFF34A4EC;
constexpr std::uint32_t kGood = 0xFF5CB05C;
constexpr std::uint32_t kMiddling = 0xFF34A0E0;
// Red, for a low plain meter, a high inverted one, a high gauge and an alarmed ticker; counter A
// uses a darker shade of it.
constexpr std::uint32_t kBad = 0xFF3040CC;

// The quiz dash's colours.
constexpr std::uint32_t kQuizNavy = 0xFF280E0E;
constexpr std::uint32_t kQuizScreen = 0xFF220C0A;
constexpr std::uint32_t kQuizSlot = 0xFF401C18;
constexpr std::uint32_t kQuizPink = 0xFFAA40FF;
constexpr std::uint32_t kQuizPurple = 0xFFC83C78;
constexpr std::uint32_t kQuizRed = 0xFF3C32FF;
constexpr std::uint32_t kQuizCyan = 0xFFDCE628;
constexpr std::uint32_t kQuizGold = 0xFF50C4FF;
constexpr std::uint32_t kQuizMauve = 0xFFBE8C96;
constexpr std::uint32_t kQuizWhite = 0xFFFAECF0;

constexpr BackdropShape kBackdrop{172, 6, 458, 22};
// Meters past this count are not drawn.
constexpr std::size_t kMostMeters = 4;

// Where a look's meter row starts and how wide it is.
struct PanelLayout {
    float left;
    float rowWidth;  // the meters share it equally
};

// The low, middle and high thirds of a 0-100 level; meters and gauges share the cut points.
enum class Band { Low, Middle, High };
// Takes a fraction of 0..1. A meter value of 33 is Low, 34 to 66 Middle, and 67 or more High.
Band bandOf(float frac) { return frac >= 0.67f ? Band::High : frac >= 0.34f ? Band::Middle : Band::Low; }
// The same cuts as bandOf on the whole number. A negative gauge would count as Low, so callers
// test for it first and draw no gauge.
Band gaugeBand(std::int32_t gauge) { return gauge < 34 ? Band::Low : gauge < 67 ? Band::Middle : Band::High; }

std::string moneyText(const DashFrame& f) { return f.theme.moneyUnit + " " + std::to_string(f.state.money); }
std::string counterAText(const ClockSection& clock) { return clock.tallyALabel + " " + std::to_string(clock.tallyA); }
// The suffix follows the number without a space, so any space wanted there must be part of the
// suffix itself.
std::string counterBText(const ClockSection& clock) {
    return clock.tallyBLabel + " " + std::to_string(clock.tallyB) + clock.tallyBSuffix;
}

// The role of the idle status line and its note at the box's right; texts only.
void drawRole(DashFrame& f, float x, float y, const char* defaultRole, std::uint32_t roleColour,
              std::uint32_t noteColour) {
    const ClockSection& clock = f.state.clock;
    f.text(x, y, clock.role.empty() ? defaultRole : clock.role, roleColour);
    // The note ends at a fixed x and isn't fitted, so a long one grows leftwards towards the role.
    if (!clock.roleNote.empty()) f.textEndingAt(124, y, clock.roleNote, noteColour);
}

// Counter A, then counter B after it (or in its place when A is hidden), fitted to end by right.
void drawCounters(DashFrame& f, float left, float y, float right, std::uint32_t aIdle, std::uint32_t aAlarm,
                  std::uint32_t bColour) {
    const ClockSection& clock = f.state.clock;
    float ex = left;
    // A negative count hides its counter; 0 is shown in the idle colour, and from 1 on counter A
    // takes the alarm colour.
    if (clock.tallyA >= 0) {
        const std::string a = counterAText(clock);
        f.text(left, y, a, clock.tallyA < 1 ? aIdle : aAlarm);
        ex = left + static_cast<float>(f.textWidth(a)) + 12;
    }
    // Counter B gets only what A leaves. From left 188, an A of 60 pixels moves B to 260, which
    // leaves it 142 up to a right edge of 402. A itself is never shortened.
    if (clock.tallyB >= 0) f.text(ex, y, fitWithEllipsis(f.theme, counterBText(clock), right - ex), bColour);
}

// The first four meters side by side across the row; each bar drawn by the look.
template <typename DrawBar>
void drawMeters(DashFrame& f, const PanelLayout& layout, float y3, std::uint32_t nameColour, DrawBar drawBar) {
    const std::vector<ClockMeter>& meters = f.state.clock.meters;
    const std::size_t n = std::min(meters.size(), kMostMeters);
    // Leaves early because the width is divided by n next.
    if (n == 0) return;
    // Rounding down keeps every bar on whole pixels. Three meters in a row of 254 get cells of 84
    // and bars of 76, and a value of 50 fills 38 of those.
    const float cell = std::floor(layout.rowWidth / static_cast<float>(n));
    const float barWidth = cell - 8;
    for (std::size_t i = 0; i < n; ++i) {
        const ClockMeter& meter = meters[i];
        const float x = layout.left + static_cast<float>(i) * cell;
        // Values outside 0..100 show as an empty or a full bar and can't run past its end.
        const float frac = std::clamp(static_cast<float>(meter.value) / 100, 0.0f, 1.0f);
        f.text(x, y3 - 3, fitWithEllipsis(f.theme, meter.name, barWidth), nameColour);
        // The look supplies only the drawing of the bar. Position, filled width and band are
        // settled here, so both looks always agree on them.
        drawBar(x, barWidth, std::floor(frac * barWidth), bandOf(frac), meter.inverted);
    }
}

// ---- The clock dash ----

std::uint32_t clockBandColour(Band band, bool inverted) {
    // An inverted meter is one where high is bad, so the two ends swap colours and the middle
    // stays the same.
    switch (band) {
        case Band::High:
            return inverted ? kBad : kGood;
        case Band::Middle:
            return kMiddling;
        case Band::Low:
            return inverted ? kGood : kBad;
    }
    // Reached only by a value outside the three bands.
    return kMiddling;
}

// The readout, money, next event, counters and ring gauge of the clock panel; texts only.
void drawClockTexts(DashFrame& f, float y0, float y2) {
    const ClockSection& clock = f.state.clock;
    const float lh = f.lineHeight;
    // The width is taken from a fixed sample and not from the current time, so the display and the
    // text after it don't shift as the digits change.
    const float cw = static_cast<float>(f.textWidth("00:00") + 8);
    f.fill(188, y0 + 2, cw, lh - 3, kDisplay);
    f.text(192, y0 - 1, "88:88", 0xFF1A405A);  // the unlit segments under the digits
    // Drawn at the same spot as the unlit segments, so it must come after them.
    f.text(192, y0 - 1, clock.clock.empty() ? "--:--" : clock.clock, kDisplayLit);

    // Money is drawn first because its width decides how much room the next event gets. A negative
    // amount hides it and gives that room away.
    const float mw = f.state.money >= 0 ? static_cast<float>(f.textEndingAt(442, y0 - 1, moneyText(f), kPanelInk)) : 0;
    if (!clock.nextEvent.empty()) {
        // The two 6-pixel gaps make up the 12. With cw 40 and mw 50 the text starts at 234 with
        // 152 pixels to use and ends by 386, before the money at 392.
        f.text(188 + cw + 6, y0 - 1, fitWithEllipsis(f.theme, "NEXT " + clock.nextEvent, 254 - cw - mw - 12),
               kPanelInk);
    }
    // The counters stop at 402 to leave room for the gauge label, which ends at 425.
    drawCounters(f, 188, y2, 402, kPanelInk, scaleColour(kBad, 80), kPanelInk);

    if (clock.gauge >= 0) {
        const Band band = gaugeBand(clock.gauge);
        // A high gauge is bad, so its colours run the opposite way to those of a plain meter.
        const std::uint32_t g = band == Band::Low ? kGood : band == Band::Middle ? kMiddling : kBad;
        const float gy = y0 + 1.5f * lh;
        // Discs of shrinking size give the lamp its dark rim, shaded edge and lit face; the last
        // fill is a small highlight. They must be drawn from large to small.
        fillDisc(f.painter, 435, gy, 6, kDarkEdge);
        fillDisc(f.painter, 435, gy, 5, scaleColour(g, 70));
        fillDisc(f.painter, 435, gy - 0.5f, 4, g);
        f.fill(433, std::round(gy) - 3, 2, 1, scaleColour(g, 160));
        f.textEndingAt(425, y2, clock.gaugeLabel, kLabelInk);
    }
}

void drawClockTicker(DashFrame& f, float b) {
    const ClockSection& clock = f.state.clock;
    // The strip is placed from its bottom: whatever the line height, it ends at b + 67, inside the
    // panel's lower edge.
    const float lh = f.lineHeight, ty = b + 69 - lh;
    f.fill(188, ty, 254, lh - 2, kDisplay);
    // Lines above the target can't show. A font with an absurd line height puts the strip's top
    // millions of pixels up, where stepping a float by 2 would take as many fills or never end;
    // the lines start at the first one that can show instead.
    const float above = std::max(0.0f, std::ceil((-1 - (ty + 2)) / 2));
    // The skipped lines are counted in whole steps of 2, so the pattern keeps its place. With ty +
    // 2 at -11, five steps are skipped and the first line is at -1; with a strip on the canvas
    // nothing is skipped.
    for (float y = ty + 2 + 2 * above; y < ty + lh - 3; y += 2) f.fill(190, y, 7, 1, kLabelInk);
    f.text(201, ty - 3, fitWithEllipsis(f.theme, clock.ticker, 238), clock.tickerAlarm ? kBad : kDisplayLit);
}

void drawClockPanel(DashFrame& f) {
    // The panel rises 19 pixels above the plate's top. The second text row sits one pixel closer
    // than a full line height.
    const float b = f.top - 19, y0 = b + 2, y2 = y0 + f.lineHeight - 1;
    drawModePanel(f, {180, b, 270, 70}, kPanelGrey, scaleColour(kPanelGrey, 106));
    f.fill(181, b + 1, 268, 1, kLightEdge);
    f.fill(181, b + 68, 268, 1, kDarkEdge);
    for (const PointF p : {PointF{183, b + 3}, PointF{183, b + 66}, PointF{446, b + 3}, PointF{446, b + 66}}) {
        drawRivet(f.painter, p.x, p.y);
    }
    if (f.hasFont()) drawClockTexts(f, y0, y2);
    // Without a font the two text rows are left out and the meters move up into their place.
    const float y3 = f.hasFont() ? y0 + 2 * f.lineHeight : y0;
    const float lh = f.lineHeight;
    drawMeters(f, {188, 254}, y3, kLabelInk, [&](float x, float w, float filled, Band band, bool inverted) {
        f.fill(x, y3 + lh - 5, w, 4, kDarkEdge);
        // The fill is one pixel lower in height than its trough, and the light line drawn last
        // covers the trough's bottom row.
        f.fill(x, y3 + lh - 5, filled, 3, clockBandColour(band, inverted));
        f.fill(x, y3 + lh - 2, w, 1, kLightEdge);
    });
    if (f.hasFont() && !f.state.clock.ticker.empty()) drawClockTicker(f, b);
}

// ---- The quiz dash ----

std::uint32_t quizBandColour(Band band, bool inverted) {
    // Unlike the clock look, inversion changes the middle band too, so all six cases have a colour
    // of their own.
    switch (band) {
        case Band::High:
            return inverted ? kQuizRed : kQuizPink;
        case Band::Middle:
            return inverted ? kQuizGold : kQuizPurple;
        case Band::Low:
            return inverted ? kQuizCyan : kQuizMauve;
    }
    return kQuizPurple;
}

void drawQuizBackdrop(DashFrame& f) {
    // Frame art, when it is drawn, replaces the whole painted backdrop, lines included.
    if (drawFrameArt(f, kBackdrop.tabHeight)) return;
    f.fill(0, f.top, f.width, kPlateHeight, kQuizNavy);
    fillBackdropTab(f, kBackdrop, kQuizNavy);
    f.fill(0, f.top, f.width, 1, kQuizPink);
    f.fill(0, f.top + 55, f.width, 3, kQuizPurple);
}

// The clock readout on a pink tag, money, next event, counters and the gauge badge; texts only.
void drawQuizTexts(DashFrame& f, float c0, float y2) {
    const ClockSection& clock = f.state.clock;
    const float lh = f.lineHeight;
    const std::string readout = "87 " + (clock.clock.empty() ? std::string("--:--") : clock.clock);
    // This readout is measured as it stands, and both the tag and the start of the next event
    // follow from its width.
    const float sw = static_cast<float>(f.textWidth(readout));
    f.fill(187, c0 + 2, sw + 6, lh - 3, kQuizPink);
    f.text(190, c0 - 1, readout, kQuizWhite);

    const float mw = f.state.money >= 0 ? static_cast<float>(f.textEndingAt(441, c0 - 1, moneyText(f), kQuizGold)) : 0;
    if (!clock.nextEvent.empty()) {
        // The room ends at 435 - mw and the money starts at 441 - mw, which leaves a gap of 6.
        f.text(199 + sw, c0 - 1, fitWithEllipsis(f.theme, "NEXT " + clock.nextEvent, 252 - sw - mw - 16), kQuizCyan);
    }
    drawCounters(f, 189, y2, 381, kQuizMauve, scaleColour(kQuizPink, 110), kQuizWhite);

    if (clock.gauge >= 0) {
        // The badge grows leftwards with its label: its right edge stays at 440 and the text
        // starts 4 pixels inside it.
        const float lw = static_cast<float>(f.textWidth(clock.gaugeLabel));
        const Band band = gaugeBand(clock.gauge);
        // One red at 25, 75 and 100 percent, so the badge brightens as the gauge rises.
        const std::uint32_t badge = band == Band::Low      ? scaleColour(kQuizRed, 25)
                                    : band == Band::Middle ? scaleColour(kQuizRed, 75)
                                                           : kQuizRed;
        f.fill(441 - lw - 9, c0 + lh + 2, lw + 8, lh - 4, badge);
        // The test matches the band cut: from 34 up the label is white on the brighter badge,
        // below that a dim red on the nearly dark one.
        f.text(441 - lw - 5, y2, clock.gaugeLabel, clock.gauge > 33 ? kQuizWhite : scaleColour(kQuizRed, 55));
    }
}

void drawQuizTicker(DashFrame& f, float b) {
    const ClockSection& clock = f.state.clock;
    const float lh = f.lineHeight, ty = b + 68 - lh;
    // Here an alarm changes the strip's background and the text stays white; the clock look
    // changes the text colour instead.
    f.fill(183, ty, 264, lh - 1, clock.tickerAlarm ? scaleColour(kQuizRed, 80) : scaleColour(kQuizPink, 75));
    f.fill(183, ty, 4, lh - 1, kQuizCyan);
    f.text(191, ty - 3, fitWithEllipsis(f.theme, clock.ticker, 248), kQuizWhite);
}

void drawQuizPanel(DashFrame& f) {
    // The rows are laid out as on the clock panel, only one pixel lower.
    const float b = f.top - 19, c0 = b + 3, y2 = c0 + f.lineHeight - 1;
    const RectF panel{180, b, 270, 70};
    drawBezel(f.painter, f.theme, panel);
    // Hovering lightens the frame, but only a rim of it shows, as the screen is filled over the
    // middle.
    f.fill(180, b, 270, 70, scaleColour(kQuizNavy, f.hovered(panel) ? 170 : 140));
    f.fill(183, b + 2, 264, 66, kQuizScreen);
    f.fill(183, b + 2, 264, 1, scaleColour(kQuizCyan, 60));
    // The whole panel takes the click, frame and screen alike.
    f.click(panel, f.clicks.modePanel);
    if (f.hasFont()) drawQuizTexts(f, c0, y2);
    const float y3 = f.hasFont() ? c0 + 2 * f.lineHeight : c0;
    // The bar's top is worked out once out here because the drawing lambda needs it for every
    // meter.
    const float by = y3 + f.lineHeight - 5;
    drawMeters(f, {189, 252}, y3, kQuizMauve, [&](float x, float w, float filled, Band band, bool inverted) {
        const std::uint32_t colour = quizBandColour(band, inverted);
        f.fill(x - 1, by - 1, w + 2, 6, scaleColour(kQuizCyan, 40));
        f.fill(x, by, w, 4, kQuizSlot);
        f.fill(x, by, filled, 4, colour);
        // A brighter top row on the filled part only, so it must follow the fill.
        f.fill(x, by, filled, 1, scaleColour(colour, 150));
    });
    if (f.hasFont() && !f.state.clock.ticker.empty()) drawQuizTicker(f, b);
    // The screen's scanlines run over everything on it, the ticker too.
    for (float y = c0; y < b + 67; y += 2) f.fill(184, y, 262, 1, 0x46000000);
}

// The log well on the quiz screen, its own dark scanlines over the log.
void drawQuizLogWell(DashFrame& f, float x, float w) {
    // The well draws the log itself, so the scanlines have to come after it to lie over the text.
    drawLogWell(f, x, w, false, kQuizScreen);
    for (float y = f.top + 8; y < f.top + 48; y += 2) f.fill(x + 1, y, w - 2, 1, 0x46000000);
}

// The tool box rows both looks share; each sets its own slot rows and colours.
void placeClockFamilyRows(ToolBoxStyle& box, float nameY, float apLine) {
    // Sets only what the two looks have in common; colours, slot and callbacks must still be
    // filled in before the box is drawn. The name starts at 36, so a fit width of 88 ends it at
    // 124, where the role note ends too.
    box.fitWidth = 88;
    box.ellipsis = true;
    box.icon = {12, 18};
    box.name = {36, nameY};
    box.apLine = apLine;
}

// Four lines across the slot.
void drawSlotLines(DashFrame& f, std::uint32_t colour) {
    for (float dy : {18.0f, 23.0f, 28.0f, 33.0f}) f.fill(11, f.top + dy, 22, 1, colour);
}

}  // namespace

HudClicks drawClockDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse) {
    // A quiz round is handed over before anything is painted or any click is recorded, so callers
    // can use this function for both looks. drawQuizDash doesn't test the flag itself.
    if (state.clock.quizRound) return drawQuizDash(painter, theme, state, mouse);
    DashFrame f(painter, theme, state, mouse);
    const float top = f.top;
    drawBackdrop(f, kBackdrop);

    ToolBoxStyle box = ToolBoxStyle::inked(theme, kClockFace, 104, 0xFFBEC6C4, kClockInk, kClockGreyInk);
    placeClockFamilyRows(box, 10, 7);
    box.aimedFrame = {10, 13, 24, 23};
    box.slotRect = {11, 14, 22, 21};
    // The callbacks capture f and top by reference, so the style must not outlive this call.
    box.decorations = [&] {
        f.fill(9, top + 8, 118, 4, kClockBlue);
        // Eighteen ticks, from x 12 to 114, drawn over the band filled just before.
        for (float x = 12; x <= 118; x += 6) f.fill(x, top + 9, 1, 3, scaleColour(kClockBlue, 130));
    };
    box.slotExtras = [&] { drawSlotLines(f, 0xFFAAB2B0); };
    drawToolBox(f, box);
    drawToolStatus(f, ToolStatusStyle::inked(theme, kClockGreyInk, [&](float x, float y) {
                       drawRole(f, x, y, "INMATE", kClockInk, kClockGreyInk);
                   }));

    drawClockPanel(f);
    // The ticker's alarm also marks the BOOK button as active, so it can be noticed away from the
    // ticker itself.
    drawRightBlocks(f, {.wellX = 464,
                        .modeLabel = "BOOK",
                        .modeEnabled = state.clock.hasClockBook,
                        .modeActive = state.clock.tickerAlarm});
    return f.clicks;
}

HudClicks drawQuizDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse) {
    DashFrame f(painter, theme, state, mouse);
    const float top = f.top;
    // The log well starts at 464, so this width ends it at f.width - 90, exactly where the place
    // plate begins. Changing one of the three numbers means changing the others.
    const float wellWidth = f.width - 554;
    drawQuizBackdrop(f);

    // The quiz look starts from a default style and not from the inked one, so each colour it
    // needs has to be set below.
    ToolBoxStyle box;
    placeClockFamilyRows(box, 11, 10);
    box.face = scaleColour(kQuizPurple, 50);
    box.faceHovered = scaleColour(kQuizPurple, 70);
    box.slot = kQuizSlot;
    box.aimedFrame = {10, 14, 24, 22};
    box.slotRect = {11, 15, 22, 20};
    box.decorations = [&] {
        f.fill(9, top + 8, 118, 4, kQuizPink);
        f.fill(9, top + 12, 118, 1, kQuizCyan);
    };
    box.slotExtras = [&] { drawSlotLines(f, scaleColour(kQuizSlot, 130)); };
    box.nameColour = kQuizWhite;
    box.aimedColour = theme.worldTag;
    box.apColour = kQuizMauve;
    drawToolBox(f, box);
    drawToolStatus(f, {.hitColour = kQuizCyan,
                       .turnColour = kQuizCyan,
                       .waitColour = kQuizMauve,
                       .turnWord = "YOUR ROUND",
                       .fallback = [&](float x, float y) { drawRole(f, x, y, "CONTESTANT", kQuizGold, kQuizMauve); }});

    drawQuizPanel(f);
    drawQuizLogWell(f, 464, wellWidth);
    drawPlacePlate(f, {.x = f.width - 90,
                       .alignRight = true,
                       .threeSpaceCut = true,
                       .wellWidth = wellWidth,
                       .plate = kQuizNavy,
                       .topLine = kQuizCyan,
                       .label = kQuizCyan,
                       .rivets = false,
                       .labelInset = 6});
    drawHealthColumn(f, {.face = kQuizScreen,
                         .low = kQuizRed,
                         .high = kQuizPink,
                         .highlight = scaleColour(kQuizPink, 160),
                         .pipLit = kQuizCyan,
                         .pipUnlit = scaleColour(kQuizNavy, 130),
                         .numberLow = kQuizRed,
                         .numberHigh = kQuizPink});
    // BOOK is enabled and lit by the same two values as in the clock look.
    drawTabGrid(f, "BOOK", state.clock.hasClockBook, state.clock.tickerAlarm);
    // The click results gathered in f by the pieces above, so it is returned only after the last
    // of them is drawn.
    return f.clicks;
}

}  // namespace bw
