// The train dash: the shared blocks around the cab panel.
#include "engine/scene/hud/train_dash.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/scene/hud/dash_text_fit.hpp"
#include "render/colour.hpp"

namespace bw {

namespace {

// Draws the train dash around a cab panel whose parts are placed from b, the panel's top edge, 17
// above the frame's top. The panel goes down first, then the dial, the lamps, the readouts and the
// route strip on it, with later fills covering earlier ones. The helpers read the train section
// through the shared DashFrame, whose clicks are returned at the end. Negative readings mean there
// is nothing to show, and station indices are bounded before they are used.
constexpr std::uint32_t kPaleBlue = 0xFFB8D4DE;  // box face, dial face, lamp labels, load texts
constexpr std::uint32_t kDarkInk = 0xFF1E262C;
constexpr std::uint32_t kGreyInk = 0xFF50626E;
constexpr std::uint32_t kRed = 0xFF2430A8;  // the dial's empty end and a low needle
constexpr std::uint32_t kSteel = 0xFF2A4860;
constexpr std::uint32_t kBlue = 0xFF578DB0;
constexpr std::uint32_t kSky = 0xFF84C4E2;
constexpr std::uint32_t kGreen = 0xFF68C47C;
constexpr std::uint32_t kAmber = 0xFF4CB0E8;
constexpr std::uint32_t kCab = 0xFF222622;

// The dial's scale runs clockwise from down-left (2.356 rad) over 4.713 rad.
constexpr float kDialStart = 2.356f, kDialSweep = 4.713f, kDialX = 218;

// Points on a circle fall between pixels, so both coordinates are rounded to whole ones.
void dot(DashFrame& f, float x, float y, std::uint32_t colour) { f.fill(std::round(x), std::round(y), 1, 1, colour); }

void drawFuelDial(DashFrame& f, float c) {
    const TrainSection& train = f.state.train;
    // Three discs, each smaller than the last, leave a steel rim 1 wide and a blue ring 2 wide
    // around the face.
    fillDisc(f.painter, kDialX, c, 20, kSteel);
    fillDisc(f.painter, kDialX, c, 19, kBlue);
    fillDisc(f.painter, kDialX, c, 17, kPaleBlue);
    for (int i = 0; i <= 8; ++i) {
        // Nine marks split the sweep into eight steps. Since y grows downwards, a growing angle
        // turns clockwise; mark 4 is at about 4.7125 rad, straight up.
        const float a = kDialStart + static_cast<float>(i) * kDialSweep / 8;
        for (float r : {14.0f, 15.0f}) dot(f, kDialX + r * std::cos(a), c + r * std::sin(a), i < 2 ? kRed : kDarkInk);
    }
    // With negative fuel the dial keeps its face and marks but gets no needle, and no number
    // further down.
    if (train.trainFuel >= 0) {
        const float frac = meterFraction(train.trainFuel, train.trainFuelMax);
        // A fraction of 0 points at the first mark, 1 at the last, and 0.5 straight up.
        const float a = kDialStart + kDialSweep * frac;
        // The needle is fourteen dots from the centre to radius 13, just short of the marks at 14
        // and 15.
        for (int j = 0; j <= 13; ++j) {
            const float r = static_cast<float>(j);
            dot(f, kDialX + r * std::cos(a), c + r * std::sin(a), frac < 0.2f ? kRed : kDarkInk);
        }
    }
    // The hub comes after the needle to cover its inner end.
    fillDisc(f.painter, kDialX, c, 2, kSteel);
    f.text(208, c + 3, "FUEL", kGreyInk);
    if (train.trainFuel >= 0) {
        const std::string fuel = std::to_string(train.trainFuel);
        // Half the width is taken off to centre the number under the dial: one 20 wide starts at
        // 208.
        f.text(kDialX - static_cast<float>(f.textWidth(fuel)) / 2, c + 19, fuel, kSky);
    }
}

void drawConditionLamps(DashFrame& f, float b) {
    const TrainSection& train = f.state.train;
    const struct {
        std::int32_t value;
        const char* label;
        float y;
    } lamps[] = {{train.engine, "ENGINE", b + 8}, {train.brakes, "BRAKES", b + 19}, {train.coupling, "COUPLE", b + 30}};
    for (const auto& lamp : lamps) {
        // 60 and up is green, 30 to 59 amber, below 30 the alarm colour. A negative value falls in
        // the last case too, but its lamp is passed as unlit.
        const std::uint32_t lit = lamp.value >= 60 ? kGreen : lamp.value >= 30 ? kAmber : f.theme.worldTag;
        f.painter.drawPip(248, lamp.y, lamp.value >= 0, lit, scaleColour(f.theme.frameDim, 130));
        // Negatives are excluded so that a lamp without a reading keeps a plain label.
        const bool failing = lamp.value >= 0 && lamp.value < 30;
        f.text(257, lamp.y - 5, lamp.label, failing ? f.theme.worldTag : scaleColour(kPaleBlue, 80));
    }
}

// The right half of the cab: line plate and running state, load, money and alarm. Texts only.
void drawCabReadouts(DashFrame& f, float b) {
    const HudState& state = f.state;
    const TrainSection& train = state.train;
    const HudTheme& theme = f.theme;
    const float lh = f.lineHeight;

    const std::string line = train.lineName.empty() ? kDefaultLineLabel : train.lineName;
    const int lineWidth = f.textWidth(line);
    // The plate is sized from its text, with 4 pixels to spare on either side.
    f.fill(310, b + 3, static_cast<float>(lineWidth + 8), lh - 3, kBlue);
    f.text(314, b, line, kDarkInk);

    // States other than 1 and 2 read as standing at a station.
    const char* word = train.trainState == 1 ? "RUNNING" : train.trainState == 2 ? "ON THE LINE" : "AT STATION";
    const std::uint32_t wordColour = train.trainState == 1 ? kGreen : train.trainState == 2 ? theme.worldTag : kSky;
    // 122 is the span from 310 to 432. A line name 50 wide has a plate ending at 368 and leaves 58
    // for the word, which then starts no further left than 374.
    f.textEndingAt(432, b, fitWithEllipsis(theme, word, static_cast<float>(122 - lineWidth - 14)), wordColour);

    if (train.loadMax >= 0) {
        f.text(310, b + lh - 3, "LOAD", scaleColour(kPaleBlue, 80));
        f.fill(340, b + lh + 2, 48, 5, 0xFF0E100E);
        const float frac = meterFraction(train.load, train.loadMax);
        // The full case is tested first, as it would also pass the test for over 0.8.
        const std::uint32_t fill = frac >= 1 ? theme.worldTag : frac > 0.8f ? kAmber : kBlue;
        f.fill(340, b + lh + 2, std::floor(48 * frac), 5, fill);
        f.textEndingAt(432, b + lh - 3, std::to_string(train.load) + "/" + std::to_string(train.loadMax),
                       scaleColour(kPaleBlue, 90));
    }
    if (state.money >= 0) f.text(310, b + 2 * lh - 6, theme.moneyUnit + " " + std::to_string(state.money), kAmber);
    if (!train.trainAlarm.empty()) {
        f.text(310, b + 3 * lh - 10, fitWithEllipsis(theme, "! " + train.trainAlarm, 122),
               train.trainAlarmOn ? theme.worldTag : kAmber);
    }
}

// The stations along a rail under the cab, the passed ones filled, and the locomotive standing at
// its station or halfway to the next.
void drawRouteStrip(DashFrame& f, float b) {
    const TrainSection& train = f.state.train;
    const std::vector<std::string>& stations = train.stations;
    if (stations.empty()) return;
    // Signed, so comparisons with a station of -1 behave as numbers and don't wrap.
    const auto n = static_cast<std::int64_t>(stations.size());
    const auto stationX = [&](std::int64_t k) {
        // A single station would divide by zero, so it sits at 200. Three stations fall at 200,
        // 315 and 430.
        return n < 2 ? 200.0f : 200 + static_cast<float>(k) * 230 / static_cast<float>(n - 1);
    };

    f.fill(200, b + 59, 230, 2, kSteel);
    f.fill(200, b + 59, 230, 1, kBlue);
    const float s = b + 60;
    for (std::int64_t k = 0; k < n; ++k) {
        // The current station counts as passed; with a station of -1 all are ahead.
        const bool ahead = k > train.station;
        fillDisc(f.painter, stationX(k), s, 2.5f, ahead ? kSteel : kSky);
        // The smaller disc hollows out a station still to come.
        if (ahead) fillDisc(f.painter, stationX(k), s, 1.2f, kCab);
    }

    // Keeps the index valid: -1 becomes 0, and 7 on a line of five becomes 4.
    const std::int64_t at = train.station < 0 ? 0 : std::min<std::int64_t>(train.station, n - 1);
    // The bounds on nextStation also guard the lookup in the caption; a bad index leaves the train
    // at its station.
    const bool moving = train.trainState != 0 && train.nextStation >= 0 && train.nextStation < n;
    // Between stations 1 and 2 of three this is 372.5, and the marker is drawn around 373.
    const float x = moving ? (stationX(at) + stationX(train.nextStation)) / 2 : stationX(at);
    const std::uint32_t marker = train.trainState == 2 ? f.theme.worldTag : 0xFF344AC6;
    const float mx = std::round(x);
    f.fill(mx - 4, b + 64, 8, 4, marker);
    f.fill(mx + 2, b + 62, 2, 2, scaleColour(marker, 70));
    f.fill(mx - 4, b + 64, 8, 1, scaleColour(marker, 140));

    if (!f.hasFont()) return;
    const std::string caption = moving ? "NEXT " + stations[static_cast<std::size_t>(train.nextStation)]
                                       : stations[static_cast<std::size_t>(at)];
    const float w = static_cast<float>(f.textWidth(caption));
    // Centred on the train but held in at the ends: a caption 60 wide starts at 194 when x is 200,
    // and at 376 when x is 430.
    const float left = x - w / 2 < 194 ? 194 : std::min(436 - w, x - w / 2);
    f.text(left, b + 68 - f.lineHeight + 1, caption, moving ? kGreen : kSky);
}

void drawCabPanel(DashFrame& f) {
    const float b = f.top - 17;
    drawModePanel(f, {190, b, 250, 68}, kCab, scaleColour(kCab, 125));
    for (const PointF p : {PointF{193, b + 3}, PointF{436, b + 3}, PointF{193, b + 64}, PointF{436, b + 64}}) {
        drawRivet(f.painter, p.x, p.y);
    }
    drawFuelDial(f, b + 26);
    drawConditionLamps(f, b);
    if (f.hasFont()) drawCabReadouts(f, b);
    drawRouteStrip(f, b);
}

}  // namespace

// Overwrites measurements and the name's fitting and leaves the colours alone, so it belongs after
// the style is made and before drawToolBox.
void placeToolBoxAsOnTheTrain(ToolBoxStyle& style) {
    style.width = 120;
    style.fitWidth = 88;
    style.ellipsis = true;
    style.aimedFrame = {10, 12, 24, 24};
    // One pixel inside aimedFrame on each side; move the two together.
    style.slotRect = {11, 13, 22, 22};
    style.icon = {12, 17};
    style.name = {36, 9};
    style.apLine = 6;
}

HudClicks drawTrainDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse) {
    DashFrame f(painter, theme, state, mouse);
    const float top = f.top;
    drawBackdrop(f, {178, 12, 452, 20});

    ToolBoxStyle box = ToolBoxStyle::inked(theme, kPaleBlue, 108, 0xFF3A4246, kDarkInk, kGreyInk);
    placeToolBoxAsOnTheTrain(box);
    box.decorations = [&] {
        f.fill(9, top + 8, 118, 3, 0xFF283496);
        fillDisc(painter, 120, top + 41, 3, scaleColour(theme.frame, 60));
    };
    drawToolBox(f, box);
    drawToolStatus(
        f, ToolStatusStyle::inked(theme, kGreyInk, [&](float x, float y) { f.text(x, y, "OPERATOR", kDarkInk); }));

    drawCabPanel(f);
    // The TRN tab is enabled by having a train and active while the alarm is on.
    drawRightBlocks(f, {.wellX = 458,
                        .modeLabel = "TRN",
                        .modeEnabled = state.train.hasTrain,
                        .modeActive = state.train.trainAlarmOn});
    return f.clicks;
}

}  // namespace bw
