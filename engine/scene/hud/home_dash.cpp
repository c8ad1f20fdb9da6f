// The home dash: the shared blocks around the street panel.
#include "engine/scene/hud/home_dash.hpp"

#include <cmath>
#include <cstdint>
#include <string>

#include "engine/scene/hud/dash_frame.hpp"
#include "engine/scene/hud/dash_text_fit.hpp"
#include "engine/scene/hud/train_dash.hpp"
#include "render/colour.hpp"

namespace bw {

namespace {

// Draws the home dash: the backdrop, the tool box at the left, the street panel in the middle and
// the log and tab blocks at the right. drawHomeDash passes one DashFrame through them all and
// returns the clicks it has gathered. Inside the panel, drawStreetPanel works out the row heights
// from the line height and gives them to the row painters, which add only fixed offsets. Rows
// whose data is negative or empty are left out without moving the others.
constexpr std::uint32_t kStreet = 0xFFD2E2E8;  // the panel and the tool box face
constexpr std::uint32_t kInk = 0xFF282E34;
constexpr std::uint32_t kGreyInk = 0xFF62727C;
constexpr std::uint32_t kKerb = 0xFFA8BCC4;
constexpr std::uint32_t kGreen = 0xFF4CA058;
constexpr std::uint32_t kAmber = 0xFF3C9CD8;
constexpr std::uint32_t kRed = 0xFF3846C4;
constexpr std::uint32_t kGrass = 0xFF4A9E96;

constexpr int kLawnColumns = 104;
constexpr float kLawnX = 186;
// The seventh disc stands at 192 + 34 * 6 = 396, and its name of up to 30 pixels ends by 411. An
// eighth at 430 could reach 445, across the upright strip at 443.
constexpr std::size_t kMostPeople = 7;

// Green when nearly all is mown, amber from half, red below.
std::uint32_t lawnColour(float frac) { return frac >= 0.9f ? kGreen : frac >= 0.5f ? kAmber : kRed; }

void drawNamePlateAndMoney(DashFrame& f, float b) {
    const std::string& name = f.state.home.homeName;
    const std::string label = name.empty() ? kDefaultHomeLabel : name;
    // The text starts at 190, so the extra 8 pixels leave 4 on each side of the name.
    const float plate = static_cast<float>(f.textWidth(label) + 8);
    f.fill(186, b + 3, plate, f.lineHeight - 3, 0xFF3C4A3A);
    f.fill(186, b + 3, plate, 1, 0xFF6C846E);
    f.text(190, b, label, 0xFFC4E2E8);
    if (f.state.money >= 0) f.textEndingAt(438, b, f.theme.moneyUnit + " " + std::to_string(f.state.money), 0xFF286896);
}

// Mown columns in stripes six wide from the left, the rest uneven grass blades.
void drawLawn(DashFrame& f, float r) {
    const HomeSection& home = f.state.home;
    f.fill(kLawnX, r + 12, kLawnColumns, 2, 0xFF3E5870);
    const float frac = meterFraction(home.lawn, home.lawnMax);
    // Rounding down leaves at least one column of tall grass until the lawn is full: 99 of 100
    // gives 102 of the 104 columns.
    const int mown = static_cast<int>(std::floor(kLawnColumns * frac));
    for (int i = 0; i < kLawnColumns; ++i) {
        const float x = kLawnX + static_cast<float>(i);
        if (i < mown) {
            f.fill(x, r + 10, 1, 2, (i / 6) % 2 == 1 ? 0xFF56AE78 : 0xFF469660);
        } else {
            // Heights run 3, 5, 7, 4, 6 and repeat. Taking them from the column number keeps the
            // grass still from frame to frame.
            const float h = static_cast<float>(3 + (7 * i) % 5);
            f.fill(x, r + 12 - h, 1, h, i % 3 == 0 ? scaleColour(kGrass, 120) : kGrass);
        }
    }
    // The colour follows the exact fraction and the text the rounded one, so 896 of 1000 reads 90%
    // but is still amber.
    f.text(296, r, "LAWN " + std::to_string(std::lround(100 * frac)) + "%", lawnColour(frac));
}

// Five little homes, one lit per 20 points of rating, rounded to the nearest.
void drawRating(DashFrame& f, float r) {
    // A rating of 49 gives 59 / 20 = 2 homes and 50 gives 3. The 64-bit sum cannot overflow, and
    // above 100 the loop still stops at five.
    const std::int64_t lit = (static_cast<std::int64_t>(f.state.home.homeRating) + 10) / 20;
    for (int i = 0; i < 5; ++i) {
        const float x = 383 + 11 * static_cast<float>(i);
        const bool on = i < lit;
        const PointF roof[] = {{x, r + 9}, {x + 4.5f, r + 5}, {x + 9, r + 9}};
        f.painter.fillPolygon(roof, on ? 0xFF3C5CC4 : kKerb);
        f.fill(x + 1, r + 9, 7, 5, on ? 0xFFAAD2E2 : scaleColour(kKerb, 110));
        f.fill(x + 4, r + 11, 2, 3, on ? 0xFF385478 : kKerb);
    }
}

void drawPeople(DashFrame& f, float c) {
    const std::vector<HomePerson>& people = f.state.home.people;
    for (std::size_t k = 0; k < people.size() && k < kMostPeople; ++k) {
        const HomePerson& person = people[k];
        const float x = 192 + 34 * static_cast<float>(k);
        // The friendly and hostile limits mirror each other: 20 is green, -20 is red, and -19 to
        // 19 is amber.
        const std::uint32_t a = person.attitude >= 20 ? kGreen : person.attitude < -19 ? kRed : kAmber;
        fillDisc(f.painter, x, c, 5, scaleColour(a, 70));
        // Set one pixel higher and slightly smaller than the dark disc, the face leaves a shaded
        // lip below.
        fillDisc(f.painter, x, c - 1, 4.5f, a);
        f.fill(x - 2, std::round(c) - 3, 2, 1, scaleColour(a, 150));
        // Without a font the discs are still drawn; only the names are skipped.
        if (!f.hasFont()) continue;
        const std::string name = fitWithEllipsis(f.theme, person.name, 30);
        f.text(x - static_cast<float>(f.textWidth(name)) / 2, c + 2, name, kGreyInk);
    }
}

void drawNoticeStrip(DashFrame& f, float b) {
    const HomeSection& home = f.state.home;
    const float lh = f.lineHeight, y = b + 70 - lh;
    f.fill(186, y, 252, lh - 1, 0xFFC4ECF6);
    f.fill(186, y + lh - 2, 252, 1, 0xFF96C8D6);
    fillDisc(f.painter, 190, y + 3, 2, home.noticeUrgent ? kRed : 0xFFAA6E46);
    // Starting at 195, a text of at most 240 pixels ends by 435, inside the strip's right edge at
    // 438.
    f.text(195, y - 3, fitWithEllipsis(f.theme, home.notice, 240), home.noticeUrgent ? kRed : kInk);
}

void drawStreetPanel(DashFrame& f) {
    const HomeSection& home = f.state.home;
    const float b = f.top - 21;
    // With a line height of 12 the lawn and rating row starts at b + 14 and the discs are centred
    // at b + 32.
    const float r = b + f.lineHeight + 2, c = r + f.lineHeight + 6;
    drawModePanel(f, {180, b, 270, 72}, kStreet, scaleColour(kStreet, 104));
    f.fill(182, b + 68, 266, 2, kKerb);
    f.fill(443, b + 6, 3, 58, 0xFFC4C6C4);
    f.fill(443, b + 6, 1, 58, 0xFFF0F2F0);
    if (f.hasFont()) drawNamePlateAndMoney(f, b);
    if (home.lawn >= 0) drawLawn(f, r);
    if (home.homeRating >= 0) drawRating(f, r);
    drawPeople(f, c);
    if (f.hasFont() && !home.notice.empty()) drawNoticeStrip(f, b);
}

}  // namespace

HudClicks drawHomeDash(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse) {
    DashFrame f(painter, theme, state, mouse);
    const float top = f.top;
    drawBackdrop(f, {170, 10, 460, 24});

    ToolBoxStyle box = ToolBoxStyle::inked(theme, kStreet, 104, 0xFFB4C8D0, kInk, kGreyInk);
    placeToolBoxAsOnTheTrain(box);
    // The lambda refers to the local f and top, so box must not be used after this function
    // returns.
    box.decorations = [&] { f.fill(9, top + 8, 118, 3, 0xFF488C56); };
    drawToolBox(f, box);
    drawToolStatus(f,
                   ToolStatusStyle::inked(theme, kGreyInk, [&](float x, float y) { f.text(x, y, "HOMEOWNER", kInk); }));

    drawStreetPanel(f);
    // An urgent notice also lights the BOOK tab, while hasHomeBook decides whether that tab is
    // enabled.
    drawRightBlocks(f, {.wellX = 466,
                        .modeLabel = "BOOK",
                        .modeEnabled = state.home.hasHomeBook,
                        .modeActive = state.home.noticeUrgent});
    return f.clicks;
}

}  // namespace bw
