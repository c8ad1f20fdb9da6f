// Fights between ships: started and settled by effects (the result variable, the log, the talk cut
// off), every order carried out with its exact narration and events, the other ship's turn
// (striking, running, steering, firing, system hits), each outcome with its effects, and leaving
// the finished fight for where it leads.
#include "engine/sim/ships/ship_fight.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/sim/ships/ship_orders.hpp"
#include "tests/engine/rules/ship_fixture.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// Puts a world into the situation a case needs, gives one order or runs one ship effect, and
// compares the events and the fight record left behind with exact expected values. The larger
// tests are tables: a Case carries a setup function and its expected results, and a loop runs it
// on a fresh world, so no case sees another's changes. Where luck matters, setup comes first, then
// the generator is seeded so the coming draws fall as wanted, and only then is the order given.
// The numbers rest on a magpie with hull 40, engines 20 and guns 20, and on ranges 0 close, 1
// middling, 2 long.
constexpr std::uint8_t kFire = 0, kEvade = 1, kCloseIn = 2, kOpenRange = 3, kPatch = 4, kHail = 5, kBoard = 6,
                       kRun = 7, kGiveUp = 8, kLetGo = 9, kLeave = 10;
// Changes to this variable show up as VarChanged with the old and the new value. A fight put in
// place by fightMagpie leaves it at kNone, so a case that wants kFighting or kYielded as the old
// value has to set it first.
const char* const kResult = "magpie_result";
// Indices of the result variable's values.
constexpr std::int32_t kNone = 0, kFighting = 1, kYielded = 2, kDestroyed = 3, kEscaped = 4, kBoarded = 5,
                       kTaken = 6, kLetGoValue = 7, kFled = 8, kGaveUp = 9, kLost = 10, kPeace = 11;

// The first seed whose draws, made the way `draws` makes them, come out as it wants: each test names
// the luck it needs instead of a number that happens to give it.
std::uint64_t seedWhere(const std::function<bool(Rng&)>& draws) {
    // Seeds are tried in rising order from 1, so the same wish gives the same seed on each run.
    // Each try gets a generator of its own, because draws made for a rejected seed must not shift
    // the next one.
    for (std::uint64_t seed = 1; seed < 100000; ++seed) {
        Rng rng;
        rng.seed(seed, 7);
        if (draws(rng)) return seed;
    }
    // This marks the test as failed without stopping it: the caller goes on with seed 0 and may
    // report further mismatches that only follow from this one.
    ADD_FAILURE() << "no seed gives those draws";
    return 0;
}

// The second seed argument must be the 7 that seedWhere used, or the order would meet other draws
// than the ones tried out. Nothing may draw between this call and the order under test.
void seedFor(GameState& state, const std::function<bool(Rng&)>& draws) { state.rng.seed(seedWhere(draws), 7); }

// Goes through the validating path, so an order the rules refuse fails the test with the refusal's
// reason. The check is an EXPECT: the events are still returned and compared afterwards.
EventList order(ShipWorld& w, std::uint8_t order, std::uint8_t part = 0) {
    CommandVerdict verdict;
    EventList events = applyCommand(w.state, *w.db, Command{ShipOrder{order, part}}, 0, &verdict);
    EXPECT_TRUE(verdict.ok) << verdict.reason;
    return events;
}

// Runs the ship action as content would, through the effect runner and without any command, so no
// order validation stands in between. The events come back in the order in which the effects
// happened.
EventList runShip(ShipWorld& w, ShipAction action) {
    Effects effects;
    effects.ship = std::move(action);
    EventList events;
    runEffects(w.state, *w.db, effects, 1, events);
    return events;
}

// The three values of a ShipAction are the ship to start a fight with, whether they strike, and
// whether peace is made. The last two may be set together, or along with a ship to start.
ShipAction startMagpie() { return ShipAction{"magpie", false, false}; }
ShipAction strike() { return ShipAction{"", true, false}; }
ShipAction peace() { return ShipAction{"", false, true}; }

// The record expected right after a start: the magpie whole, and the fields not set here (round,
// yielded, over) at their defaults. Comparing whole records therefore also catches a start that
// leaves something behind from an earlier fight.
ShipBattle startedAt(std::int32_t range, std::vector<std::string> log) {
    ShipBattle fight;
    fight.ship = "magpie";
    fight.hull = 40;
    fight.engines = 20;
    fight.guns = 20;
    fight.range = range;
    fight.log = std::move(log);
    return fight;
}

const std::string kArrives = "A rust-red hull comes out of the haze.";

// Each case checks the events, the whole fight record and whether a conversation is still open.
// The arrival text goes into the fight's log but brings no LogLine event, unlike the line for
// striking, which appears in both.
TEST(ShipFightStart, AFightStartsFromEffectsAndReplacesOnlyAFinishedOne) {
    struct Case {
        const char* name;
        std::function<void(ShipWorld&)> setup;
        ShipAction action;
        EventList events;
        // Empty when no fight may exist afterwards, as for a ship the configuration lacks.
        std::optional<ShipBattle> fight;
        bool talking = false;  // the conversation still open afterwards
    };
    // An open talk between player 0 and entity 2. A start must close it, and ConversationEnded has
    // to come before the result variable changes and the fight is announced.
    const auto talking = [](ShipWorld& w) { w.state.conversation = Conversation{0, 2, "warden_greeting", "hello", {}, false, "warden"}; };
    ShipBattle goingOn = startedAt(1, {"earlier"});
    // Hull 12 tells this record from a new one, which has 40. A start that wrongly replaced the
    // fight going on would show here, and so would one that carried the old hull into the fight
    // replacing a finished one.
    goingOn.hull = 12;
    ShipBattle finished = goingOn;
    finished.over = ShipFightOutcome::Lost;
    // When one action both starts the fight and has them strike, the start comes first, so the log
    // holds the arrival and then the striking. The onYield line is an event only and doesn't enter
    // the fight's log.
    ShipBattle struckAtStart = startedAt(2, {kArrives, "The Magpie strikes its colours."});
    struckAtStart.yielded = true;
    const std::vector<Case> cases = {
        {"its text is the first line of the log, at the range it starts at", [](ShipWorld&) {}, startMagpie(),
         {VarChanged{kResult, kNone, kFighting}, ShipFightStarted{"magpie"}}, startedAt(2, {kArrives})},
        {"a start range past long range starts at long range",
         [](ShipWorld& w) { w.magpieConfig().startRange = 5; }, startMagpie(),
         {VarChanged{kResult, kNone, kFighting}, ShipFightStarted{"magpie"}}, startedAt(2, {kArrives})},
        {"a start range below close starts close", [](ShipWorld& w) { w.magpieConfig().startRange = -1; },
         startMagpie(), {VarChanged{kResult, kNone, kFighting}, ShipFightStarted{"magpie"}}, startedAt(0, {kArrives})},
        {"a ship without text or result variable", [](ShipWorld& w) {
             w.magpieConfig().text.clear();
             w.magpieConfig().result.clear();
         },
         startMagpie(), {ShipFightStarted{"magpie"}}, startedAt(2, {})},
        {"a ship the configuration lacks starts nothing", [](ShipWorld&) {}, ShipAction{"gull", false, false}, {}, {}},
        {"the talk is cut off as the fight starts", talking, startMagpie(),
         {ConversationEnded{0}, VarChanged{kResult, kNone, kFighting}, ShipFightStarted{"magpie"}},
         startedAt(2, {kArrives})},
        {"a fight going on stays, and so does the talk", [=](ShipWorld& w) {
             talking(w);
             w.state.shipBattle = goingOn;
         },
         startMagpie(), {}, goingOn, true},
        {"a finished fight not yet left is replaced", [=](ShipWorld& w) {
             // The result still holds the old fight's value when the new one starts, so the
             // expected change runs from kLost straight to kFighting without passing through
             // kNone.
             w.state.shipBattle = finished;
             setVar(w.state, *w.db, kResult, kLost);
         },
         startMagpie(), {VarChanged{kResult, kLost, kFighting}, ShipFightStarted{"magpie"}}, startedAt(2, {kArrives})},
        {"started and struck at once", [](ShipWorld&) {}, ShipAction{"magpie", true, false},
         {VarChanged{kResult, kNone, kFighting}, ShipFightStarted{"magpie"}, LogLine{"The Magpie strikes its colours."},
          VarChanged{kResult, kFighting, kYielded}, LogLine{"onYield"}},
         struckAtStart},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        c.setup(w);
        EXPECT_EQ(runShip(w, c.action), c.events) << c.name;
        EXPECT_EQ(w.state.shipBattle, c.fight) << c.name;
        EXPECT_EQ(w.state.conversation.has_value(), c.talking) << c.name;
    }
}

// Striking gives its line first, then the result, then the onYield effects, and leaves the fight
// open. Peace changes the result before its line, removes the fight record altogether and runs no
// outcome effects, so nothing is left to leave with an order.
TEST(ShipFightSettling, TheyStrikeOnceAndPeaceEndsAnUnfinishedFightWithoutEffects) {
    struct Case {
        const char* name;
        std::function<void(ShipWorld&)> setup;
        ShipAction action;
        EventList events;
        bool fightLeft;  // whether the fight record is still there
        // Splits the two ways a record can remain: changed by striking, with yielded set and one
        // new log line, or left exactly as it was before the action.
        bool struckNow = false;  // they struck in this action and the fight goes on
    };
    const std::string struck = "The Magpie strikes its colours.";
    const std::string goesOn = "The Magpie goes on its way, and so do you.";
    // Sets the flag and the result together, as striking does. Later events then start from
    // kYielded, and a second strike is told by the flag to do nothing.
    const auto hasStruck = [](ShipWorld& w) {
        w.state.shipBattle->yielded = true;
        setVar(w.state, *w.db, kResult, kYielded);
    };
    const std::vector<Case> cases = {
        {"they strike", [](ShipWorld&) {}, strike(),
         {LogLine{struck}, VarChanged{kResult, kFighting, kYielded}, LogLine{"onYield"}}, true, true},
        {"striking a second time does nothing", hasStruck, strike(), {}, true},
        {"peace", [](ShipWorld&) {}, peace(),
         {VarChanged{kResult, kFighting, kPeace}, LogLine{goesOn}, ShipFightEnded{ShipFightOutcome::Peace}}, false},
        {"peace after they struck", hasStruck, peace(),
         {VarChanged{kResult, kYielded, kPeace}, LogLine{goesOn}, ShipFightEnded{ShipFightOutcome::Peace}}, false},
        {"strike, then peace", [](ShipWorld&) {}, ShipAction{"", true, true},
         {LogLine{struck}, VarChanged{kResult, kFighting, kYielded}, LogLine{"onYield"},
          VarChanged{kResult, kYielded, kPeace}, LogLine{goesOn}, ShipFightEnded{ShipFightOutcome::Peace}},
         false},
        {"striking brings peace of itself: it is made once", [](ShipWorld& w) {
             // The onYield effects here make peace while the outer action is still being carried
             // out. The record is gone by the time the outer action reaches its own peace, which
             // must find no fight and add no second set of events. The onYield line comes last
             // because the ship part of those effects runs before their log line.
             w.magpieConfig().onYield.ship = ShipAction{"", false, true};
         },
         ShipAction{"", true, true},
         {LogLine{struck}, VarChanged{kResult, kFighting, kYielded}, VarChanged{kResult, kYielded, kPeace},
          LogLine{goesOn}, ShipFightEnded{ShipFightOutcome::Peace}, LogLine{"onYield"}},
         false},
        {"a finished fight is settled already", [](ShipWorld& w) { w.state.shipBattle->over = ShipFightOutcome::Fled; },
         ShipAction{"", true, true}, {}, true},
        {"a fight with a ship the configuration no longer has",
         [](ShipWorld& w) { w.state.shipBattle->ship = "gull"; }, ShipAction{"", true, true}, {}, true},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        w.fightMagpie();
        setVar(w.state, *w.db, kResult, kFighting);
        c.setup(w);
        // Taken after setup, so the cases where nothing may happen are compared with the altered
        // record and not with a fresh one.
        const std::optional<ShipBattle> before = w.state.shipBattle;
        EXPECT_EQ(runShip(w, c.action), c.events) << c.name;
        EXPECT_EQ(w.state.shipBattle.has_value(), c.fightLeft) << c.name;
        if (c.struckNow) {
            EXPECT_TRUE(w.state.shipBattle->yielded) << c.name;
            EXPECT_EQ(w.state.shipBattle->log, std::vector<std::string>{struck}) << c.name;
        } else if (c.fightLeft) {
            EXPECT_EQ(w.state.shipBattle, before) << c.name;
        }
    }
}

TEST(ShipFightLog, KeepsTheLastEightLines) {
    ShipBattle fight;
    for (int line = 1; line <= 10; ++line) addShipLogLine(fight, "line " + std::to_string(line));
    EXPECT_EQ(fight.log, (std::vector<std::string>{"line 3", "line 4", "line 5", "line 6", "line 7", "line 8",
                                                   "line 9", "line 10"}));
}

// Orders whose outcome needs no luck. The fight is at middling range, the range the magpie likes, with
// its guns silent, so its turn (when it has one) only counts the round or steers.
TEST(ShipOrdersApplied, OrdersThatDrawNothingNarrateAndEndAsTheyShould) {
    struct Case {
        const char* name;
        std::function<void(ShipWorld&)> setup;
        std::uint8_t order;
        EventList events;
        std::vector<std::string> log;
        std::int32_t round;  // 2 when the other ship had its turn
        // The range after both sides have moved. Closing in goes from 1 to 0 and the magpie then
        // pulls back to 1, so an unchanged range doesn't mean that nobody moved; the two log lines
        // show the steps.
        std::int32_t range = 1;
        ShipFightOutcome over = ShipFightOutcome::None;
    };
    const auto hasStruck = [](ShipWorld& w) {
        w.state.shipBattle->yielded = true;
        setVar(w.state, *w.db, kResult, kYielded);
    };
    // The four events of a fight ended by an order, in their fixed order: the narration, the
    // result variable, the end of the fight, and last the line from the outcome's effects. Those
    // effects thus run when the fight is already over.
    const auto ended = [](ShipFightOutcome outcome, std::int32_t before, std::int32_t after, std::string line,
                          std::string effects) {
        return EventList{LogLine{std::move(line)}, VarChanged{kResult, before, after}, ShipFightEnded{outcome},
                         LogLine{std::move(effects)}};
    };
    const std::vector<Case> cases = {
        {"evade", [](ShipWorld&) {}, kEvade, {}, {"You throw the ship about."}, 2},
        {"close in: they pull back to the range they like", [](ShipWorld&) {}, kCloseIn, {},
         {"You close in: close.", "The Magpie pulls away: middling range."}, 2},
        {"open the range: they close again", [](ShipWorld&) {}, kOpenRange, {},
         {"You open the range: long range.", "The Magpie closes in: middling range."}, 2},
        {"open the range from a ship dead in the water", [](ShipWorld& w) { w.state.shipBattle->engines = 0; },
         kOpenRange, {}, {"You open the range: long range."}, 2, 2},
        {"patch", [](ShipWorld&) {}, kPatch,
         {ItemsMoved{1, "spare_part", 1, ItemsMovedReason::TakenAway}, VarChanged{"hull", 50, 58}},
         {"You patch the hull: +8."}, 2},
        {"patch no further than whole", [](ShipWorld& w) { setVar(w.state, *w.db, "hull", 55); }, kPatch,
         {ItemsMoved{1, "spare_part", 1, ItemsMovedReason::TakenAway}, VarChanged{"hull", 55, 60}},
         {"You patch the hull: +5."}, 2},
        {"patch on a ship that needs no parts", [](ShipWorld& w) { w.db->config.ship.parts.clear(); }, kPatch,
         {VarChanged{"hull", 50, 58}}, {"You patch the hull: +8."}, 2},
        {"board a ship dead in the water", [](ShipWorld& w) {
             // Engines at 0 and range 0 let the party board a ship that hasn't struck, and the
             // outcome is Boarded. In the next case the ship has struck and is boarded from range
             // 1 with its engines whole, and the outcome is Taken.
             w.state.shipBattle->engines = 0;
             w.state.shipBattle->range = 0;
             setVar(w.state, *w.db, kResult, kFighting);
         },
         kBoard, ended(ShipFightOutcome::Boarded, kFighting, kBoarded, "Grapples. You go aboard.", "onBoard"),
         {"Grapples. You go aboard."}, 1, 0, ShipFightOutcome::Boarded},
        {"board a ship that struck", hasStruck, kBoard,
         ended(ShipFightOutcome::Taken, kYielded, kTaken, "You come alongside and go aboard.", "onBoard"),
         {"You come alongside and go aboard."}, 1, 1, ShipFightOutcome::Taken},
        {"give up", [](ShipWorld&) {}, kGiveUp,
         ended(ShipFightOutcome::GaveUp, kNone, kGaveUp, "You signal that you give up.", "onGaveUp"),
         {"You signal that you give up."}, 1, 1, ShipFightOutcome::GaveUp},
        {"let them go", hasStruck, kLetGo,
         ended(ShipFightOutcome::LetGo, kYielded, kLetGoValue, "You let The Magpie go.", "onLetGo"),
         {"You let The Magpie go."}, 1, 1, ShipFightOutcome::LetGo},
        {"run from a ship that struck: certain", hasStruck, kRun,
         ended(ShipFightOutcome::Fled, kYielded, kFled, "You run for it, and get clear.", "onFled"),
         {"You run for it, and get clear."}, 1, 1, ShipFightOutcome::Fled},
        {"a ship that struck lets the round pass", hasStruck, kEvade, {}, {"You throw the ship about."}, 2},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        ShipBattle& fight = w.fightMagpie();
        fight.range = 1;
        fight.guns = 0;
        // Setup runs after the common range and guns are set, so a case can override them, as the
        // boarding case does with the range.
        c.setup(w);
        // Comparing this copy with the generator afterwards proves that neither the order nor the
        // other ship's turn drew a number. That matters for running from a ship that struck: it is
        // certain, not a roll at a very high chance.
        const Rng rng = w.state.rng;
        EXPECT_EQ(order(w, c.order), c.events) << c.name;
        ASSERT_TRUE(w.state.shipBattle) << c.name;
        EXPECT_EQ(w.state.shipBattle->log, c.log) << c.name;
        EXPECT_EQ(w.state.shipBattle->round, c.round) << c.name;
        EXPECT_EQ(w.state.shipBattle->range, c.range) << c.name;
        EXPECT_EQ(w.state.shipBattle->over, c.over) << c.name;
        // A stray draw would leave the events of this order right and yet shift the luck of
        // everything that follows in a replayed game.
        EXPECT_EQ(w.state.rng, rng) << c.name << ": nothing drawn";
    }
}

// The last order is 10, so 11 matches none. Normal validation is bypassed to get it as far as the
// fight code, where the order itself does nothing and writes nothing, and the magpie still closes
// from long to middling range and the round goes to 2.
TEST(ShipOrdersApplied, AnOrderPastTheLastStillGivesThemTheirTurn) {
    ShipWorld w;
    w.fightMagpie().guns = 0;
    EXPECT_EQ(applyCommandUnchecked(w.state, *w.db, Command{ShipOrder{11, 0}}, 0), EventList{});
    EXPECT_EQ(w.state.shipBattle->log, std::vector<std::string>{"The Magpie closes in: middling range."});
    EXPECT_EQ(w.state.shipBattle->round, 2);
}

// Running at long range: 40 (our engines whole) - 20 (theirs whole) + our flee 5 + 30 - their flee 10 / 2
// is 50. Getting clear ends the fight; staying caught gives them their turn, here only a step in.
TEST(ShipOrdersApplied, RunningIsRolledAndACaughtShipTakesTheirTurn) {
    struct Case {
        const char* name;
        bool clear;
        EventList events;
        std::vector<std::string> log;
        std::int32_t round;
        ShipFightOutcome over;
    };
    const std::vector<Case> cases = {
        {"clear", true,
         {LogLine{"You run for it, and get clear."}, VarChanged{kResult, kNone, kFled},
          ShipFightEnded{ShipFightOutcome::Fled}, LogLine{"onFled"}},
         {"You run for it, and get clear."}, 1, ShipFightOutcome::Fled},
        {"caught", false, {}, {"You run for it. They stay on you.", "The Magpie closes in: middling range."}, 2,
         ShipFightOutcome::None},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        w.fightMagpie().guns = 0;
        seedFor(w.state, [&](Rng& r) {
            // The copy is made before r draws, so both chances are tried on the same number. The
            // seed for "clear" succeeds at 50 but not at 49, the seed for "caught" fails at 50 but
            // succeeds at 51. Together the two cases allow no chance but exactly 50.
            Rng nearMiss = r;  // one point either side of 50 would roll the other way
            return r.chance(50) == c.clear && nearMiss.chance(c.clear ? 49 : 51) != c.clear;
        });
        EXPECT_EQ(order(w, kRun), c.events) << c.name;
        ASSERT_TRUE(w.state.shipBattle) << c.name;
        EXPECT_EQ(w.state.shipBattle->log, c.log) << c.name;
        EXPECT_EQ(w.state.shipBattle->round, c.round) << c.name;
        EXPECT_EQ(w.state.shipBattle->over, c.over) << c.name;
    }
}

// A saved fight is read back with whatever numbers the file holds; a range or round counter at the
// edge of its type must move to the nearest sound value, not wrap. Their ship lies dead and silent,
// so their turn only counts the round.
TEST(ShipOrdersApplied, ARangeOrRoundAtTheEdgeOfItsTypeStopsThere) {
    constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();
    constexpr std::int32_t kMin = std::numeric_limits<std::int32_t>::min();
    struct Case {
        const char* name;
        std::int32_t range, round;
        std::uint8_t order;
        std::int32_t rangeAfter, roundAfter;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"opening the range from far past long range", kMax, 1, kOpenRange, 2, 2, "You open the range: long range."},
        {"closing in from far below close", kMin, 1, kCloseIn, 0, 2, "You close in: close."},
        {"the last round there is", 1, kMax, kEvade, 1, kMax, "You throw the ship about."},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        ShipBattle& fight = w.fightMagpie();
        // With engines at 0 the magpie can't steer back to the range it likes, so the range seen
        // afterwards is the one our order produced. With its guns at 0 as well, our order's line
        // is the only one in the log.
        fight.engines = 0;
        fight.guns = 0;
        fight.range = c.range;
        fight.round = c.round;
        order(w, c.order);
        ASSERT_TRUE(w.state.shipBattle) << c.name;
        EXPECT_EQ(w.state.shipBattle->range, c.rangeAfter) << c.name;
        EXPECT_EQ(w.state.shipBattle->round, c.roundAfter) << c.name;
        EXPECT_EQ(w.state.shipBattle->log, std::vector<std::string>{c.line}) << c.name;
    }
}

// Our shots: aim 10 against their evade 20 with engines whole, at middling range: 40 at the hull,
// 25 at the drive or the guns; 3 damage at full guns less their armour 1. They have struck, so
// their turn only counts the round and draws nothing.
TEST(ShipOrdersApplied, OurShotsHitThePartAimedAtAndATwoPointHullComesApart) {
    struct Case {
        const char* name;
        std::function<void(ShipWorld&)> setup;
        std::uint8_t part;
        bool hit;
        EventList events;
        // For a part that doesn't exist this is an empty line: the shot is rolled at 25 and
        // reported as a hit for 2, but hull, engines and guns stay as they were.
        std::string line;  // the last line of the log
        std::int32_t hull, engines, guns;
        // Stays at 1 only where the shot destroys them: hull 2 less 2 damage is 0, the fight ends
        // at once and their turn is skipped.
        std::int32_t round = 2;
    };
    const std::vector<Case> cases = {
        {"amidships", [](ShipWorld&) {}, 0, true, {ShipShot{true, true, 2, 0, 40}},
         "A hit amidships: their hull -2.", 38, 20, 20},
        {"in their drive: half of it on the hull", [](ShipWorld&) {}, 1, true, {ShipShot{true, true, 2, 1, 25}},
         "A hit in their drive: engines -2.", 39, 18, 20},
        {"their drive goes dark: with one engine point left they barely dodge",
         [](ShipWorld& w) { w.state.shipBattle->engines = 1; }, 1, true, {ShipShot{true, true, 2, 1, 44}}, "Their drive goes dark. They're dead in the water.", 39, 0, 20},
        {"on their guns", [](ShipWorld&) {}, 2, true, {ShipShot{true, true, 2, 2, 25}}, "A hit on their guns: -2.", 39,
         20, 18},
        {"their guns go quiet", [](ShipWorld& w) { w.state.shipBattle->guns = 2; }, 2, true,
         {ShipShot{true, true, 2, 2, 25}}, "Their guns go quiet.", 39, 20, 0},
        {"at no part there is", [](ShipWorld&) {}, 7, true, {ShipShot{true, true, 2, 7, 25}}, "", 40, 20, 20},
        {"a miss", [](ShipWorld&) {}, 0, false, {ShipShot{true, false, 0, 0, 40}}, "You fire. A miss.", 40, 20, 20},
        {"heavy armour still lets 1 through", [](ShipWorld& w) { w.magpieConfig().stats.armour = 50; }, 0, true,
         {ShipShot{true, true, 1, 0, 40}}, "A hit amidships: their hull -1.", 39, 20, 20},
        {"guns at 40% hit for 2 of 3", [](ShipWorld& w) {
             // Armour is taken away so that the weaker guns show by themselves. With armour 1 the
             // 2 points would become 1, which is also the least a hit does, and the two causes
             // couldn't be told apart.
             setVar(w.state, *w.db, "guns", 40);
             w.magpieConfig().stats.armour = 0;
         },
         0, true, {ShipShot{true, true, 2, 0, 40}}, "A hit amidships: their hull -2.", 38, 20, 20},
        {"the gunner's bonus aims better", [](ShipWorld& w) { setVar(w.state, *w.db, "gunner", 1); }, 0, true,
         {ShipShot{true, true, 2, 0, 55}}, "A hit amidships: their hull -2.", 38, 20, 20},
        {"the last of their hull: destroyed at once, no turn of theirs",
         [](ShipWorld& w) { w.state.shipBattle->hull = 2; }, 0, true,
         {ShipShot{true, true, 2, 0, 40}, LogLine{"The Magpie comes apart."}, VarChanged{kResult, kNone, kDestroyed},
          ShipFightEnded{ShipFightOutcome::Destroyed}, LogLine{"onDestroyed"}},
         "The Magpie comes apart.", 0, 20, 20, 1},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        ShipBattle& fight = w.fightMagpie();
        fight.range = 1;
        // Set before setup and kept throughout, so the draws belong to our shot alone and a seed
        // chosen for it can't be upset by their fire.
        fight.yielded = true;
        c.setup(w);
        // The chance is read from the expected event, so the first event of a case must be our
        // shot; std::get throws on any other kind. If the code rolled at another chance, the event
        // comparison would still show it.
        const std::int32_t chance = std::get<ShipShot>(c.events.front()).chance;
        // The hit, then one damage draw however narrow its bounds.
        seedFor(w.state, [&](Rng& r) { return r.chance(chance) == c.hit && (!c.hit || (r.range(1, 1), true)); });
        EXPECT_EQ(order(w, kFire, c.part), c.events) << c.name;
        // The record can be read even after they are destroyed: a finished fight stays in the
        // state until the leave order removes it.
        const ShipBattle& after = *w.state.shipBattle;
        EXPECT_EQ(after.log.back(), c.line) << c.name;
        EXPECT_EQ(after.hull, c.hull) << c.name;
        EXPECT_EQ(after.engines, c.engines) << c.name;
        EXPECT_EQ(after.guns, c.guns) << c.name;
        EXPECT_EQ(after.round, c.round) << c.name;
    }
}

// Their turn after we throw the ship about (which draws nothing of ours): at middling range, the one
// they like, their shot is 10 + 60 - 10 (our evade at full engines) - 10 (range) - 25 (evading).
// Their hits do 3 less our armour 1; a system hit takes three times that off the system.
TEST(ShipOtherTurn, TheyStrikeRunSteerAndFireAsTheirHullAndTheRangeSay) {
    struct Case {
        const char* name;
        std::function<void(ShipWorld&)> setup;
        std::function<bool(Rng&)> draws;
        EventList events;
        std::string line;  // the last line of the log
        std::int32_t range = 1;
    };
    // Their draws come in a fixed order: the hit, the damage, whether a system is hit (25), and
    // which one (50 or under engines, else guns). The damage draw has to be made here too,
    // although its bounds leave no choice, or the later chances would be tried on the wrong
    // numbers.
    const auto hit = [](Rng& r) { return r.chance(25) && (r.range(1, 1), true); };
    // Asks for the system roll to fail as well, so the hull alone takes the hit. Damage is 3 less
    // armour 1, which is 2, and the hull goes from 50 to 48.
    const auto plainHit = [=](Rng& r) { return hit(r) && !r.chance(25); };
    const auto any = [](Rng&) { return true; };
    const std::string hitLine = "The Magpie hits you: hull -2.";
    // Adds the four events of a lost fight to whatever the fatal shot produced. The shot's own
    // events come first, and the loss is announced only after them.
    const auto lost = [](EventList before) {
        for (Event event : {Event{LogLine{"The hull gives. It's over."}}, Event{VarChanged{kResult, kNone, kLost}},
                            Event{ShipFightEnded{ShipFightOutcome::Lost}}, Event{LogLine{"onLost"}}})
            before.push_back(event);
        return before;
    };
    const auto escaped = EventList{LogLine{"The Magpie runs for it, and gets away."}, VarChanged{kResult, kNone, kEscaped},
                                   ShipFightEnded{ShipFightOutcome::Escaped}, LogLine{"onEscaped"}};
    // Both thresholds are percentages of their whole hull of 40. At 50 a hull of 20 is exactly
    // half and counts as low, while 21 doesn't. Passing 0 for the other threshold keeps it out of
    // play at these hull values.
    const auto lowHull = [](std::int32_t yieldAt, std::int32_t fleeAt, std::int32_t hull) {
        return [=](ShipWorld& w) {
            w.magpieConfig().yieldAt = yieldAt;
            w.magpieConfig().fleeAt = fleeAt;
            w.state.shipBattle->hull = hull;
        };
    };
    const std::vector<Case> cases = {
        {"a miss", [](ShipWorld&) {}, [](Rng& r) { return !r.chance(25); }, {ShipShot{false, false, 0, 0, 25}},
         "The Magpie fires. A miss."},
        {"a hit on the hull", [](ShipWorld&) {}, plainHit, {VarChanged{"hull", 50, 48}, ShipShot{false, true, 2, 0, 25}},
         hitLine},
        {"a hit the engines take", [](ShipWorld&) {}, [=](Rng& r) { return hit(r) && r.chance(25) && r.chance(50); },
         {VarChanged{"hull", 50, 48}, VarChanged{"engines", 100, 94}, ShipShot{false, true, 2, 1, 25}},
         hitLine + " The engines take it: 94%."},
        {"a hit the guns take", [](ShipWorld&) {}, [=](Rng& r) { return hit(r) && r.chance(25) && !r.chance(50); },
         {VarChanged{"hull", 50, 48}, VarChanged{"guns", 100, 94}, ShipShot{false, true, 2, 2, 25}},
         hitLine + " The guns take it: 94%."},
        {"a hit on engines that have no variable", [](ShipWorld& w) { w.db->config.ship.engines.clear(); },
         [=](Rng& r) { return hit(r) && r.chance(25) && r.chance(50); },
         {VarChanged{"hull", 50, 48}, ShipShot{false, true, 2, 1, 25}}, hitLine},
        {"our armour leaves them 1", [](ShipWorld& w) { setVar(w.state, *w.db, "gunner", 1); }, plainHit,
         {VarChanged{"hull", 50, 49}, ShipShot{false, true, 1, 0, 25}}, "The Magpie hits you: hull -1."},
        {"the hull gives", [](ShipWorld& w) { setVar(w.state, *w.db, "hull", 2); }, plainHit,
         lost({VarChanged{"hull", 2, 0}, ShipShot{false, true, 2, 0, 25}}), "The hull gives. It's over."},
        {"without a hull variable the first hit is the last", [](ShipWorld& w) { w.db->config.ship.hull.clear(); },
         plainHit, lost({ShipShot{false, true, 2, 0, 25}}), "The hull gives. It's over."},
        {"their hull at half: they strike instead of firing", lowHull(50, 0, 20), any,
         {LogLine{"The Magpie strikes its colours."}, VarChanged{kResult, kNone, kYielded}, LogLine{"onYield"}},
         "The Magpie strikes its colours."},
        {"their hull just above half: they fire", lowHull(50, 0, 21), [](Rng& r) { return !r.chance(25); },
         {ShipShot{false, false, 0, 0, 25}}, "The Magpie fires. A miss."},
        // 30 + their flee 10 + 15 at middling range - our flee 5 / 2.
        {"they run and get away", lowHull(0, 50, 20), [](Rng& r) { return r.chance(53); }, escaped,
         "The Magpie runs for it, and gets away."},
        {"they try to run", lowHull(0, 50, 20), [](Rng& r) { return !r.chance(53); }, {},
         "The Magpie tries to run. You stay on it."},
        {"running from a ship with dead engines starts from 60", [=](ShipWorld& w) {
             // Our dead engines change only the starting figure of their roll, from 30 to 60. The
             // chance becomes 60 + 10 + 15 - 2 = 83, with half of our flee 5 rounded down to 2.
             lowHull(0, 50, 20)(w);
             setVar(w.state, *w.db, "engines", 0);
         },
         [](Rng& r) {
             // Looks for a number that fails at 53 but passes at 83. With such a seed they would
             // still be caught if our dead engines made no difference, so getting away proves that
             // the higher start was used.
             Rng other = r;
             return !other.chance(53) && r.chance(83);
         },
         escaped, "The Magpie runs for it, and gets away."},
        // Neither running nor steering: 10 + 60 - 10 - 20 (long range) - 25.
        {"dead in the water they neither run nor steer", [=](ShipWorld& w) {
             lowHull(0, 50, 20)(w);
             // Dead engines override the low hull, which would otherwise make them run, and the
             // wish for middling range. They fire from where they lie, without the lower start of
             // 45 that a ship pays for moving in the same turn.
             w.state.shipBattle->engines = 0;
             w.state.shipBattle->range = 2;
         },
         [](Rng& r) { return !r.chance(15); }, {ShipShot{false, false, 0, 0, 15}}, "The Magpie fires. A miss.", 2},
        // After moving: 10 + 45 - 10 - 10 (now at middling range) - 25.
        {"they close in to the range they like and fire from 45",
         [](ShipWorld& w) { w.state.shipBattle->range = 2; }, [](Rng& r) { return !r.chance(10); },
         {ShipShot{false, false, 0, 0, 10}}, "The Magpie fires. A miss."},
        // 10 + 45 - 10 - 20 (now at long range) - 25, held at 5.
        {"a ship that likes long range pulls away", [](ShipWorld& w) { w.magpieConfig().range = 2; },
         [](Rng& r) { return !r.chance(5); }, {ShipShot{false, false, 0, 0, 5}}, "The Magpie fires. A miss.", 2},
        {"with their guns gone they only steer", [](ShipWorld& w) {
             w.state.shipBattle->guns = 0;
             w.state.shipBattle->range = 2;
         },
         any, {}, "The Magpie closes in: middling range."},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        w.fightMagpie().range = 1;
        c.setup(w);
        seedFor(w.state, c.draws);
        EXPECT_EQ(order(w, kEvade), c.events) << c.name;
        ASSERT_TRUE(w.state.shipBattle) << c.name;
        EXPECT_EQ(w.state.shipBattle->log.back(), c.line) << c.name;
        EXPECT_EQ(w.state.shipBattle->range, c.range) << c.name;
        // The counter goes up even when their turn ends the fight, as in the lost and escaped
        // cases. Fights ended by our own order stay at 1, because no turn of theirs follows.
        EXPECT_EQ(w.state.shipBattle->round, 2) << c.name << ": the round counts their turn, also the last";
    }
}

TEST(ShipOtherTurn, EvadingSpoilsOnlyTheirNextShot) {
    ShipWorld w;
    // Our evade shrinks with our engines, and a system hit could take 6 points off them between
    // the shots. Without the variable they count as whole, so the chances are the same whatever
    // the unseeded rolls bring.
    w.db->config.ship.engines.clear();  // a hit on the engines must not move our evasion
    w.fightMagpie().range = 1;
    std::vector<std::int32_t> chances;
    // Patching stands between two evasions: the shot after it has lost the 25 of evading and is
    // back at 50. The last two orders show that evading anew works each time and doesn't add up to
    // a lower chance.
    for (const std::uint8_t next : {kEvade, kPatch, kEvade, kEvade})
        for (const Event& event : order(w, next))
            if (const ShipShot* shot = std::get_if<ShipShot>(&event)) chances.push_back(shot->chance);
    EXPECT_EQ(chances, (std::vector<std::int32_t>{25, 50, 25, 25}));
}

// 20 damage spreads over 15..25 with no armour, for our guns and for theirs.
TEST(ShipOtherTurn, DamageSpreadsAQuarterEitherWay) {
    ShipWorld w;
    w.db->config.ship.base.damage = 20;
    w.db->config.ship.base.armour = 0;
    w.magpieConfig().stats.damage = 20;
    w.magpieConfig().stats.armour = 0;
    std::vector<std::int32_t> ours, theirs;
    // Our shots at 40 and theirs at 25 should give about 160 and 100 hits over 400 seeds. That is
    // plenty for the 11 values from 15 to 25, so both ends turn up and can be tested for exactly.
    for (std::uint64_t seed = 1; seed <= 400; ++seed) {
        for (const std::uint8_t next : {kFire, kEvade}) {
            ShipBattle& fight = w.fightMagpie();
            fight.range = 1;
            // Far more hull than a hit of 25 can destroy, and far above any hull share at which
            // the ship would strike or run instead of firing.
            fight.hull = 1000;
            fight.yielded = next == kFire;  // our shots only, then theirs only
            // The world is shared by all rounds of this loop, so our ship is made whole again
            // before each order. A hit takes up to 25 off the hull of 50, and a system hit three
            // times the damage, which would otherwise weaken our guns and evasion from one seed to
            // the next.
            for (const char* var : {"hull", "engines", "guns"}) setVar(w.state, *w.db, var, var[0] == 'h' ? 50 : 100);
            w.state.rng.seed(seed, 7);
            for (const Event& event : order(w, next))
                if (const ShipShot* shot = std::get_if<ShipShot>(&event); shot && shot->hit)
                    (shot->ours ? ours : theirs).push_back(shot->damage);
        }
    }
    for (const std::vector<std::int32_t>* damages : {&ours, &theirs}) {
        ASSERT_FALSE(damages->empty());
        // A value outside the spread fails the test, since these are the extremes of all hits. So
        // does a spread too narrow to reach 15 and 25.
        EXPECT_EQ(*std::min_element(damages->begin(), damages->end()), 15);
        EXPECT_EQ(*std::max_element(damages->begin(), damages->end()), 25);
    }
}

TEST(ShipOrdersApplied, HailingOpensTheTalkOrFindsNobodyAndNeverGivesThemATurn) {
    {
        ShipWorld w;
        w.fightMagpie();
        // Player 0 talks to entity 2. The conversation opens over the fight, which stays in place
        // with its log and round untouched.
        EXPECT_EQ(order(w, kHail), (EventList{ConversationStarted{0, 2}}));
        ASSERT_TRUE(w.state.conversation);
        EXPECT_EQ(w.state.conversation->dialogue, "warden_greeting");
        EXPECT_EQ(w.state.shipBattle->log, std::vector<std::string>{});
        EXPECT_EQ(w.state.shipBattle->round, 1);
    }
    {
        ShipWorld w;
        w.fightMagpie();
        // Without a dialogue the hail only adds a line to the fight's log. It gives no event,
        // costs no round and draws nothing.
        w.db->npcTemplates["warden"].dialogue.clear();
        const Rng rng = w.state.rng;
        EXPECT_EQ(order(w, kHail), EventList{});
        EXPECT_EQ(w.state.shipBattle->log, std::vector<std::string>{"Nobody answers."});
        EXPECT_EQ(w.state.shipBattle->round, 1);
        EXPECT_EQ(w.state.rng, rng);
    }
}

// Boarding leads to the ship's own deck before anything else, then comes the travel in the
// outcome's effects, then casting off. If none of these can be carried out, the party stays in the
// wells; the fight is removed in any case.
TEST(ShipFightLeaving, LeavingTakesTheBoardersOnDeckElseWhereTheOutcomeLeads) {
    struct Case {
        const char* name;
        ShipFightOutcome outcome;
        std::function<void(ShipWorld&)> setup;
        EventList events;
        std::string map;
        bool onSurveyMap = false;
    };
    // Takes a pointer to one of the ship's outcome effects and returns a setup that gives it a
    // destination, so one helper serves onBoard, onDestroyed, onGaveUp and onLost.
    const auto travel = [](Effects OtherShip::*effects, std::string map, std::string spawn) {
        return [=](ShipWorld& w) { (w.magpieConfig().*effects).travel = TravelTarget{map, spawn}; };
    };
    const auto castOff = [](Effects OtherShip::*effects) {
        return [=](ShipWorld& w) { (w.magpieConfig().*effects).castOff = true; };
    };
    const MapChanged onDeck{"wells", "deck", "rail"};
    const std::vector<Case> cases = {
        {"boarded", ShipFightOutcome::Boarded, [](ShipWorld&) {}, {onDeck}, "deck"},
        {"taken: the deck, whatever the effects' travel says", ShipFightOutcome::Taken,
         travel(&OtherShip::onBoard, "wells", "gate"), {onDeck}, "deck"},
        {"boarded a ship without a deck: the effects' travel", ShipFightOutcome::Boarded, [=](ShipWorld& w) {
             // With no deck of its own the ship can't be the destination, so the travel of onBoard
             // applies. It leads to the same map at another spawn point, which is how the event
             // tells the two ways apart.
             w.magpieConfig().boardMap.clear();
             travel(&OtherShip::onBoard, "deck", "bow")(w);
         },
         {MapChanged{"wells", "deck", "bow"}}, "deck"},
        {"destroyed, with travel", ShipFightOutcome::Destroyed, travel(&OtherShip::onDestroyed, "deck", "bow"),
         {MapChanged{"wells", "deck", "bow"}}, "deck"},
        {"fled, casting off", ShipFightOutcome::Fled, castOff(&OtherShip::onFled), {EnteredSurveyMap{}}, "wells", true},
        {"gave up, with travel and cast-off: travel", ShipFightOutcome::GaveUp, [=](ShipWorld& w) {
             travel(&OtherShip::onGaveUp, "deck", "bow")(w);
             castOff(&OtherShip::onGaveUp)(w);
         },
         {MapChanged{"wells", "deck", "bow"}}, "deck"},
        {"casting off with no place on the survey map", ShipFightOutcome::Escaped, [=](ShipWorld& w) {
             castOff(&OtherShip::onEscaped)(w);
             w.db->surveyMap.locations.clear();
         },
         {}, "wells"},
        {"let go, with nowhere to go", ShipFightOutcome::LetGo, [](ShipWorld&) {}, {}, "wells"},
        {"lost, travelling to a map the content lacks", ShipFightOutcome::Lost,
         travel(&OtherShip::onLost, "nowhere", "gate"), {}, "wells"},
        {"a ship the configuration no longer has: the fight is only left behind", ShipFightOutcome::Boarded,
         [](ShipWorld& w) { w.state.shipBattle->ship = "gull"; }, {}, "wells"},
        {"a fight going on with a ship the configuration no longer has", ShipFightOutcome::None,
         [](ShipWorld& w) { w.state.shipBattle->ship = "gull"; }, {}, "wells"},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        w.fightMagpie().over = c.outcome;
        // What the party left on a deck once: a boarding finds a new ship.
        ObjectState crate;
        crate.map = "deck";
        crate.instance = "crate";
        crate.open = true;
        // This stored crate shows whether the deck's remembered state was cleared. It should go
        // only when the party boards, not whenever it arrives on that map.
        w.state.objects.push_back(crate);
        c.setup(w);
        EXPECT_EQ(order(w, kLeave), c.events) << c.name;
        EXPECT_FALSE(w.state.shipBattle) << c.name;
        EXPECT_EQ(w.state.map, c.map) << c.name;
        EXPECT_EQ(w.state.onWorldMap, c.onSurveyMap) << c.name;
        // All three conditions are needed. Travel after destroying the ship also ends on the deck
        // but keeps the crate, as does boarding a ship without a deck, and with a ship the
        // configuration lacks the party never leaves the wells.
        const bool boarded = (c.outcome == ShipFightOutcome::Boarded || c.outcome == ShipFightOutcome::Taken) &&
                             !w.magpieConfig().boardMap.empty() && w.state.map == "deck";
        EXPECT_EQ(w.state.objects.empty(), boarded) << c.name;
    }
}

// A whole fight through the pipeline: started by content, fought, ended and left, with the gates
// holding the party in place until it is left.
TEST(ShipFightLeaving, AFightFromItsStartToLeavingIt) {
    ShipWorld w;
    // Started through effects and not with fightMagpie, so the result variable is already
    // kFighting and the log opens with the arrival text. Both appear in the expectations below.
    runShip(w, startMagpie());
    setVar(w.state, *w.db, "engines", 0);  // nowhere to run
    EXPECT_EQ(validateCommand(w.state, *w.db, Command{MoveTo{{2, 2}}}, 0), CommandVerdict::refuse("the ship's in a fight"));
    EXPECT_EQ(order(w, kGiveUp),
              (EventList{LogLine{"You signal that you give up."}, VarChanged{kResult, kFighting, kGaveUp},
                         ShipFightEnded{ShipFightOutcome::GaveUp}, LogLine{"onGaveUp"}}));
    // A finished fight takes no further orders but still holds the party until it is left. The
    // leave order is the one that removes it, and after that even leaving is refused.
    EXPECT_EQ(validateCommand(w.state, *w.db, Command{ShipOrder{kFire, 0}}, 0), CommandVerdict::refuse("it's over"));
    EXPECT_EQ(w.state.shipBattle->log, (std::vector<std::string>{kArrives, "You signal that you give up."}));
    EXPECT_EQ(order(w, kLeave), EventList{});
    EXPECT_FALSE(w.state.shipBattle);
    EXPECT_EQ(validateCommand(w.state, *w.db, Command{ShipOrder{kLeave, 0}}, 0),
              CommandVerdict::refuse("no fight between ships"));
    EXPECT_TRUE(validateCommand(w.state, *w.db, Command{MoveTo{{2, 2}}}, 0).ok);
}

// On the survey map only a few kinds of command pass; a fight started there (here by a flare fired
// from the pack) is still fought and left through its orders, and the road opens again after.
TEST(ShipFightLeaving, AFightStartedOnTheSurveyMapIsFoughtAndLeftThere) {
    ShipWorld w;
    ItemDef flare;
    flare.id = "flare";
    flare.use.emplace();
    // The fight hangs on the item's use effects, so it starts inside a command and not by a direct
    // call as in the tests above.
    flare.use->effects.ship = startMagpie();
    w.db->items["flare"] = flare;
    w.state.findEntity(1)->inventory->items.push_back({"flare", 1});
    w.state.enterSurveyMap(*w.db);
    const Command toTheWells{TravelTo{"wells", {}}};
    // Shows that travelling was possible before the fight. Without this the later refusal could
    // have some other cause.
    ASSERT_TRUE(validateCommand(w.state, *w.db, toTheWells, 0).ok);

    CommandVerdict used;
    const EventList fired = applyCommand(w.state, *w.db, Command{UseItem{"flare"}}, 0, &used);
    ASSERT_TRUE(used.ok) << used.reason;
    // Only looks for the start among the events, since using an item may bring others that aren't
    // this test's concern.
    EXPECT_NE(std::find(fired.begin(), fired.end(), Event{ShipFightStarted{"magpie"}}), fired.end());
    EXPECT_EQ(validateCommand(w.state, *w.db, toTheWells, 0), CommandVerdict::refuse("the ship's in a fight"));
    // On the survey map the road's check comes before the fight's: walking is refused as "on the
    // road" even though a fight is going on, while travelling, which the road allows, is refused
    // because of the fight.
    EXPECT_EQ(validateCommand(w.state, *w.db, Command{MoveTo{{2, 2}}}, 0), CommandVerdict::refuse("on the road"));

    // Not seeded, because the outcome can't matter: one hit takes 2 of our 50 hull, so the fight
    // is still open for giving up.
    order(w, kEvade);
    EXPECT_EQ(order(w, kGiveUp),
              (EventList{LogLine{"You signal that you give up."}, VarChanged{kResult, kFighting, kGaveUp},
                         ShipFightEnded{ShipFightOutcome::GaveUp}, LogLine{"onGaveUp"}}));
    order(w, kLeave);
    EXPECT_FALSE(w.state.shipBattle);
    EXPECT_TRUE(w.state.onWorldMap);
    // With the fight gone, ship orders lose their passage on the survey map. The reason is
    // therefore "on the road" and not "no fight between ships", which the same order gets on an
    // ordinary map.
    EXPECT_EQ(validateCommand(w.state, *w.db, Command{ShipOrder{kLeave, 0}}, 0), CommandVerdict::refuse("on the road"));

    CommandVerdict travelled;
    applyCommand(w.state, *w.db, toTheWells, 0, &travelled);
    EXPECT_TRUE(travelled.ok) << travelled.reason;
}

}  // namespace
}  // namespace bw::test
