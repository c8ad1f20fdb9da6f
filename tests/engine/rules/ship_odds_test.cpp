// Our ship's stats with the bonuses that count, the checks of every order in a fight between ships
// (each refusal in its place in the order of checks), and the odds and open orders the order menu
// shows.
#include "engine/rules/ship_odds.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/rules/ship_order_checks.hpp"
#include "engine/rules/ship_stats.hpp"
#include "engine/rules/world_variables.hpp"
#include "tests/engine/rules/ship_fixture.hpp"

namespace bw::test {
namespace {

using ShipStatsTest = ShipFixture;

// The pilot's bonus is pushed behind the gunner's, which the fixture already put in the list. The
// gunner's condition fails at first and holds later, so the test sees the same list with one bonus
// counting and then with both.
TEST_F(ShipStatsTest, TheBaseGainsEveryBonusWhoseConditionHoldsInConfigurationOrder) {
    ShipBonus crew;
    crew.label = "A pilot aboard";
    crew.add = ShipStats{0, 7, 0, 0, 0, 0, 3};  // no condition: always counts
    db->config.ship.bonuses.push_back(crew);

    // With "gunner" at 0 just the pilot counts: evade 10 + 7 = 17 and flee 5 + 3 = 8, the rest as
    // in the base.
    EXPECT_EQ(shipStats(state, *db), (ShipStats{10, 17, 3, 1, 8, 0, 8}));
    ASSERT_EQ(activeShipBonuses(state, *db).size(), 1u);
    EXPECT_EQ(activeShipBonuses(state, *db)[0]->label, "A pilot aboard");

    // Now the gunner counts too and adds to the pilot's bonus instead of replacing it: aim 10 + 15
    // = 25, armour 1 + 2 = 3, while evade 17 and flee 8 stay.
    setVar(state, *db, "gunner", 1);
    EXPECT_EQ(shipStats(state, *db), (ShipStats{25, 17, 3, 3, 8, 0, 8}));
    const std::vector<const ShipBonus*> active = activeShipBonuses(state, *db);
    // The size is asserted, not just expected, because the indexing below would read past the end
    // of a shorter list.
    ASSERT_EQ(active.size(), 2u);
    EXPECT_EQ(active[0]->label, "A gunner aboard");
    EXPECT_EQ(active[1]->label, "A pilot aboard");
}

TEST_F(ShipStatsTest, AnOtherShipIsFoundByIdAndTheFirstOfTwoWins) {
    // The twin keeps the id "magpie" and differs in its name alone, so the name tells which of the
    // two the lookup returned.
    OtherShip twin = magpie();
    twin.name = "The Other Magpie";
    db->config.ship.ships.push_back(twin);
    // Asserted because the next line dereferences the result; an id that matches no ship gives a
    // null pointer.
    ASSERT_NE(findOtherShip(db->config, "magpie"), nullptr);
    EXPECT_EQ(findOtherShip(db->config, "magpie")->name, "The Magpie");
    EXPECT_EQ(findOtherShip(db->config, "gull"), nullptr);
}

// Every row is one order given in one situation, and the exact text of the refusal is compared, so
// a row also fails when the order is turned down for a different reason than the one named.
TEST(ShipOrderChecks, EachOrderIsRefusedForItsOwnReasonsInTheirFixedOrder) {
    struct Case {
        const char* name;
        std::function<void(ShipWorld&)> setup;
        // Orders go by number: 0 fire, 1 evade, 2 close in, 3 open the range, 4 patch, 5 hail, 6
        // board, 7 run, 8 give up, 9 let go, 10 leave. 11 is the first number past the end.
        std::uint8_t order;
        std::string refusal;  // empty: accepted
        // The world has one player slot, number 0, which owns entity 1 and its spare parts. The
        // row for a missing slot passes 3.
        std::uint8_t player = 0;
    };
    // Puts the fight in the state before the row's own change runs, since those changes
    // dereference state.shipBattle, which is empty in a fresh world. The change is captured by
    // value because the row calls it long after this lambda has returned.
    const auto fight = [](auto more) {
        return [more](ShipWorld& t) {
            t.fightMagpie();
            more(t);
        };
    };
    // The fight at its start: long range (2), the other ship's engines at 20 and not struck, our
    // engines and guns at 100, our hull at 50 of 60. Rows that use it rely on these numbers;
    // patching is open, for example, because 50 is below 60.
    const auto plain = fight([](ShipWorld&) {});
    const auto var = [](ShipWorld& t, const char* id, std::int32_t value) { setVar(t.state, *t.db, id, value); };
    // Rows with a cleared variable name show what an unset name means: without an engines or guns
    // variable those parts count as working, but without a hull or whole-hull variable there is
    // nothing to patch. A ship gone from the configuration blocks evading but not leaving, so such
    // a fight can still be closed.
    const std::vector<Case> cases = {
        // Before the order itself.
        {"no fight", [](ShipWorld&) {}, 1, "no fight between ships"},
        {"a ship the configuration no longer has", fight([](ShipWorld& t) { t.state.shipBattle->ship = "gull"; }),
         1, "no such ship"},
        {"leaving a fight whose ship the configuration no longer has",
         fight([](ShipWorld& t) { t.state.shipBattle->ship = "gull"; }), 10, ""},
        {"a player without a slot", plain, 1, "no such player", 3},
        {"on the comms", fight([](ShipWorld& t) { t.state.conversation.emplace(); }), 1, "on the comms"},
        {"leaving while still fighting", plain, 10, "still fighting"},
        {"leaving the finished fight",
         fight([](ShipWorld& t) { t.state.shipBattle->over = ShipFightOutcome::Fled; }), 10, ""},
        {"any other order once it is over",
         fight([](ShipWorld& t) { t.state.shipBattle->over = ShipFightOutcome::Fled; }), 1, "it's over"},
        {"an order past the last", plain, 11, "no such order"},
        // Fire.
        {"fire", plain, 0, ""},
        {"fire with the guns out", fight([=](ShipWorld& t) { var(t, "guns", 0); }), 0, "the guns are out"},
        {"fire with nothing to shoot with", fight([](ShipWorld& t) { t.db->config.ship.base.damage = 0; }), 0,
         "nothing aboard to shoot with"},
        {"fire without a guns variable",
         fight([](ShipWorld& t) { t.db->config.ship.guns.clear(); }), 0, ""},
        // Evade and give up.
        {"evade", fight([=](ShipWorld& t) { var(t, "engines", 0); }), 1, ""},
        {"give up", fight([=](ShipWorld& t) { var(t, "guns", 0); }), 8, ""},
        // Moving.
        {"close in", plain, 2, ""},
        {"close in at close range", fight([](ShipWorld& t) { t.state.shipBattle->range = 0; }), 2,
         "as close as it gets"},
        {"close in on dead engines", fight([=](ShipWorld& t) { var(t, "engines", 0); }), 2,
         "the engines are dead"},
        {"close in without an engines variable",
         fight([](ShipWorld& t) { t.db->config.ship.engines.clear(); }), 2, ""},
        {"open the range at long range", plain, 3, "as far off as it gets"},
        {"open the range", fight([](ShipWorld& t) { t.state.shipBattle->range = 1; }), 3, ""},
        {"open the range on dead engines", fight([=](ShipWorld& t) {
             // At the starting range of 2 the distance alone would refuse this order. Coming close
             // first leaves the engines as the one reason.
             t.state.shipBattle->range = 0;
             var(t, "engines", 0);
         }),
         3, "the engines are dead"},
        // Patch.
        {"patch", plain, 4, ""},
        {"patch a whole hull", fight([=](ShipWorld& t) { var(t, "hull", 60); }), 4, "the hull's whole"},
        {"patch with no hull variable", fight([](ShipWorld& t) { t.db->config.ship.hull.clear(); }), 4,
         "the hull's whole"},
        {"patch with no variable for the whole hull",
         fight([](ShipWorld& t) { t.db->config.ship.hullMax.clear(); }), 4, "the hull's whole"},
        {"patch with nobody to do it", fight([](ShipWorld& t) { t.db->config.ship.base.repair = 0; }), 4,
         "nobody aboard to patch it"},
        {"patch without spare parts", fight([](ShipWorld& t) { t.state.findEntity(1)->inventory->items.clear(); }),
         4, "no spare parts"},
        {"patch without an inventory", fight([](ShipWorld& t) { t.state.findEntity(1)->inventory.reset(); }), 4,
         "no spare parts"},
        {"patch when the ship needs no parts", fight([](ShipWorld& t) {
             // An empty part name means patching costs nothing, so even a character without an
             // inventory may do it. With a part named, the missing inventory is refused as in the
             // row above.
             t.db->config.ship.parts.clear();
             t.state.findEntity(1)->inventory.reset();
         }),
         4, ""},
        // Hail.
        {"hail", plain, 5, ""},
        {"hail when the one who answers is dead",
         fight([](ShipWorld& t) { t.state.findEntity(2)->combat->dead = true; }), 5, "nobody answers"},
        {"hail when the one who answers never fights",
         fight([](ShipWorld& t) { t.state.findEntity(2)->combat.reset(); }), 5, ""},
        {"hail a ship nobody answers for", fight([](ShipWorld& t) { t.magpieConfig().hail.clear(); }), 5,
         "nobody answers"},
        {"hail when the one who answers is not here", fight([](ShipWorld& t) { t.state.entities.pop_back(); }),
         5, "nobody answers"},
        // Board.
        {"board a ship under way", plain, 6, "they're under way: stop their engines first"},
        {"board a ship with no deck", fight([](ShipWorld& t) { t.magpieConfig().boardMap.clear(); }), 6,
         "nothing there to board"},
        {"board a ship that struck, at long range",
         fight([](ShipWorld& t) { t.state.shipBattle->yielded = true; }), 6, ""},
        {"board a ship dead in the water, at middling range", fight([](ShipWorld& t) {
             // Stopped engines lift the "under way" refusal, and then the distance decides: range
             // 1 is still too far, while range 0 in the next row is enough. A ship that struck can
             // be boarded from range 2 with its engines running.
             t.state.shipBattle->engines = 0;
             t.state.shipBattle->range = 1;
         }),
         6, "close in first"},
        {"board a ship dead in the water, close", fight([](ShipWorld& t) {
             t.state.shipBattle->engines = 0;
             t.state.shipBattle->range = 0;
         }),
         6, ""},
        // Run.
        {"run", plain, 7, ""},
        {"run on dead engines", fight([=](ShipWorld& t) { var(t, "engines", 0); }), 7, "the engines are dead"},
        {"run on dead engines from a ship that struck", fight([=](ShipWorld& t) {
             // Dead engines of ours normally rule out running. The order opens again when the
             // other ship has struck or, in the next row, when its own engines are at 0.
             var(t, "engines", 0);
             t.state.shipBattle->yielded = true;
         }),
         7, ""},
        {"run on dead engines from a ship dead in the water", fight([=](ShipWorld& t) {
             var(t, "engines", 0);
             t.state.shipBattle->engines = 0;
         }),
         7, ""},
        {"run without an engines variable", fight([](ShipWorld& t) { t.db->config.ship.engines.clear(); }), 7,
         ""},
        // Let go.
        {"let go a ship that has not struck", plain, 9, "they haven't struck"},
        {"let go a ship that struck", fight([](ShipWorld& t) { t.state.shipBattle->yielded = true; }), 9, ""},
    };
    // A new world for each row keeps one row's changes to the state or the configuration out of
    // the next. The expectation does not stop the loop, so a single run reports all failing rows
    // by name.
    for (const Case& c : cases) {
        ShipWorld w;
        c.setup(w);
        EXPECT_EQ(shipOrderRefusal(w.state, *w.db, c.order, c.player), c.refusal) << c.name;
    }
}

// Our aim 10, evade 10, flee 5; theirs aim 10, evade 20, flee 10; their engines 20 when whole.
TEST(ShipFightOddsTest, TheMenuShowsTheChancesAndWhichOrdersAreOpen) {
    // The fight as a whole is compared, chances and open orders together, so a change to one input
    // must leave the other values of its row as they are.
    struct Case {
        const char* name;
        std::function<void(ShipWorld&)> setup;
        // Five chances in percent come first: to hit their hull, drive and guns, theirs to hit us,
        // and ours to get away. Then eight flags for open orders: fire, close in, open the range,
        // patch, hail, board, run, let go. Evade and give up have no flag. Chances are filled in
        // even for closed orders: with our engines dead, running still shows 30. With no fight or
        // an unknown ship, all stay at their defaults.
        ShipFightOdds odds;
    };
    // As in the test above, the fight has to exist before the row's change touches it.
    const auto fight = [](auto more) {
        return [more](ShipWorld& w) {
            w.fightMagpie();
            more(w);
        };
    };
    const auto var = [](ShipWorld& w, const char* id, std::int32_t value) { setVar(w.state, *w.db, id, value); };
    const std::vector<Case> cases = {
        {"no fight", [](ShipWorld&) {}, {}},
        {"a ship the configuration no longer has", fight([](ShipWorld& w) { w.state.shipBattle->ship = "gull"; }), {}},
        // hull 60 + 10 - 20 (their evade, engines whole) - 20 (long range); drive and guns from 45;
        // theirs 10 + 60 - 10 - 20; run 40 - 20 (their engines whole) + 5 + 30 - 5.
        {"at the start, at long range", fight([](ShipWorld&) {}),
         {30, 15, 15, 40, 50, true, true, false, true, true, false, true, false}},
        // Their evade counts for half with half their engines; our evade at 40% engines is 4;
        // run 28 (30 + (40 - 50) / 5) - 10 + 5 + 0 - 5.
        {"close, half their engines, ours at 40", fight([=](ShipWorld& w) {
             // Range 0 takes the range penalty off both sides' shots and closes "close in". Hull
             // 60 + 10 - 10 = 60, drive and guns 45 + 10 - 10 = 45, theirs 60 + 10 - 4 = 66.
             w.state.shipBattle->range = 0;
             w.state.shipBattle->engines = 10;
             var(w, "engines", 40);
         }),
         {60, 45, 45, 66, 18, true, false, true, true, true, false, true, false}},
        // No evasion of theirs at all; certain to get away; their guns silent.
        {"struck, dead in the water, guns gone, at middling range", fight([](ShipWorld& w) {
             // Middling range costs a shot 10, so the hull is 60 + 10 - 10 = 60. With their guns
             // at 0 their chance is 0.
             w.state.shipBattle->range = 1;
             w.state.shipBattle->engines = 0;
             w.state.shipBattle->guns = 0;
             w.state.shipBattle->yielded = true;
         }),
         {60, 45, 45, 0, 100, true, true, true, true, true, true, true, true}},
        {"dead in the water with guns still manned", fight([](ShipWorld& w) {
             // Still manned guns hit us at 10 + 60 - 10 - 10 = 50. Running is certain although
             // they have not struck, but boarding stays closed until range 0.
             w.state.shipBattle->range = 1;
             w.state.shipBattle->engines = 0;
         }),
         {60, 45, 45, 50, 100, true, true, true, true, true, false, true, false}},
        // Our evade counts for nothing; run 20 (30 + (0 - 50) / 5) - 20 + 5 + 30 - 5.
        {"our engines dead", fight([=](ShipWorld& w) { var(w, "engines", 0); }),
         {30, 15, 15, 50, 30, true, false, false, true, true, false, false, false}},
        // Aim 0, their evade 20 with engines whole, middling range: 60 - 20 - 10 and 45 - 20 - 10.
        {"our aim 0 at middling range", fight([](ShipWorld& w) {
             // Middling range gives 15 towards running where long range gives 30: 40 - 20 + 5 + 15
             // - 5 = 35.
             w.state.shipBattle->range = 1;
             w.db->config.ship.base.aim = 0;
         }),
         {30, 15, 15, 50, 35, true, true, true, true, true, false, true, false}},
        {"chances never leave 5..95", fight([](ShipWorld& w) {
             // Unclamped, the hull would be 60 + 500 - 20 - 20 = 520 and their shot 10 + 60 - 500
             // - 20 = -450. The limits do not touch the fixed results in the rows above, 0 for
             // silent guns and 100 for a certain escape.
             w.db->config.ship.base.aim = 500;
             w.db->config.ship.base.evade = 500;
             w.db->config.ship.base.flee = -500;
         }),
         {95, 95, 95, 5, 5, true, true, false, true, true, false, true, false}},
        {"nothing is open once it is over", fight([](ShipWorld& w) { w.state.shipBattle->over = ShipFightOutcome::Lost; }),
         {30, 15, 15, 40, 50, false, false, false, false, false, false, false, false}},
        {"orders are player 0's: not while player 0 talks", fight([](ShipWorld& w) { w.state.conversation.emplace(); }),
         {30, 15, 15, 40, 50, false, false, false, false, false, false, false, false}},
    };
    for (const Case& c : cases) {
        ShipWorld w;
        c.setup(w);
        EXPECT_EQ(shipFightOdds(w.state, *w.db), c.odds) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
