// The town board of the town dash: its frame, hover and click, the treasury and its daily change,
// the four stat meters, the population and the notice squeezed beside it, the bell, and what is
// left without a font. The metrics font draws every character 6 wide, lines 16 high; the plate's
// top is 302.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/hud/town_dash.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::PaintOp;

constexpr float kTop = 302;
constexpr std::uint32_t kSlate = 0xFF566870, kStone = 0xFF92A8B0, kBoard = 0xFF161E12, kBoardHovered = 0xFF202C1C,
                        kGreen = 0xFF96DC96, kAmber = 0xFF5CB8E8, kTrough = 0xFF0C120A, kInk = 0xFF22282C;

// draw() runs the dash once over the fixture's painter, theme, state and mouse; a fresh run per
// case keeps one frame's recordings apart from the next.
struct TownRun : test::HudRun {
    HudClicks draw() { return drawTownDash(painter, theme, state, mouse); }
};

TEST(TownDash, BoardLightsAndClicksInsideItsRectangle) {
    // The board is (206, top - 19, 216, 70).
    const struct {
        // The left and top edges count as inside and the right and bottom edges do not. The right
        // edge is 206 + 216 = 422, so 421.5 hits and 422 misses; the bottom is top - 19 + 70 = top
        // + 51, so top + 50.5 hits and top + 51 misses.
        float x, y;
        bool inside;
    } cases[] = {{206, kTop - 19, true},  {421.5f, kTop + 50.5f, true}, {422, kTop, false},
                 {300, kTop + 51, false}, {205.5f, kTop, false},        {300, kTop - 19.5f, false}};
    for (const auto& c : cases) {
        TownRun run;
        run.pointAt(c.x, c.y, true);
        EXPECT_EQ(run.draw(), (HudClicks{.modePanel = c.inside})) << c.x << "," << c.y;
        EXPECT_TRUE(run.filled({211, kTop - 10, 206, 57}, c.inside ? kBoardHovered : kBoard)) << c.x << "," << c.y;
    }
    TownRun run;
    run.draw();
    EXPECT_TRUE(run.filled({206, kTop - 19, 216, 70}, kStone));
    EXPECT_TRUE(run.filled({206, kTop - 19, 216, 1}, 0xFFB8CED6)) << "a paper top edge";
    EXPECT_TRUE(run.filled({206, kTop + 49, 216, 2}, kSlate)) << "the foot";
    // The dim frame is one pixel larger than the face on each side: the face starts at (211, top -
    // 10) and is 206 by 57, so the frame starts at (210, top - 11) and is 208 by 59.
    EXPECT_TRUE(run.filled({210, kTop - 11, 208, 59}, run.theme.frameDim));
    EXPECT_TRUE(run.filled({62, kTop + 3, 12, 4}, kSlate)) << "the clip on the paper";
}

TEST(TownDash, TreasuryAndItsDailyChange) {
    const struct {
        std::int32_t treasury, perDay;
        const char* amount;
        // worldTag belongs to the theme of a run that does not exist yet when the table is built,
        // so 0 marks it here and the check reads the colour from the run.
        std::uint32_t amountColour;  // 0: worldTag
        const char* change;
        std::uint32_t changeColour;  // 0: worldTag
    } cases[] = {
        {120, 0, "WATER 120", kAmber, "+0/DAY", kGreen},
        {-40, -12, "WATER -40", 0, "-12/DAY", 0},
        {0, 7, "WATER 0", kAmber, "+7/DAY", kGreen},
    };
    // Zero counts as good on both sides: a treasury of 0 stays amber and a change of 0 is written
    // +0/DAY in green. Below zero both texts turn to worldTag.
    for (const auto& c : cases) {
        TownRun run;
        run.state.town.treasury = c.treasury;
        run.state.town.treasuryPerDay = c.perDay;
        run.draw();
        const PaintOp amount = run.text(c.amount);
        EXPECT_EQ(amount.rect, (RectF{215, kTop - 11, 0, 0}));
        EXPECT_EQ(amount.colour, c.amountColour ? c.amountColour : run.theme.worldTag) << c.amount;
        const PaintOp change = run.text(c.change);
        // The change is right-aligned, so its x depends on its length. -12/DAY has 7 characters
        // and is 42 wide, which puts it at 413 - 42 = 371, while +0/DAY starts at 377.
        const float width = 6 * static_cast<float>(std::string(c.change).size());
        EXPECT_EQ(change.rect, (RectF{413 - width, kTop - 11, 0, 0})) << c.change << " ends at 413";
        EXPECT_EQ(change.colour, c.changeColour ? c.changeColour : run.theme.worldTag) << c.change;
    }
    TownRun credits;
    credits.theme.moneyName = "CREDITS";
    credits.draw();
    EXPECT_EQ(credits.text("CREDITS 0").rect.x, 215);
}

TEST(TownDash, StatMetersFillByBand) {
    // Rows at top + LH - 14 and top + 2LH - 18; bars 62 long at x 241 and 344, 2 below the row.
    const float y1 = kTop + 2, y2 = kTop + 14;
    const struct {
        const char* why;
        std::int32_t value;
        // The width is 62 * value / 100 with the fraction dropped: 29 gives 17.98 and so 17, 55
        // gives 34.1 and so 34. A value of 150 is held at the full 62.
        float width;
        std::uint32_t colour;  // 0: worldTag
    } cases[] = {
        {"29 is low", 29, 17, 0},
        {"30 is amber", 30, 18, kAmber},
        {"54 still amber", 54, 33, kAmber},
        {"55 is green", 55, 34, kGreen},
        {"150 fills the bar", 150, 62, kGreen},
        {"0 draws no fill", 0, 0, 0},
        {"negative: only the trough", -1, 0, 0},
    };
    for (const auto& c : cases) {
        TownRun run;
        TownSection& town = run.state.town;
        town.trust = town.water = town.power = town.safety = c.value;
        run.draw();
        const std::vector<RectF> troughs = run.fillsIn(kTrough);
        EXPECT_EQ(troughs, (std::vector<RectF>{
                               {241, y1 + 2, 62, 5}, {344, y1 + 2, 62, 5}, {241, y2 + 2, 62, 5}, {344, y2 + 2, 62, 5}}))
            << c.why;
        const std::uint32_t colour = c.colour ? c.colour : run.theme.worldTag;
        std::vector<RectF> bars;
        // A band colour may also fill other parts of the dash, so height and left edge pick out
        // the meters' bars.
        for (const RectF& r : run.fillsIn(colour)) {
            if (r.h == 5 && (r.x == 241 || r.x == 344)) bars.push_back(r);
        }
        // At 0 and below no bar is recorded, not even one of zero width, while the troughs above
        // are still expected.
        if (c.width == 0) {
            EXPECT_TRUE(bars.empty()) << c.why;
        } else {
            EXPECT_EQ(bars, (std::vector<RectF>{{241, y1 + 2, c.width, 5},
                                                {344, y1 + 2, c.width, 5},
                                                {241, y2 + 2, c.width, 5},
                                                {344, y2 + 2, c.width, 5}}))
                << c.why;
        }
    }
    TownRun run;
    run.draw();
    const std::uint32_t label = scaleColour(kGreen, 70);
    EXPECT_EQ(run.text("TRU").rect, (RectF{215, y1 - 3, 0, 0}));
    EXPECT_EQ(run.text("WAT").rect, (RectF{318, y1 - 3, 0, 0}));
    EXPECT_EQ(run.text("PWR").rect, (RectF{215, y2 - 3, 0, 0}));
    EXPECT_EQ(run.text("SAF").colour, label);
}

TEST(TownDash, NoticeSharesTheBottomRowWithThePopulation) {
    // Both on y = top + 48 - LH; the notice gets 190 pixels less the population's width.
    const float row = kTop + 32;
    const std::string thirty(29, 'N');  // "! " and 29 bytes: 186 wide
    const struct {
        const char* why;
        std::int32_t population;
        std::string notice;
        const char* populationText;
        // The expected text follows from counting characters: 142 pixels hold 23 of them, since 23
        // * 6 = 138, and the cut spends 2 on the mark and its space, 19 on the notice and 2 on the
        // dots. An empty notice draws nothing, so want stays empty.
        std::string want;
    } cases[] = {
        {"no population: the whole 190", -1, thirty, nullptr, "! " + thirty},
        {"48-wide population leaves 142", 9999, thirty, "POP 9999", "! " + std::string(19, 'N') + ".."},
        {"a short notice fits beside it", 9999, "DRY", "POP 9999", "! DRY"},
        {"population 0 is shown", 0, "", "POP 0", ""},
    };
    for (const auto& c : cases) {
        TownRun run;
        run.state.town.population = c.population;
        run.state.town.notice = c.notice;
        run.draw();
        if (c.populationText) {
            const PaintOp pop = run.text(c.populationText);
            EXPECT_EQ(pop.rect, (RectF{413 - 6 * static_cast<float>(std::string(c.populationText).size()), row, 0, 0}))
                << c.why;
            EXPECT_EQ(pop.colour, scaleColour(kGreen, 80)) << c.why;
        }
        if (!c.want.empty()) {
            const PaintOp notice = run.text(c.want);
            EXPECT_EQ(notice.rect, (RectF{215, row, 0, 0})) << c.why;
            EXPECT_EQ(notice.colour, kAmber) << c.why;
        }
        const std::vector<std::string> texts = run.texts();
        // rfind with position 0 is a prefix test. Counting the texts that start with the mark
        // shows that a notice is drawn once and that an empty one leaves no bare mark behind.
        const auto notices =
            std::count_if(texts.begin(), texts.end(), [](const std::string& t) { return t.rfind("! ", 0) == 0; });
        EXPECT_EQ(notices, c.want.empty() ? 0 : 1) << c.why;
    }
    TownRun urgent;
    urgent.state.town.notice = "FIRE AT THE MILL";
    urgent.state.town.noticeUrgent = true;
    urgent.draw();
    EXPECT_EQ(urgent.text("! FIRE AT THE MILL").colour, urgent.theme.worldTag);
}

TEST(TownDash, HeadingBellAndStanding) {
    for (bool bell : {false, true}) {
        TownRun run;
        run.state.town.townName = "GRISTLE";
        run.state.town.bell = bell;
        run.state.town.inOffice = bell;
        run.draw();
        EXPECT_EQ(run.text("GRISTLE MUNICIPAL").rect, (RectF{212, kTop - 24, 0, 0}));
        EXPECT_EQ(run.text("GRISTLE MUNICIPAL").colour, kSlate);
        const PaintOp word = run.text("BELL");
        EXPECT_EQ(word.rect, (RectF{376, kTop - 24, 0, 0}));
        EXPECT_EQ(word.colour, bell ? run.theme.worldTag : kSlate);
        // The pip's body is (x + 1, y, 4, 6).
        EXPECT_TRUE(run.filled({411, kTop - 18, 4, 6}, bell ? run.theme.worldTag : scaleColour(kSlate, 120)));
        const PaintOp standing = run.text(bell ? "MAYOR" : "CITIZEN");
        EXPECT_EQ(standing.colour, bell ? kInk : run.theme.worldTag);
    }
    // Without a town name the heading drops the joining space as well, so MUNICIPAL starts at the
    // same 212 as the full heading.
    TownRun unnamed;
    unnamed.draw();
    EXPECT_EQ(unnamed.text("MUNICIPAL").rect, (RectF{212, kTop - 24, 0, 0})) << "the word once";
}

TEST(TownDash, WithoutAFontTheBoardKeepsItsFrameFaceScanlinesAndClick) {
    TownRun run;
    run.noFont();
    // The place, a stat, the bell and a notice are set so that the parts that need the font would
    // have something to draw; a default state could pass by being empty.
    run.state.place = "DRY WELLS";
    run.state.town.trust = 80;
    run.state.town.bell = true;
    run.state.town.notice = "FIRE";
    run.pointAt(300, kTop, true);
    EXPECT_EQ(run.draw(), (HudClicks{.modePanel = true}));
    EXPECT_TRUE(run.texts().empty());
    EXPECT_TRUE(run.fillsIn(kTrough).empty()) << "the meters are written on the board";
    EXPECT_TRUE(run.fillsIn(scaleColour(kGreen, 70)).empty());
    EXPECT_TRUE(run.filled({211, kTop - 10, 206, 57}, kBoardHovered));
    // Scanlines from top - 10 to top + 46: 29 light rows and 28 dark ones.
    std::vector<RectF> light, dark;
    for (const RectF& r : run.fillsIn(withAlpha(kGreen, 10))) light.push_back(r);
    for (const RectF& r : run.fillsIn(0x54000000)) {
        if (r.x == 211) dark.push_back(r);
    }
    // The counts are asserted first because front() and back() on an empty vector are undefined.
    // Light and dark rows alternate over the 57-pixel face, starting and ending light: offsets 0
    // to 56 for the light ones and 1 to 55 for the dark.
    ASSERT_EQ(light.size(), 29u);
    ASSERT_EQ(dark.size(), 28u);
    EXPECT_EQ(light.front(), (RectF{211, kTop - 10, 206, 1}));
    EXPECT_EQ(light.back(), (RectF{211, kTop + 46, 206, 1}));
    EXPECT_EQ(dark.back(), (RectF{211, kTop + 45, 206, 1}));
}

}  // namespace
}  // namespace bw
