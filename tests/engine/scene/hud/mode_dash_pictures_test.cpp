// The town, train, home, clock and quiz dashes as a player sees them: each drawn with a record of
// the kind a game fills, on SDL2's software renderer with the launcher's own font, and compared
// pixel by pixel with tests/data/hud/<dash>_1x.png. Set BW_WRITE_HUD_PICTURES to a folder to
// write them there instead.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/hud/clock_dash.hpp"
#include "engine/scene/hud/home_dash.hpp"
#include "engine/scene/hud/town_dash.hpp"
#include "engine/scene/hud/train_dash.hpp"
#include "tests/engine/scene/hud/dash_picture.hpp"

namespace bw {
namespace {

const std::vector<std::string> kLog = {"THE PUMP COUGHS TWICE AND RUNS DRY.", "A STRANGER ASKS FOR WORK.",
                                       "YOU PAY THE CARTER."};

// What every picture's record holds: a tool, a log, some health and a place.
HudState baseState() {
    HudState s;
    s.log = &kLog;
    s.hp = 14;
    s.maxHp = 20;
    s.ap = 4;
    s.maxAp = 6;
    s.toolName = "SURVEY CHAIN";
    s.toolAp = 2;
    s.toolRange = 3;
    s.place = "DRY WELLS";
    s.money = 240;
    return s;
}

HudState townState() {
    HudState s = baseState();
    s.toolName = "LEDGER";
    TownSection& t = s.town;
    t.hasTown = true;
    t.townName = "GRISTLE";
    t.treasury = 1250;
    t.treasuryPerDay = -12;
    t.trust = 72;
    t.water = 41;
    t.power = 18;
    t.safety = 100;
    t.population = 340;
    t.bell = true;
    t.inOffice = true;
    t.notice = "COUNCIL MEETS AT DUSK ABOUT THE WELL";
    return s;
}

HudState trainState() {
    HudState s = baseState();
    s.toolName = "COAL SHOVEL";
    s.inCombat = true;
    s.myTurn = true;
    TrainSection& t = s.train;
    t.hasTrain = true;
    t.lineName = "SALT ROAD";
    t.trainFuel = 35;
    t.trainFuelMax = 100;
    t.engine = 82;
    t.brakes = 44;
    t.coupling = 12;
    t.load = 9;
    t.loadMax = 12;
    t.stations = {"ASH", "BRIAR", "CAIRN", "DUNMORE", "EDGE"};
    t.station = 1;
    t.nextStation = 2;
    t.trainState = 1;
    t.trainAlarm = "COUPLING WORN";
    t.trainAlarmOn = true;
    return s;
}

HudState homeState() {
    HudState s = baseState();
    s.toolName = "HEDGE SHEARS";
    HomeSection& h = s.home;
    h.hasHomeBook = true;
    h.homeName = "IVY COTTAGE";
    h.lawn = 6;
    h.lawnMax = 10;
    h.homeRating = 70;
    h.people = {{"MAE", 40}, {"OTTO", 0}, {"CRANE", -35}, {"BARTHOLOMEW", 25}};
    h.notice = "BIN DAY TOMORROW";
    return s;
}

HudState clockState(bool quiz) {
    HudState s = baseState();
    s.toolName = "TIN CUP";
    s.place = "BLOCK C   CELL 4";
    ClockSection& c = s.clock;
    c.hasClockBook = true;
    c.quizRound = quiz;
    c.role = quiz ? "" : "TRUSTY";
    c.roleNote = "NO 41";
    c.clock = "07:45";
    c.nextEvent = quiz ? "FINAL ROUND" : "ROLL CALL";
    c.tallyA = 3;
    c.tallyALabel = "DAYS";
    c.tallyB = 2;
    c.tallyBLabel = "FIGHTS";
    c.tallyBSuffix = "/5";
    c.gauge = 58;
    c.gaugeLabel = "HEAT";
    c.meters = {{"NERVE", 80, false}, {"HUNGER", 45, true}, {"FAVOUR", 20, false}};
    c.ticker = quiz ? "FOR 300: WHO KEEPS THE KEYS?" : "LIGHTS OUT AT TEN";
    c.tickerAlarm = quiz;
    return s;
}

struct Picture {
    const char* file;
    HudClicks (*draw)(Painter&, const HudTheme&, const HudState&, const HudMouse&);
    HudState state;
    HudMouse mouse;
};

TEST(ModeDashPictures, MatchTheReferencePictures) {
    const Picture pictures[] = {
        {"town_1x.png", drawTownDash, townState(), {300, 300, false}},  // over the board
        {"train_1x.png", drawTrainDash, trainState(), {60, 330, false}},  // over the tool box
        {"home_1x.png", drawHomeDash, homeState(), {618, 342, false}},  // over BOOK
        {"clock_1x.png", drawClockDash, clockState(false), {}},
        {"quiz_1x.png", drawClockDash, clockState(true), {300, 300, false}},
    };
    for (const Picture& p : pictures) {
        SCOPED_TRACE(p.file);
        test::expectDashPicture(p.file, p.draw, p.state, p.mouse);
    }
}

}  // namespace
}  // namespace bw
