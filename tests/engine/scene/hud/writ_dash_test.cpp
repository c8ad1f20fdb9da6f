// The writ dash through the recording painter: the cartridges and irons in the tool box and what
// takes their place, the writ board's lines, clicks and hover edges, the layout that follows the
// target's width, and what stays without a font. The plate's top is 302 on a 640x360 target; the
// test font is 6 pixels a character, 16 a line.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/hud/writ_dash.hpp"
#include "tests/engine/scene/hud/dash_picture.hpp"
#include "tests/engine/scene/hud/dash_probes.hpp"
#include "tests/engine/scene/hud/hud_fixture.hpp"

namespace bw {
namespace {

using test::PaintOp;

constexpr float kTop = 302;
constexpr std::uint32_t kSocket = 0xFF18263A, kCartridge = 0xFF549CC4, kIrons = 0xFF9C9696;
constexpr std::uint32_t kPaper = 0xFFB6D4E0, kBoardMoney = 0xFFA0D6EE;
constexpr std::uint32_t kInk = 0xFF1A222C, kRedInk = 0xFF222878, kGreenInk = 0xFF3C6428;

// Inheriting the constructors lets a test choose the target's size, as the width test does;
// without arguments the target is 640x360.
struct WritRun : test::HudRun {
    using HudRun::HudRun;
    HudClicks draw() { return drawWritDash(painter, theme, state, mouse); }
    // Fills in the colour inside the tool box's lower part.
    std::vector<RectF> lowerFills(std::uint32_t colour) const {
        std::vector<RectF> out;
        for (const RectF& r : fillsIn(colour)) {
            if (r.y >= kTop + 34 && r.x < 130) out.push_back(r);
        }
        return out;
    }
};

TEST(WritDash, CartridgesFillTheSocketsFromTheLeft) {
    const struct {
        // Ten sockets are drawn whatever the number of uses. Uses above 10 are summed up as text,
        // 14 giving +4, and a negative number counts as none.
        std::int32_t uses;
        std::size_t cartridges;
        const char* more;  // empty: none
    } cases[] = {{3, 3, ""}, {10, 10, ""}, {14, 10, "+4"}, {0, 0, ""}, {-1, 0, ""}};
    for (const auto& c : cases) {
        WritRun run;
        run.state.toolUses = c.uses;
        run.draw();
        const std::vector<RectF> sockets = run.lowerFills(kSocket);
        // Asserted because the next lines index the first and last socket. The sockets are 6
        // apart, so the tenth starts at 12 + 9 * 6 = 66.
        ASSERT_EQ(sockets.size(), 10u) << c.uses;
        EXPECT_EQ(sockets[0], (RectF{12, kTop + 40, 5, 7}));
        EXPECT_EQ(sockets[9], (RectF{66, kTop + 40, 5, 7}));
        const std::vector<RectF> cartridges = run.lowerFills(kCartridge);
        ASSERT_EQ(cartridges.size(), c.cartridges) << c.uses;
        if (!cartridges.empty()) {
            // A cartridge is 3 wide in a socket of 5, one pixel in from the left, and stands 2
            // pixels higher than the socket.
            EXPECT_EQ(cartridges[0], (RectF{13, kTop + 38, 3, 7}));
            EXPECT_EQ(cartridges.back().x, 13 + 6 * static_cast<float>(c.cartridges - 1));
        }
        EXPECT_EQ(run.lowerFills(0xFF96D2EE).size(), c.cartridges) << "a tip on each";
        if (*c.more) {
            EXPECT_EQ(run.text(c.more).rect, (RectF{74, kTop + 34, 0, 0}));
            EXPECT_EQ(run.text(c.more).colour, run.theme.text);
        }
    }
}

TEST(WritDash, IronsShowUpToThreePairs) {
    const struct {
        std::int32_t irons;
        std::size_t pairs;
        // 0 and -1 both draw no pair, but 0 says NO IRONS and -1 stays silent. Irons beyond the
        // third pair are shown as a bare + without a number.
        const char* word;  // empty: none
        float wordX;
        // A pointer to a HudTheme member, so the table can name a colour that is read from the
        // run's theme later. It is null where no word is expected.
        std::uint32_t HudTheme::*colour;
    } cases[] = {
        {0, 0, "NO IRONS", 82, &HudTheme::worldTag},
        {2, 2, "", 0, nullptr},
        {3, 3, "", 0, nullptr},
        {5, 3, "+", 120, &HudTheme::text},
        {-1, 0, "", 0, nullptr},
    };
    for (const auto& c : cases) {
        WritRun run;
        run.state.writ.irons = c.irons;
        run.draw();
        const std::vector<RectF> rings = run.lowerFills(kIrons);
        // A pair is two rings 5 apart and the pairs are 12 apart, so the last ring of three pairs
        // starts at 89 + 24 = 113 and ends before the + at 120.
        ASSERT_EQ(rings.size(), 2 * c.pairs) << c.irons;
        if (c.pairs > 0) {
            EXPECT_EQ(rings[0], (RectF{84, kTop + 40, 4, 4}));
            EXPECT_EQ(rings[1], (RectF{89, kTop + 40, 4, 4}));
            EXPECT_EQ(rings.back().x, 89 + 12 * static_cast<float>(c.pairs - 1));
            EXPECT_TRUE(run.filled({85, kTop + 41, 2, 2}, run.theme.background)) << "the ring's hole";
        }
        std::vector<std::string> words;
        // Collecting the whole row also catches a word that should not be there. The count of
        // further cartridges uses this row too, so toolUses is left at its default.
        for (const PaintOp& op : run.painter.texts()) {
            if (op.rect.y == kTop + 34) words.push_back(op.text);
        }
        if (!*c.word) {
            EXPECT_TRUE(words.empty()) << c.irons;
            // Leaving here is needed: in these cases the colour is a null member pointer, and
            // using it would be undefined.
            continue;
        }
        EXPECT_EQ(words, (std::vector<std::string>{c.word})) << c.irons;
        EXPECT_EQ(run.text(c.word).rect, (RectF{c.wordX, kTop + 34, 0, 0}));
        EXPECT_EQ(run.text(c.word).colour, run.theme.*c.colour);
    }
}

TEST(WritDash, HitAndTurnLinesReplaceTheCartridgesOnlyWithAFont) {
    const struct {
        const char* why;
        bool font, inCombat, myTurn;
        // -1 means there is no hit chance to show; the turn lines appear without one. With the
        // font gone the cartridges and irons stay even in a fight, since the line that replaces
        // them could not be written.
        std::int32_t hitChance;
        const char* line;  // empty: the cartridges and irons show
        std::uint32_t HudTheme::*colour;
    } cases[] = {
        {"my turn", true, true, true, -1, "YOUR TURN", &HudTheme::checkTag},
        {"another's turn", true, true, false, -1, "WAIT...", &HudTheme::textDim},
        {"a hit chance outside a fight", true, false, false, 35, "35% RAIDER", &HudTheme::checkTag},
        {"no fight, no target", true, false, false, -1, "", nullptr},
        {"no font in a fight", false, true, true, 35, "", nullptr},
    };
    for (const auto& c : cases) {
        WritRun run;
        if (!c.font) run.noFont();
        run.state.inCombat = c.inCombat;
        run.state.myTurn = c.myTurn;
        run.state.hitChance = c.hitChance;
        run.state.targetName = "RAIDER";
        run.state.toolUses = 4;
        run.state.writ.irons = 0;
        run.draw();
        const bool ammunition = !*c.line;
        EXPECT_EQ(run.lowerFills(kSocket).size(), ammunition ? 10u : 0u) << c.why;
        EXPECT_EQ(run.lowerFills(kCartridge).size(), ammunition ? 4u : 0u) << c.why;
        if (!ammunition) {
            EXPECT_EQ(run.text(c.line).rect, (RectF{11, kTop + 35, 0, 0})) << c.why;
            EXPECT_EQ(run.text(c.line).colour, run.theme.*c.colour) << c.why;
        }
    }
}

TEST(WritDash, BoardInvitesWhenNoWritIsTaken) {
    WritRun run;
    // The offence, reward and status are filled in but the target is not, so this shows that those
    // three alone do not make a writ count as taken.
    run.state.writ.writOffence = "ARSON";
    run.state.writ.writReward = 300;
    run.state.writ.writStatus = "AT LARGE";
    run.state.writ.writStatusGood = true;
    run.state.money = 75;
    run.draw();
    const std::uint32_t faded = scaleColour(kInk, 170);
    EXPECT_EQ(run.text("NO WRIT TAKEN").rect, (RectF{146, kTop - 7, 0, 0}));
    EXPECT_EQ(run.text("NO WRIT TAKEN").colour, faded);
    EXPECT_EQ(run.text("try the board").rect, (RectF{146, kTop + 16 - 11, 0, 0}));
    EXPECT_EQ(run.text("try the board").colour, faded);
    EXPECT_EQ(run.text("L 75").rect, (RectF{142, kTop - 18, 0, 0}));
    EXPECT_EQ(run.text("L 75").colour, kBoardMoney);
    // Nothing of the prepared writ may leak into the invitation. The money is 75, so a 300 could
    // only come from the reward.
    for (const std::string& t : run.texts()) {
        EXPECT_TRUE(t.find("ARSON") == std::string::npos && t.find("300") == std::string::npos &&
                    t.find("LARGE") == std::string::npos)
            << t;
    }
}

TEST(WritDash, BoardShowsTheWritTaken) {
    const struct {
        const char* why;
        const char* target;
        // 132 pixels hold 22 characters, so the long name ends at LONG-HAND, without the dots that
        // the town and train panels add to a cut text.
        const char* shown;
        std::int32_t reward;
        bool good;
    } cases[] = {
        {"fits", "MAD JACK", "MAD JACK", 300, true},
        {"cut to 132 pixels", "JEDEDIAH THE LONG-HANDED MARAUDER", "JEDEDIAH THE LONG-HAND", 5, false},
        {"a long reward still ends at 278", "MAD JACK", "MAD JACK", 1234567, true},
    };
    for (const auto& c : cases) {
        WritRun run;
        run.state.writ = {.writTarget = c.target,
                          .writOffence = "HORSE THEFT AND WORSE",
                          .writReward = c.reward,
                          .writStatus = c.good ? "FOUND" : "LOST TRAIL",
                          .writStatusGood = c.good};
        run.draw();
        EXPECT_EQ(run.text(c.shown).rect, (RectF{146, kTop - 7, 0, 0})) << c.why;
        EXPECT_EQ(run.text(c.shown).colour, kInk) << c.why;
        const float y2 = kTop + 16 - 11, y3 = y2 + 16 - 4;
        EXPECT_EQ(run.text("HORSE THEFT AND WORSE").rect, (RectF{146, y2, 0, 0})) << c.why;
        EXPECT_EQ(run.text("HORSE THEFT AND WORSE").colour, kRedInk) << c.why;
        // The reward is right-aligned at 278, where the 132 pixels from 146 end. 300 L is 30 wide
        // and starts at 248; 1234567 L is 54 wide and starts at 224.
        const std::string reward = std::to_string(c.reward) + " L";
        const PaintOp r = run.text(reward);
        EXPECT_EQ(r.rect.x + 6 * static_cast<float>(reward.size()), 278) << c.why;
        EXPECT_EQ(r.rect.y, y2) << c.why;
        EXPECT_EQ(r.colour, kInk) << c.why;
        const PaintOp status = run.text(c.good ? "FOUND" : "LOST TRAIL");
        EXPECT_EQ(status.rect, (RectF{146, y3, 0, 0})) << c.why;
        EXPECT_EQ(status.colour, c.good ? kGreenInk : kRedInk) << c.why;
    }
}

TEST(WritDash, BoardMoneyNeverShowsBelowZero) {
    const struct {
        std::int32_t money;
        // Just the first character of the unit is written, so cr becomes c, and an empty unit
        // still leaves the space before the amount. A debt is shown as 0.
        const char* unit;
        const char* line;
    } cases[] = {{-40, "L", "L 0"}, {12, "cr", "c 12"}, {12, "", " 12"}};
    for (const auto& c : cases) {
        WritRun run;
        run.state.money = c.money;
        run.theme.moneyUnit = c.unit;
        run.draw();
        EXPECT_EQ(run.text(c.line).rect, (RectF{142, kTop - 18, 0, 0})) << c.line;
    }
}

TEST(WritDash, BoardLightsAndOpensTheWritBook) {
    // The board spans x 138-286, y 290-352; WRT sits at (600-636, 332-352).
    const struct {
        const char* why;
        // The left and top edges belong to the board, the right and bottom ones do not: 285.9 hits
        // and 286 misses. WRT raises the same click as the board but needs a writ book, and it
        // does not light the board.
        float x, y;
        bool hasWritBook;
        HudClicks want;
        bool hovered;
    } cases[] = {
        {"the board's corner", 138, kTop - 12, false, {.modePanel = true}, true},
        {"its far corner", 285.9f, kTop + 49.9f, false, {.modePanel = true}, true},
        {"past its right edge", 286, kTop + 10, false, {}, false},
        {"above it", 200, kTop - 12.1f, false, {}, false},
        {"WRT with a writ book", 610, kTop + 40, true, {.modePanel = true}, false},
        {"WRT without one", 610, kTop + 40, false, {}, false},
        {"the tool box's right edge", 123.9f, kTop + 20, false, {.toolBox = true}, false},
        {"past the tool box", 124, kTop + 20, false, {}, false},
    };
    for (const auto& c : cases) {
        WritRun run;
        run.state.writ.hasWritBook = c.hasWritBook;
        run.pointAt(c.x, c.y, true);
        EXPECT_EQ(run.draw(), c.want) << c.why;
        EXPECT_TRUE(run.filled({142, kTop - 5, 140, 53}, c.hovered ? scaleColour(kPaper, 108) : kPaper)) << c.why;
        EXPECT_TRUE(run.filled({142, kTop + 47, 140, 1}, scaleColour(kPaper, 70))) << c.why;
    }
}

TEST(WritDash, LogWellPlatePlateAndHpFollowTheWidth) {
    const struct {
        int width;
        // The well keeps its left edge at 298 and ends 134 short of the target's width: 640 gives
        // 506 and 800 gives 666.
        float wellRight;
    } cases[] = {{640, 506}, {800, 666}};
    for (const auto& c : cases) {
        const std::vector<std::string> log = {"A POSTER FLAPS"};
        WritRun run(c.width, 360);
        run.state.log = &log;
        run.state.place = "DRY WELLS";  // 54 wide
        run.state.hp = 4;
        run.state.maxHp = 8;
        run.state.maxAp = 1;
        run.draw();
        const float w = static_cast<float>(c.width);
        EXPECT_TRUE(run.filled({298, kTop + 7, c.wellRight - 298, 42}, scaleColour(run.theme.background, 80))) << w;
        EXPECT_EQ(run.fillsIn(withAlpha(run.theme.text, 10)).size(), 21u) << "the scanlines";
        // The plate is 54 + 12 = 66 wide and ends 2 pixels short of the well's right edge: 438 +
        // 66 = 504 for a well ending at 506.
        EXPECT_TRUE(run.filled({c.wellRight - 54 - 14, kTop - 11, 66, 12}, run.theme.frame)) << w << ": the place plate";
        EXPECT_FALSE(run.filled({c.wellRight - 54 - 14, kTop - 11, 1, 11}, scaleColour(run.theme.frame, 130)))
            << "no side lines";
        EXPECT_TRUE(run.filled({w - 128, kTop + 8, 8, 40}, scaleColour(run.theme.background, 70))) << w;
        EXPECT_EQ(run.text("4").rect, (RectF{w - 116, kTop + 33, 0, 0})) << w;
        EXPECT_EQ(test::pipsIn(run, {w - 120, kTop, 40, 30}).front().at, (PointF{w - 114, kTop + 10})) << w;
        EXPECT_EQ(run.text("WRT").rect.x, w - 40 + 17) << w << ": the mode tab";
    }
}

TEST(WritDash, WithoutAFontTheBoardStillDrawsAndClicks) {
    WritRun run;
    run.noFont();
    run.state.writ.writTarget = "MAD JACK";
    run.state.writ.writReward = 300;
    run.state.writ.irons = 4;
    run.state.place = "DRY WELLS";
    // 12 uses and 4 irons are more than the box can show, so the counts below are the limits of 10
    // cartridges and 3 pairs; what exceeds them is text and falls away with the font.
    run.state.toolUses = 12;
    run.pointAt(200, kTop, true);
    EXPECT_EQ(run.draw(), (HudClicks{.modePanel = true}));
    EXPECT_TRUE(run.texts().empty());
    EXPECT_TRUE(run.filled({142, kTop - 5, 140, 53}, scaleColour(kPaper, 108)));
    EXPECT_EQ(run.lowerFills(kCartridge).size(), 10u);
    EXPECT_EQ(run.lowerFills(kIrons).size(), 6u);
    // This is where the width test finds the place plate on a 640-wide target, with 506 as the
    // well's edge.
    EXPECT_FALSE(run.filled({506 - 54 - 14, kTop - 11, 66, 12}, run.theme.frame)) << "no place plate";
}

TEST(WritDash, MatchesTheReferencePicture) {
    const std::vector<std::string> log = {"THE SHERIFF NAILS UP A NEW POSTER.", "YOU TAKE THE WRIT ON MAD JACK."};
    HudState state;
    state.log = &log;
    state.hp = 9;
    state.maxHp = 12;
    state.maxAp = 5;
    state.toolName = "REVOLVER";
    state.toolAp = 3;
    state.toolRange = 8;
    state.money = 85;
    state.toolUses = 6;
    state.place = "FORD";
    state.writ = {.hasWritBook = true,
                  .writTarget = "MAD JACK MORROW",
                  .writOffence = "HORSE THEFT",
                  .writReward = 300,
                  .writStatus = "SEEN AT THE FORD",
                  .writStatusGood = true,
                  .irons = 2};
    // The mouse is far above the dash, so the picture shows the board unlit.
    const HudMouse mouse{60, 20, false};
    // The tests above check single pieces; this one compares the finished frame, so a change in
    // the drawing can fail here even where no other test notices.
    test::expectDashPicture("writ_1x.png", drawWritDash, state, mouse);
}

}  // namespace
}  // namespace bw
