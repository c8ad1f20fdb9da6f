// Map triggers: an enter-zone trigger fires when a player steps in (once, or every time), event
// triggers match the events already in the list with an actor, conditions hold a trigger back
// without spending it, and an empty target never matches a player.
#include "engine/sim/effects/map_triggers.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// "yard": 6 x 4 of sand with the zone "gate" (0,0)-(1,1); the sample game's Osk stands in it
// as entity 2. A trigger's effects add a litre of water to whoever acts, so the events show who.
class Triggers : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so zone occupancy and spent triggers never
    // carry over from one test to the next.
    void SetUp() override {
        db = sampleGame();
        yard = MapDoc("yard", "Yard", 6, 4, "land");
        yard.tileKeys = {{"s", "sand"}};
        yard.layers.ground = {"ssssss", "ssssss", "ssssss", "ssssss"};
        MapZone gate;
        gate.id = "gate";
        // The corners are given in reverse, so the zone has to cover (0,0) to (1,1) whichever
        // corner comes first.
        gate.from = {1, 1};
        gate.to = {0, 0};
        yard.zones = {gate};
        state = wellsGame();
        state.map = "yard";
        // Player 0 starts outside the gate, so a test has to move the character in before an
        // enter-zone trigger can fire.
        state.findEntity(1)->pos = {5, 3};
    }

    static MapTrigger trigger(std::string id, TriggerEvent on, std::string target,
                              TriggerRepeat repeat = TriggerRepeat::Once) {
        MapTrigger made;
        made.id = std::move(id);
        made.on = on;
        made.target = std::move(target);
        made.repeat = repeat;
        made.effects.water = 1;
        return made;
    }

    // Puts the map with its triggers into the content; done once per test, before the first run.
    void install(std::vector<MapTrigger> triggers) {
        yard.triggers = std::move(triggers);
        // The content gets a copy of the map, so a later edit to the yard member would not reach
        // the triggers being run.
        db->maps["yard"] = yard;
    }

    // The list is taken by value and handed back with whatever the triggers appended, so the
    // caller's own events stay as they were. The state is kept between calls, which lets a test
    // check what a second run does.
    EventList run(EventList events = {}) {
        runMapTriggers(state, *db, events);
        return events;
    }

    std::unique_ptr<ContentDB> db;
    MapDoc yard;
    GameState state;
};

// The zone counts as entered when it goes from empty to occupied by any player, not once per
// player. It has to be empty of both before it can be entered again.
TEST_F(Triggers, StandingInAZoneFiresOnceAndSteppingInAgainFiresOnlyAnEveryTimeTrigger) {
    install({trigger("first", TriggerEvent::EnterZone, "gate"),
             trigger("each", TriggerEvent::EnterZone, "gate", TriggerRepeat::EveryTime)});
    addPlayer(state, 1, standingCharacter(3, {5, 3}));
    // Both triggers fire in one run, in the order they were installed, each followed by its own
    // effects. The water goes to entity 1, the one who stepped in.
    const EventList both = {TriggerFired{"yard", "first"}, WaterChanged{1, 1}, TriggerFired{"yard", "each"},
                            WaterChanged{1, 1}};
    const EventList each = {TriggerFired{"yard", "each"}, WaterChanged{1, 1}};
    struct Step {
        const char* name;
        TilePos player0, player1;
        EventList expected;
    };
    const std::vector<Step> steps = {
        {"both outside", {5, 3}, {5, 3}, {}},
        {"player 0 steps in", {1, 1}, {5, 3}, both},
        {"stays in", {1, 1}, {5, 3}, {}},
        {"walks inside the zone", {0, 0}, {5, 3}, {}},
        {"the other steps in too", {0, 0}, {0, 1}, {}},
        {"player 0 leaves, the other stays", {5, 3}, {0, 1}, {}},
        {"both out", {5, 3}, {5, 3}, {}},
        {"back in", {1, 0}, {5, 3}, each},
    };
    // Positions are written straight into the state and the run gets no events, so entering is
    // found by comparing where the players stand with what the previous run recorded.
    for (const Step& step : steps) {
        state.findEntity(1)->pos = step.player0;
        state.findEntity(3)->pos = step.player1;
        EXPECT_EQ(run(), step.expected) << step.name;
    }
    // The run ends with player 0 inside and each trigger fired at least once, and both flags are
    // true in both records. The spent trigger keeps its record.
    EXPECT_EQ(state.triggers, (std::vector<TriggerState>{{"yard", "first", true, true}, {"yard", "each", true, true}}));
}

TEST_F(Triggers, OnlyAStandingPlayerCharacterOccupiesAZone) {
    install({trigger("each", TriggerEvent::EnterZone, "gate", TriggerRepeat::EveryTime),
             trigger("nowhere", TriggerEvent::EnterZone, "no_such_zone", TriggerRepeat::EveryTime)});
    state.findEntity(2)->pos = {0, 0};  // an NPC in the zone counts for nothing
    state.findEntity(1)->pos = {1, 1};
    // The dead character already stands in the zone. This run must not record the zone as
    // occupied, or the last run below would see nobody entering.
    state.findEntity(1)->combat->dead = true;
    EXPECT_EQ(run(), EventList{});
    // A character without combat data does not count as standing either.
    state.findEntity(1)->combat.reset();
    EXPECT_EQ(run(), EventList{});
    // Fresh combat data makes the character count again. The tile has not changed, so getting back
    // on one's feet inside a zone is the same as stepping in.
    state.findEntity(1)->combat.emplace();
    EXPECT_EQ(run(), (EventList{TriggerFired{"yard", "each"}, WaterChanged{1, 1}}));
    EXPECT_EQ(state.triggers.size(), 1u) << "a trigger whose zone is missing is passed over, never recorded";
}

TEST_F(Triggers, EventTriggersMatchTheFirstEventWithAnActor) {
    // Each trigger repeats, because all the cases below share one state and a once-only trigger
    // would be spent by the first case that matched it. The last trigger has an empty target,
    // which must not match the death of a player.
    install({trigger("talk", TriggerEvent::Talk, "osk", TriggerRepeat::EveryTime),
             trigger("kill", TriggerEvent::Kill, "osk", TriggerRepeat::EveryTime),
             trigger("collect", TriggerEvent::Collect, "canteen", TriggerRepeat::EveryTime),
             trigger("use", TriggerEvent::Interact, "pump", TriggerRepeat::EveryTime),
             trigger("nobody", TriggerEvent::Kill, "", TriggerRepeat::EveryTime)});
    addPlayer(state, 1, standingCharacter(3, {5, 3}));
    // The water goes to whoever the trigger acts for, so the second event is what proves the
    // actor.
    const auto fired = [](const char* id, std::uint32_t actor) {
        return EventList{TriggerFired{"yard", id}, WaterChanged{actor, 1}};
    };
    struct Case {
        const char* name;
        EventList events;
        EventList fired;  // what follows the events
    };
    // In a death the victim comes first and the killer second, with 0 for no killer. An NPC killer
    // cannot act, so Osk's own kill falls to entity 1, as do door, container and sign events,
    // which name no actor. The deaths are only events: Osk stays in the state, so later cases
    // still find him, while victim 99 cannot be matched to a target.
    const std::vector<Case> cases = {
        {"player 1 reaches Osk", {NpcReached{3, 2, "osk"}}, fired("talk", 3)},
        {"someone else reached", {NpcReached{3, 9, "bo"}}, {}},
        {"player 1 kills Osk", {Died{2, 3}}, fired("kill", 3)},
        {"Osk kills Osk: acts for player 0", {Died{2, 2}}, fired("kill", 1)},
        {"a death without a killer", {Died{2, 0}}, {}},
        {"the first event with a killer counts", {Died{2, 0}, Died{2, 3}}, fired("kill", 3)},
        {"a victim no longer there", {Died{99, 3}}, {}},
        {"a player dies: an empty target is nobody's", {Died{1, 2}}, {}},
        {"picked up", {ItemsMoved{3, "canteen", 1, ItemsMovedReason::PickedUp}}, fired("collect", 3)},
        {"taken from a container", {ItemsMoved{1, "canteen", 2, ItemsMovedReason::TakenFromContainer}},
         fired("collect", 1)},
        {"bought", {ItemsMoved{3, "canteen", 1, ItemsMovedReason::Bought}}, fired("collect", 3)},
        {"given by effects, dropped, sold: not collected",
         {ItemsMoved{3, "canteen", 1, ItemsMovedReason::GivenByEffects},
          ItemsMoved{3, "canteen", 1, ItemsMovedReason::Dropped}, ItemsMoved{3, "canteen", 1, ItemsMovedReason::Sold}},
         {}},
        {"a door", {DoorToggled{"pump", true}}, fired("use", 1)},
        {"a container", {ContainerToggled{"pump", false}}, fired("use", 1)},
        {"a sign", {SignRead{"pump", "Dry."}}, fired("use", 1)},
        {"another object", {DoorToggled{"gate", true}}, {}},
    };
    for (const Case& c : cases) {
        // The incoming events must come back unchanged and in front, with the trigger's events
        // after them.
        EventList expected = c.events;
        expected.insert(expected.end(), c.fired.begin(), c.fired.end());
        EXPECT_EQ(run(c.events), expected) << c.name;
    }
}

TEST_F(Triggers, TwoTriggersOnOneEventFireInDocumentOrderAndOnceTriggersStaySpent) {
    MapTrigger log = trigger("log", TriggerEvent::Talk, "osk");
    // Clearing the effects drops the helper's litre of water, so this trigger gives a log line and
    // nothing else.
    log.effects = {};
    log.effects.log = "Osk nods.";
    install({trigger("water", TriggerEvent::Talk, "osk"), log});
    const EventList talk = {NpcReached{1, 2, "osk"}};
    EXPECT_EQ(run(talk), (EventList{NpcReached{1, 2, "osk"}, TriggerFired{"yard", "water"}, WaterChanged{1, 1},
                                    TriggerFired{"yard", "log"}, LogLine{"Osk nods."}}));
    // The same event a second time returns just itself, since both triggers are spent.
    EXPECT_EQ(run(talk), talk);
}

TEST_F(Triggers, AConditionThatFailsHoldsTheTriggerBackWithoutSpendingIt) {
    MapTrigger fixed = trigger("fixed", TriggerEvent::Interact, "pump");
    // The condition is optional and the helper leaves it unset, so it has to be created before its
    // fields are filled in.
    fixed.when.emplace();
    fixed.when->var = "pump_fixed";
    fixed.when->eq = 1;
    install({fixed});
    const EventList used = {DoorToggled{"pump", true}};
    EXPECT_EQ(run(used), used);
    // The held trigger does get a record, but with both flags false, which leaves it free to fire
    // once the variable is 1.
    EXPECT_EQ(state.triggers, (std::vector<TriggerState>{{"yard", "fixed", false, false}}));
    state.vars.push_back(VarValue{"pump_fixed", 1});
    EXPECT_EQ(run(used), (EventList{DoorToggled{"pump", true}, TriggerFired{"yard", "fixed"}, WaterChanged{1, 1}}));
}

TEST_F(Triggers, NothingWithoutAMapOrOnAnotherMap) {
    install({trigger("use", TriggerEvent::Interact, "pump", TriggerRepeat::EveryTime)});
    const EventList used = {DoorToggled{"pump", true}};
    state.map = "nowhere";
    EXPECT_EQ(run(used), used);
    state.map = "wells";  // the sample map has triggers, but none for this
    EXPECT_EQ(run(used), used);
    // The sample map's own triggers may leave records, so the list need not be empty. What must
    // not come first is a record for the yard.
    EXPECT_TRUE(state.triggers.empty() || state.triggers.front().map == "wells");
}

}  // namespace
}  // namespace bw::test
