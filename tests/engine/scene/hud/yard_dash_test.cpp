// The salvage yard dash through the recording painter: the books panel's counter, lines and crew
// lights, the hp meter, the tool box's fallback line, clicks and hover edges, and what stays
// without a font. The plate's top is 302 on a 640x360 target; the test font is 6 pixels a
// character, 16 a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/hud/yard_dash.hpp"
#include "tests/engine/scene/hud/dash_picture.hpp"
#include "tests/engine/scene/hud/dash_probes.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::PaintOp;

// Draws the yard dash into a recording painter and checks what was painted where, in which colour,
// and which clicks came back. Apart from the picture test, each case builds its own YardRun, sets
// state, theme or font on it, calls draw() once and then reads the record, so a setting made after
// draw() would have no effect and no paint from an earlier case can satisfy a later one. Expected
// places are offsets from kTop, the plate's top, so a moved plate means one change here. The
// picture test instead hands drawYardDash and its own state to a comparison with a stored image.
constexpr float kTop = 302;
// The light for a value of 25. It is a fixed colour, not a theme field, and lies between worldTag,
// seen at 24, and checkTag, seen at 50.
constexpr std::uint32_t kMiddleLight = 0xFF3CA0E2;

// Wraps the shared fixture so that one call draws this dash with the fixture's own painter, theme,
// state and mouse. The painter keeps the record for the checks that follow.
struct YardRun : test::HudRun {
    using HudRun::HudRun;
    HudClicks draw() { return drawYardDash(painter, theme, state, mouse); }
    // Picks out recorded texts by the left edge they share and a band of heights, in drawing
    // order. The band is half open: y0 is included and y1 is not, so bands that touch never count
    // a text twice.
    std::vector<PaintOp> textsFrom(float x, float y0, float y1) const {
        std::vector<PaintOp> out;
        for (const PaintOp& op : painter.texts()) {
            // Exact comparison of x works because the places asked for here are whole pixel
            // values, which a float holds exactly.
            if (op.rect.x == x && op.rect.y >= y0 && op.rect.y < y1) out.push_back(op);
        }
        return out;
    }
};

// The amount is held to 0 to 99999 before it is split into digits: 123456 shows 99999 and -5 shows
// 00000. The last digit never counts as padding, so zero still has one bright cell. The alarm
// colour shows at 7 and is gone at 10.
TEST(YardDash, CounterShowsFiveDigitsWithThePaddingDimmed) {
    const struct {
        std::int32_t money;
        const char* digits;
        int padding;
        bool alarm;  // the shown digits in worldTag, else textBright
    } cases[] = {
        {42, "00042", 3, false}, {7, "00007", 4, true},      {10, "00010", 3, false},
        {123456, "99999", 0, false}, {-5, "00000", 4, true}, {0, "00000", 4, true},
    };
    for (const auto& c : cases) {
        YardRun run;
        run.state.money = c.money;
        run.draw();
        const std::uint32_t dim = scaleColour(run.theme.text, 45);
        const std::uint32_t shown = c.alarm ? run.theme.worldTag : run.theme.textBright;
        for (int k = 0; k < 5; ++k) {
            const float x = 398 + 10 * static_cast<float>(k);
            // The digit starts one pixel inside its cell. A band one pixel high pins its y to kTop
            // - 7, so other texts in the same column can't be taken for it.
            const std::vector<PaintOp> digit = run.textsFrom(x + 1, kTop - 7, kTop - 6);
            ASSERT_EQ(digit.size(), 1u) << c.money << " cell " << k;
            EXPECT_EQ(digit[0].text, std::string(1, c.digits[k])) << c.money << " cell " << k;
            // For 42 the padding is 3: cells 0 to 2 are dim, cells 3 and 4 take the shown colour.
            EXPECT_EQ(digit[0].colour, k < c.padding ? dim : shown) << c.money << " cell " << k;
            EXPECT_TRUE(run.filled({x, kTop - 4, 9, 13}, scaleColour(run.theme.background, 55))) << k;
            // The cell's top row is painted again in a lighter shade, so both fills must be in the
            // record.
            EXPECT_TRUE(run.filled({x, kTop - 4, 9, 1}, scaleColour(run.theme.background, 120))) << k;
        }
    }
}

// The unit stands at x 388, ten pixels left of the first digit cell, on the digits' own line. One
// cell is all it has, so "cr" is cut to "c".
TEST(YardDash, CounterCarriesTheFirstByteOfTheUnit) {
    const struct {
        const char* unit;
        const char* shown;  // empty: nothing drawn
    } cases[] = {{"L", "L"}, {"cr", "c"}, {"", ""}};
    for (const auto& c : cases) {
        YardRun run;
        run.theme.moneyUnit = c.unit;
        run.state.money = 5;
        run.draw();
        const std::vector<PaintOp> unit = run.textsFrom(388, kTop - 7, kTop - 6);
        // An empty unit must leave no text at all, not an empty one. The continue also keeps the
        // code below from reading unit[0] of an empty list.
        if (!*c.shown) {
            EXPECT_TRUE(unit.empty()) << c.unit;
            continue;
        }
        ASSERT_EQ(unit.size(), 1u) << c.unit;
        EXPECT_EQ(unit[0].text, c.shown);
        EXPECT_EQ(unit[0].colour, run.theme.textDim);
    }
}

// The first line starts at the line height less 8 and the next ones follow at the line height less
// 4: 16 gives 8, 20 and 32. Debts take a line only above zero, so the -3 case has none, and the
// note moves up into the free place. A gain carries a plus sign, zero carries none and keeps the
// good colour.
TEST(YardDash, BooksLinesStackUnderTheCounter) {
    struct Line {
        std::string text;
        float y;  // from top
        // A pointer to a theme field, so the table can name a colour before any theme exists; it
        // is looked up on the case's own run.theme.
        std::uint32_t HudTheme::*colour;
    };
    const struct {
        const char* why;
        int lineHeight;
        bool hasBooks, parched, noteAlarm;
        std::int32_t perDay, owed;
        const char* note;
        std::vector<Line> want;
    } cases[] = {
        {"a gain", 16, true, false, false, 5, 0, "", {{"A DAY +5", 8, &HudTheme::checkTag}}},
        {"nothing gained", 16, true, false, false, 0, -3, "", {{"A DAY 0", 8, &HudTheme::checkTag}}},
        {"a loss", 16, true, false, false, -3, 0, "", {{"A DAY -3", 8, &HudTheme::worldTag}}},
        {"debts and a note",
         16,
         true,
         false,
         false,
         2,
         40,
         "PAY OTTO",
         {{"A DAY +2", 8, &HudTheme::checkTag}, {"OWED 40", 20, &HudTheme::worldTag}, {"PAY OTTO", 32, &HudTheme::text}}},
        {"an alarming note", 16, true, false, true, 2, 0, "PAY OTTO",
         {{"A DAY +2", 8, &HudTheme::checkTag}, {"PAY OTTO", 20, &HudTheme::worldTag}}},
        // Line height 20: lines from 12, 16 apart; a note must start above 54 - 20 = 34.
        {"a tall font keeps a note after one line", 20, true, false, false, 2, 0, "PAY OTTO",
         {{"A DAY +2", 12, &HudTheme::checkTag}, {"PAY OTTO", 28, &HudTheme::text}}},
        {"but not after two", 20, true, false, false, 2, 40, "PAY OTTO",
         {{"A DAY +2", 12, &HudTheme::checkTag}, {"OWED 40", 28, &HudTheme::worldTag}}},
        {"no books: no day lines", 16, false, false, false, 5, 40, "PAY OTTO", {}},
        {"no books, parched", 16, false, true, false, 5, 40, "PAY OTTO", {{"PARCHED", 8, &HudTheme::worldTag}}},
        {"parched with books says nothing of it", 16, true, true, false, 1, 0, "",
         {{"A DAY +1", 8, &HudTheme::checkTag}}},
    };
    for (const auto& c : cases) {
        YardRun run;
        run.font.regular.lineHeight = c.lineHeight;
        run.state.yard.hasBooks = c.hasBooks;
        run.state.parched = c.parched;
        run.state.yard.perDay = c.perDay;
        run.state.yard.owed = c.owed;
        run.state.yard.booksNote = c.note;
        run.state.yard.booksNoteAlarm = c.noteAlarm;
        run.draw();
        // The band runs from the plate's top to 302 + 58 = 360, the target's bottom, so a line too
        // many is counted wherever it lands. The unit shares x 388 but sits above the band.
        const std::vector<PaintOp> lines = run.textsFrom(388, kTop, kTop + 58);
        // The sizes must agree before the loop, which indexes c.want by the position in lines.
        ASSERT_EQ(lines.size(), c.want.size()) << c.why;
        for (std::size_t i = 0; i < lines.size(); ++i) {
            EXPECT_EQ(lines[i].text, c.want[i].text) << c.why;
            EXPECT_EQ(lines[i].rect.y, kTop + c.want[i].y) << c.why;
            EXPECT_EQ(lines[i].colour, run.theme.*c.want[i].colour) << c.why;
        }
    }
}

// The lights stand 9 pixels apart from x 388, so the twelfth is at 388 + 11 * 9 = 487.
TEST(YardDash, CrewLightsShowTheFirstTwelve) {
    YardRun run;
    // Fifteen values. The first 99 is the twelfth and must show; the three after it must not. 25,
    // 50 and 24 sit at the limits between the three colours.
    run.state.yard.crewLights = {25, 50, 24, 10, 10, 10, 10, 10, 10, 10, 10, 99, 99, 99, 99};
    run.draw();
    // The area reaches x 500, so a thirteenth light, due at 496, would be caught by the count.
    const std::vector<test::Pip> lights = test::pipsIn(run, {380, kTop - 20, 120, 10});
    ASSERT_EQ(lights.size(), 12u);
    EXPECT_EQ(lights[0], (test::Pip{{388, kTop - 13}, kMiddleLight, true}));
    EXPECT_EQ(lights[1], (test::Pip{{397, kTop - 13}, run.theme.checkTag, true}));
    EXPECT_EQ(lights[2].colour, run.theme.worldTag);
    EXPECT_EQ(lights[11], (test::Pip{{487, kTop - 13}, run.theme.checkTag, true}));
}

// One line under the tool's name is shared by several messages, tried in a fixed order: a hit
// chance, then the wait during a fight, then what the tool holds. The last case could satisfy all
// three and shows the hit chance. Here -1 means there is none, while 0 uses is a real count and is
// drawn as an alarm.
TEST(YardDash, ToolBoxFitsItsNameAndFallsBackToWhatTheToolHolds) {
    const struct {
        const char* why;
        std::int32_t uses, hitChance;
        bool inCombat;
        const char* line;
        std::uint32_t HudTheme::*colour;
    } cases[] = {
        {"no uses", -1, -1, false, "HANDS FREE", &HudTheme::textDim},
        {"none left", 0, -1, false, "TAKES: 0 LEFT", &HudTheme::worldTag},
        {"some left", 3, -1, false, "TAKES: 3 LEFT", &HudTheme::text},
        {"the fight comes first", 3, -1, true, "WAIT...", &HudTheme::textDim},
        {"the hit chance before that", 3, 60, true, "60% RAIDER", &HudTheme::checkTag},
    };
    for (const auto& c : cases) {
        YardRun run;
        run.state.toolName = "SCATTERGUN MK II";  // 96 wide
        run.state.toolUses = c.uses;
        run.state.hitChance = c.hitChance;
        run.state.targetName = "RAIDER";
        run.state.inCombat = c.inCombat;
        run.draw();
        // The 16 characters need 96 pixels and lose their last one; the 15 left take 90.
        EXPECT_EQ(run.text("SCATTERGUN MK I").rect, (RectF{36, kTop + 6, 0, 0})) << c.why;
        EXPECT_EQ(run.text(c.line).rect, (RectF{11, kTop + 32, 0, 0})) << c.why;
        EXPECT_EQ(run.text(c.line).colour, run.theme.*c.colour) << c.why;
    }
}

// Left and top edges belong to the panel, right and bottom ones don't: 495.9 hits and 496 misses.
// The tab reports the same click as the panel, but needs books and no fight.
TEST(YardDash, BooksPanelAndBksTabOpenTheBooks) {
    // The panel spans x 384-496, y 297-352; BKS sits at (600-636, 332-352).
    const struct {
        const char* why;
        float x, y;
        bool hasBooks, inCombat;
        HudClicks want;
        bool hovered;
    } cases[] = {
        {"panel's corner", 384, kTop - 5, false, false, {.modePanel = true}, true},
        {"panel's far corner", 495.9f, kTop + 49.9f, false, false, {.modePanel = true}, true},
        {"past its right edge", 496, kTop + 10, false, false, {}, false},
        {"below it", 400, kTop + 50, false, false, {}, false},
        {"BKS with books", 610, kTop + 40, true, false, {.modePanel = true}, false},
        {"BKS without books", 610, kTop + 40, false, false, {}, false},
        {"END in a fight instead", 610, kTop + 40, true, true, {}, false},
        {"the tool box", 60, kTop + 20, false, false, {.toolBox = true}, false},
    };
    for (const auto& c : cases) {
        YardRun run;
        run.state.yard.hasBooks = c.hasBooks;
        run.state.inCombat = c.inCombat;
        run.pointAt(c.x, c.y, true);
        EXPECT_EQ(run.draw(), c.want) << c.why;
        // The face brightens from 90 to 140 only under the mouse itself. Clicking the tab opens
        // the books too, yet leaves the panel's face at 90.
        const std::uint32_t face = scaleColour(run.theme.background, c.hovered ? 140 : 90);
        EXPECT_TRUE(run.filled({384, kTop - 5, 112, 55}, face)) << c.why;
        // The frame is one pixel larger on each side and keeps its colour whether hovered or not.
        EXPECT_TRUE(run.filled({383, kTop - 6, 114, 57}, run.theme.frameDim)) << c.why;
    }
}

// The bar's height is 38 * hp / maxHp with the fraction dropped: 3 of 10 gives 11.4, so 11, and 2
// of 10 gives 7.6, so 7. Exactly 30 percent is not yet low.
TEST(YardDash, HpMeterPipsAndNumbers) {
    const struct {
        const char* why;
        std::int32_t hp, maxHp;
        float h;
        bool low;
    } cases[] = {
        {"whole", 20, 20, 38, false},
        {"maxHp 1 divides by 1", 1, 1, 38, false},
        {"30 percent", 3, 10, 11, false},
        {"below 30 percent", 2, 10, 7, true},
        {"negative", -2, 10, 0, true},
    };
    for (const auto& c : cases) {
        YardRun run;
        run.state.hp = c.hp;
        run.state.maxHp = c.maxHp;
        run.state.armour = 3;
        run.state.maxAp = 6;
        run.state.ap = 5;
        run.state.inCombat = true;
        run.draw();
        const std::uint32_t meter = c.low ? run.theme.worldTag : run.theme.checkTag;
        // The bar grows up from kTop + 47, so its top is found by taking the height away. With a
        // height of 0 the fill must be absent, which is why the result is compared with c.h > 0.
        EXPECT_EQ(run.filled({509, kTop + 47 - c.h, 8, c.h}, meter), c.h > 0) << c.why;
        EXPECT_TRUE(run.filled({508, kTop + 8, 10, 40}, scaleColour(run.theme.background, 70))) << c.why;
        EXPECT_TRUE(run.filled({510, kTop + 9, 1, 38}, 0x1EFFFFFF)) << c.why << ": the glint, whatever the hp";
        // The number is not clamped as the bar is: -2 is printed as it stands.
        EXPECT_EQ(run.text(std::to_string(c.hp)).rect, (RectF{522, kTop + 29, 0, 0})) << c.why;
        EXPECT_EQ(run.text(std::to_string(c.hp)).colour, c.low ? run.theme.worldTag : scaleColour(run.theme.frame, 40));
        EXPECT_EQ(run.text("A3").rect, (RectF{540, kTop + 29, 0, 0}));
        EXPECT_EQ(run.text("A3").colour, scaleColour(run.theme.frame, 40));

        // Pips are 8 pixels apart from x 524, and the fifth starts a second row 8 lower. With 5 of
        // 6 points left, the last pip is drawn unlit.
        const std::vector<test::Pip> pips = test::pipsIn(run, {520, kTop, 40, 30});
        ASSERT_EQ(pips.size(), 6u) << c.why;
        EXPECT_EQ(pips[3], (test::Pip{{548, kTop + 11}, run.theme.checkTag, true})) << "four to a row";
        EXPECT_EQ(pips[4], (test::Pip{{524, kTop + 19}, run.theme.checkTag, true}));
        EXPECT_EQ(pips[5].lit, false);
    }
}

TEST(YardDash, PlateTabLogAndChips) {
    const std::vector<std::string> log = {"THE CRUSHER JAMS"};
    YardRun run;
    run.state.log = &log;
    run.state.place = "NORTH YARD";
    run.state.crew = {{"ODA", 8, 10}};
    run.draw();
    // The edge runs from 386 to 494, two pixels short of the panel's 384 and 496 at either end.
    EXPECT_TRUE(run.filled({386, kTop - 14, 108, 1}, scaleColour(run.theme.frame, 150))) << "the tab's top edge";
    EXPECT_TRUE(run.filled({136, kTop + 7, 236, 42}, scaleColour(run.theme.background, 80)));
    const std::vector<RectF> glare = run.fillsIn(0x09FFFFFF);
    ASSERT_EQ(glare.size(), 10u);
    EXPECT_EQ(glare[9], (RectF{158, kTop + 18, 8, 1}));
    // 21 lines over a fill 42 pixels high: one for every two rows.
    EXPECT_EQ(run.fillsIn(withAlpha(run.theme.text, 10)).size(), 21u) << "the scanlines";
    EXPECT_EQ(run.text("NORTH YARD").rect, (RectF{145, kTop - 14, 0, 0})) << "the plate at x 138";
    // The chip ends at 294 + 78 = 372, flush with the right edge of the fill at 136 + 236.
    EXPECT_TRUE(run.filled({294, kTop - 12, 78, 11}, run.theme.frame)) << "the first chip";
}

// Without a font the dash drops its texts and the counter's cells, but the panel still lights up
// under the mouse and still answers the click.
TEST(YardDash, WithoutAFontTheFramesLightsMetersAndPipsStay) {
    YardRun run;
    run.noFont();
    const std::vector<std::string> log = {"THE CRUSHER JAMS"};
    run.state.log = &log;
    run.state.place = "NORTH YARD";
    run.state.money = 42;
    run.state.yard = {.hasBooks = true, .perDay = 4, .owed = 3, .booksNote = "PAY", .crewLights = {60, 20}};
    run.state.hp = 5;
    run.state.maxHp = 10;
    run.state.maxAp = 3;
    run.pointAt(400, kTop, true);
    EXPECT_EQ(run.draw(), (HudClicks{.modePanel = true}));
    EXPECT_TRUE(run.texts().empty());
    EXPECT_TRUE(run.fillsIn(scaleColour(run.theme.background, 55)).empty()) << "no counter cells";
    EXPECT_EQ(test::pipsIn(run, {380, kTop - 20, 120, 10}).size(), 2u) << "the crew's lights";
    EXPECT_EQ(test::pipsIn(run, {520, kTop, 40, 30}).size(), 3u);
    // Half the hp gives half of 38, so 19 pixels from kTop + 28 down to kTop + 47.
    EXPECT_TRUE(run.filled({509, kTop + 28, 8, 19}, run.theme.checkTag));
    EXPECT_TRUE(run.filled({384, kTop - 5, 112, 55}, scaleColour(run.theme.background, 140)));
}

TEST(YardDash, MatchesTheReferencePicture) {
    const std::vector<std::string> log = {"THE CRUSHER JAMS ON A TRUCK AXLE.", "ODA FREES IT WITH A BAR."};
    HudState state;
    state.log = &log;
    state.hp = 15;
    state.maxHp = 20;
    state.maxAp = 6;
    state.toolName = "CUTTING TORCH";
    state.toolAp = 3;
    state.toolRange = 1;
    state.armour = 2;
    state.money = 42;
    state.toolUses = 3;
    state.place = "NORTH YARD";
    state.crew = {{"ODA", 8, 10}};  // a second chip would sit under a plate this wide
    // 80 and 65, 40, and 10 put all three light colours in the picture.
    state.yard = {.hasBooks = true, .perDay = 12, .owed = 30, .booksNote = "PAY THE SCRAPPER", .crewLights = {80, 40, 10, 65}};
    // Inside the panel but not clicked, so the picture holds the hovered face.
    const HudMouse mouse{420, 320, false};  // over the books
    test::expectDashPicture("yard_1x.png", drawYardDash, state, mouse);
}

}  // namespace
}  // namespace bw
