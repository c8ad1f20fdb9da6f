// The bare dash frame as a player sees it: every shared block (backdrop, tool box with its
// status line, log well, place plate, health column, tab grid, crew chips) drawn on SDL2's
// software renderer with the launcher's own font and compared pixel by pixel with
// tests/data/hud/frame_1x.png. Set BW_WRITE_HUD_PICTURES to a folder to write it there instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/hud/dash_frame.hpp"
#include "tests/engine/scene/hud/dash_picture.hpp"

namespace bw {
namespace {

// A dash made of nothing but the shared blocks, in the order a dash draws them.
HudClicks drawBareFrame(Painter& painter, const HudTheme& theme, const HudState& state, const HudMouse& mouse) {
    DashFrame f(painter, theme, state, mouse);
    drawBackdrop(f, {378, 8, 502, 14});
    drawToolBox(f, ToolBoxStyle::themed(theme));
    drawToolStatus(f, ToolStatusStyle::themed(theme));
    drawLogWell(f, 136, 236, true);
    drawPlacePlate(f, {.x = 138, .threeSpaceCut = true, .wellWidth = 236});
    drawHealthColumn(f, {.x = 508, .pips = {522, 10}, .numberX = 520});
    drawTabGrid(f, "BKS", true, false);
    drawCrewChips(f, 294);
    return f.clicks;
}

TEST(DashFramePicture, MatchesTheReferencePicture) {
    const std::vector<std::string> log = {"THE PUMP COUGHS TWICE AND RUNS DRY.", "A RAIDER STEPS OUT OF THE HUT.",
                                          "YOU DRAW THE SCATTERGUN."};
    HudState state;
    state.log = &log;
    state.hp = 5;
    state.maxHp = 20;
    state.ap = 3;
    state.maxAp = 6;
    state.inCombat = true;
    state.myTurn = true;
    state.toolName = "SCATTERGUN";
    state.toolAp = 4;
    state.toolRange = 6;
    state.sheetOpen = true;
    state.place = "DRY WELLS";
    state.crew = {{"ODA", 8, 10}, {"FENN", 2, 10}};
    const HudMouse mouse{620, 318, false};  // over INV

    test::expectDashPicture("frame_1x.png", drawBareFrame, state, mouse);
}

}  // namespace
}  // namespace bw
