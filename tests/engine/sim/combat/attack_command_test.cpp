// The Attack command: its refusals in order, and what it does in and out of a battle: finishing a
// downed target, a faction taking the victim's side, starting the battle and attacking at once.
#include "engine/sim/combat/attack_command.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/sim/dispatch/command_pipeline.hpp"
#include "tests/engine/sim/actors_fixture.hpp"  // readable verdicts
#include "tests/engine/sim/fight_fixture.hpp"

namespace bw::test {
namespace {

// Tests the Attack command at two depths. A table asks validateAttack alone for its verdict, one
// changed condition after another; the later tests send the command through applyCommand and read
// the state and events it leaves. Each case builds a new Fight, adds its bandits, then bends
// content and state before the attack. The order matters: the changes reach for entities by id, so
// those must already stand on the field.
CommandVerdict verdictOf(Fight& fight, const Attack& command, std::uint8_t player = 0) {
    return validateAttack(CommandContext{fight.state, *fight.db, player}, command);
}

// Sends the command through the whole pipeline and fails the test with the refusal's text if it
// was not accepted. It has to be EXPECT: ASSERT leaves by a bare return, which does not compile in
// a function that returns a value.
EventList attack(Fight& fight, const Attack& command) {
    CommandVerdict verdict;
    EventList events = applyCommand(fight.state, *fight.db, Command{command}, 0, &verdict);
    EXPECT_TRUE(verdict.ok) << verdict.reason;
    return events;
}

// The bandit (entity 5) stands at (3,2), two cells east of the player.
TEST(AttackCommand, RefusalsInOrder) {
    struct Case {
        std::string name;
        std::function<void(Fight&)> set;
        Attack command;
        std::string reason;  // empty: accepted
    };
    // The stick costs 2 AP, so in a battle 1 is too few and 2 is just enough, while an aimed
    // attack at 2 + 1 = 3 is refused with 2.
    const std::vector<Case> cases = {
        {"out of a fight, turn and AP are not asked", [](Fight& f) { f.combat(1).ap = 0; }, {5, ""}, ""},
        {"a downed NPC still stands", [](Fight& f) { f.combat(5).downed = 1; }, {5, ""}, ""},
        {"no such player", [](Fight&) {}, {5, ""}, "you can't"},
        {"the player is down", [](Fight& f) { f.combat(1).dead = true; }, {5, ""}, "you can't"},
        {"talking", [](Fight& f) { f.state.conversation = Conversation{}; }, {5, ""}, "busy"},
        {"someone else's trade", [](Fight& f) { f.state.trade = TradeSession{1, 5}; }, {5, ""}, ""},
        {"no target", [](Fight&) {}, {9, ""}, "nothing to attack"},
        {"oneself", [](Fight&) {}, {1, ""}, "nothing to attack"},
        {"the dead", [](Fight& f) { f.combat(5).dead = true; }, {5, ""}, "nothing to attack"},
        {"a companion", [](Fight& f) { f.entity(5).instance.clear(); f.entity(5).companion = true; }, {5, ""}, "on your side"},
        {"no bolts",
         [](Fight& f) {
             // The refusal takes the item's display name and adds an "s". The next row has no such
             // item in the content, and there the bare id "pellet" serves as the name.
             f.db->items["bolt"] = itemDef("bolt");
             f.db->items["bolt"].name = "crossbow bolt";
             f.db->items["stick"].weapon->ammo = "bolt";
         }, {5, ""}, "out of crossbow bolts"},
        {"ammunition the content lacks",
         [](Fight& f) { f.db->items["stick"].weapon->ammo = "pellet"; }, {5, ""}, "out of pellets"},
        {"out of range", [](Fight& f) { f.db->items["stick"].weapon->range = 1; }, {5, ""}, "out of range"},
        {"an unknown zone", [](Fight&) {}, {5, "knee"}, "no such target zone"},
        {"a grenade aimed, before sight is tested",
         [](Fight& f) {
             // The blast radius is what makes the stick a grenade. The wall stands at (2,2),
             // between the player and the bandit, so this row breaks two rules at once and shows
             // which refusal comes first.
             f.db->items["stick"].weapon->blastRadius = 1;
             f.db->maps["field"].layers.walls = {"", "", "..#"};
         }, {5, "torso"}, "you can't aim a grenade at a knee"},
        {"a wall between", [](Fight& f) { f.db->maps["field"].layers.walls = {"", "", "..#"}; }, {5, ""}, "no line of sight"},
        {"another's turn", [](Fight& f) { f.state.battle = Battle{{5, 1}, 0, 1, 0}; }, {5, ""}, "not your turn"},
        {"walking", [](Fight& f) { f.state.battle = Battle{{1, 5}, 0, 1, 0}; f.entity(1).path = {{1, 3}}; }, {5, ""}, "still moving"},
        {"too few AP", [](Fight& f) { f.state.battle = Battle{{1, 5}, 0, 1, 0}; f.combat(1).ap = 1; }, {5, ""}, "not enough AP"},
        {"aimed costs more",
         [](Fight& f) { f.state.battle = Battle{{1, 5}, 0, 1, 0}; f.combat(1).ap = 2; f.db->config.combat.aimedApCost = 1; }, {5, "torso"},
         "not enough AP"},
        {"in turn with AP", [](Fight& f) { f.state.battle = Battle{{1, 5}, 0, 1, 0}; f.combat(1).ap = 2; }, {5, ""}, ""},
    };
    for (const Case& c : cases) {
        Fight fight;
        // Without a body plan that has a torso, the aimed rows would stop at the refusal for an
        // unknown zone and never reach the checks they are for.
        fight.db->config.combat.bodyPlans = {BodyPlan{"human", {BodyZone{"torso", "Torso"}}}};
        fight.addBandit(5, "b1", {3, 2});
        c.set(fight);
        // The row is picked out by its name. If it is renamed in the table alone, it runs as
        // player 0 and no longer tests a missing player.
        const std::uint8_t player = c.name == "no such player" ? 3 : 0;
        const CommandVerdict verdict = verdictOf(fight, c.command, player);
        // Comparing whole verdicts checks the flag and the text together, so a refusal for the
        // wrong reason fails too.
        EXPECT_EQ(verdict, c.reason.empty() ? CommandVerdict::accept() : CommandVerdict::refuse(c.reason)) << c.name;
    }
}

TEST(AttackCommand, OutsideABattleStartsOneAndAttacksAtOnce) {
    Fight fight;
    fight.addBandit(5, "b1", {3, 2});
    // A seated attacker has to leave the seat when the fight starts, so the seat must be empty
    // afterwards.
    fight.entity(1).seat = "bench";
    const EventList events = attack(fight, Attack{5, ""});
    ASSERT_TRUE(fight.state.battle);
    EXPECT_EQ(fight.state.battle->order.front(), 1u) << "the attacker goes first";
    EXPECT_EQ(fight.entity(1).seat, "");
    ASSERT_EQ(Fight::eventsOf<AttackResolved>(events).size(), 1u);
    EXPECT_EQ(fight.combat(5).hp, 15);
    EXPECT_TRUE(fight.combat(5).hostile);
    EXPECT_EQ(Fight::eventsOf<BattleStarted>(events).size(), 1u);
}

// The attack costs 10 AP, but apMin and apMax both at 3 hold a turn to 3. Outside a battle AP are
// not asked, so the command is accepted and the battle begins, yet no blow falls and the bandit
// keeps its 20 HP.
TEST(AttackCommand, ATurnsAPShortOfTheAttackEndsWithoutIt) {
    Fight fight;
    fight.addBandit(5, "b1", {3, 2});
    fight.db->items["stick"].weapon->apCost = 10;
    fight.db->config.combat.apMax = 3;
    fight.db->config.combat.apMin = 3;
    const EventList events = attack(fight, Attack{5, ""});
    ASSERT_TRUE(fight.state.battle);
    EXPECT_EQ(Fight::eventsOf<AttackResolved>(events).size(), 0u);
    // Paying the cost regardless would leave 3 - 10 = -7.
    EXPECT_GE(fight.combat(1).ap, 0);
    EXPECT_EQ(fight.combat(5).hp, 20);
}

TEST(AttackCommand, ADownedTargetIsFinishedWithoutADraw) {
    Fight fight;
    fight.addBandit(5, "b1", {3, 2});
    fight.combat(5).downed = 2;
    // A copy of the generator taken beforehand; if it is still equal afterwards, the finishing
    // blow used no random number.
    const Rng before = fight.state.rng;
    const EventList events = attack(fight, Attack{5, ""});
    EXPECT_TRUE(fight.combat(5).dead);
    EXPECT_EQ(fight.combat(1).ap, 10);
    EXPECT_EQ(Fight::eventsOf<AttackResolved>(events).size(), 0u);
    EXPECT_EQ(fight.state.rng, before);
    EXPECT_FALSE(fight.state.battle);
}

// A neutral guard at (3,2), the player at (1,2); a member of its faction walled in on every side
// sees neither of them. In sight, 12 cells is near enough; out of it, 4 is and 5 is not.
TEST(AttackCommand, ArmedMembersOfTheFactionTakeTheVictimsSide) {
    struct Case {
        std::string name;
        std::vector<std::string> walls;
        TilePos hidden;
        bool hiddenJoins;
    };
    // Walls on both sides and below, with the map's edge above, close the hidden cell. The
    // distance is the larger axis difference from the victim at (3,2): for (9,0) that is 6 across
    // against 2 down, so 6.
    const std::vector<Case> cases = {
        {"hidden 6 cells off", {"........#.#.....", "........###....."}, {9, 0}, false},
        {"hidden 5 cells off", {".......#.#......", ".......###......"}, {8, 0}, false},
        {"hidden 4 cells off", {"......#.#.......", "......###......."}, {7, 0}, true},
    };
    for (const Case& c : cases) {
        Fight fight;
        fight.db->maps["field"] = openMap("field", 16, 6);
        fight.db->maps["field"].layers.walls = c.walls;
        fight.addBandit(5, "g1", {3, 2});
        fight.addBandit(6, "g2", {15, 2});  // in sight, 12 cells
        fight.addBandit(7, "g3", c.hidden);
        fight.addBandit(8, "g4", {4, 3});  // unarmed
        fight.addBandit(9, "g5", {3, 5});  // armed but hostile already
        for (std::uint32_t id : {6u, 7u, 9u}) fight.entity(id).inventory->weapon = "knife";
        fight.combat(9).hostile = true;

        const EventList events = attack(fight, Attack{5, ""});
        EXPECT_TRUE(fight.combat(6).hostile) << c.name;
        EXPECT_EQ(fight.combat(7).hostile, c.hiddenJoins) << c.name;
        EXPECT_FALSE(fight.combat(8).hostile) << c.name;
        // Only those who newly turn are counted: g2 and, when near enough, g3. The unarmed g4
        // stays out, and g5 was hostile before, so the count is 1 or 2 and the wording follows it.
        const std::string line = c.hiddenJoins ? "2 of the Raiders take Bandit's side." : "One of the Raiders takes Bandit's side.";
        EXPECT_EQ(Fight::logLines(events).at(0), line) << c.name;
        ASSERT_TRUE(fight.state.battle) << c.name;
        const std::vector<std::uint32_t>& order = fight.state.battle->order;
        // Joining the victim's side must enter a member in the order exactly once, not again when
        // the battle gathers its fighters.
        EXPECT_EQ(std::count(order.begin(), order.end(), 6u), 1) << c.name;
    }

    // With the faction gone from the content there is no name to print, so the line falls back on
    // the victim's own name.
    Fight nameless;
    nameless.db->factions.erase("raiders");
    nameless.addBandit(5, "g1", {3, 2});
    nameless.addBandit(6, "g2", {4, 2});
    nameless.entity(6).inventory->weapon = "knife";
    EXPECT_EQ(Fight::logLines(attack(nameless, Attack{5, ""})).at(0), "One of Bandit's people takes Bandit's side.");
}

// In a battle, an attacked bystander joins the order at its end, and so acts last in each round.
TEST(AttackCommand, LatecomersJoinTheOrderAtItsEnd) {
    Fight fight;
    fight.addBandit(5, "b1", {3, 2});
    fight.addBandit(6, "b2", {4, 2});
    fight.combat(5).hostile = true;
    fight.state.battle = Battle{{1, 5}, 0, 1, 0};
    attack(fight, Attack{6, ""});
    // Comparing the whole order shows that the running battle keeps the places of 1 and 5 and does
    // not sort the fighters anew.
    EXPECT_EQ(fight.state.battle->order, (std::vector<std::uint32_t>{1, 5, 6}));
    EXPECT_TRUE(fight.combat(6).hostile);
}

}  // namespace
}  // namespace bw::test
