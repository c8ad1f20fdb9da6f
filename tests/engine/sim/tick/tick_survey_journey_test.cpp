// The journey across the survey map: its pace, the diagonal step, game time and charting per cell,
// arrival at a location (in the tick the marker gets there) and at a bare cell (one step time
// later), fuel paid and run out, the encounter roll lowered by survival, the encounter picked by
// weight from the draw, and an encounter's map forgotten unless it is kept.
#include "engine/sim/tick/tick_survey_journey.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <set>
#include <string>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "engine/state/npc_storage.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

// The name repeats the id. An empty spawn is allowed and is passed on as it is when the party
// arrives.
SurveyLocation location(std::string id, TilePos pos, std::string map, std::string spawn = {}) {
    SurveyLocation place;
    place.id = std::move(id);
    place.name = place.id;
    place.pos = pos;
    place.map = std::move(map);
    place.spawn = std::move(spawn);
    return place;
}

// The text is built from the id so that a test can work out the expected Encounter event from the
// id alone. All encounters made here lead to "camp" unless a test changes the map.
SurveyEncounter encounter(std::string id, std::int32_t weight, bool keep = true) {
    SurveyEncounter met;
    met.id = id;
    met.text = "Met " + id + ".";
    met.weight = weight;
    met.map = "camp";
    met.keep = keep;
    return met;
}

// The sample game's survey map (40 x 24, one region over all of it with no encounters), one cell
// per tick, sight 1, a day of 2400 ticks. "camp" is a 5 x 5 field with the spawn "player_start" at
// (1, 1), the guard (a warden) at (3, 3) and a loose knife. The party starts on the survey map at
// (4, 5), having left "wells".
class SurveyJourney : public ::testing::Test {
protected:
    SurveyJourney() : db(worldSource()) {
        MapDoc camp = openMap("camp", 5, 5);
        camp.spawns = {SpawnPoint{"player_start", {1, 1}}, SpawnPoint{"east", {4, 2}}};
        NpcPlacement guard;
        guard.id = "guard";
        guard.template_ = "warden";
        guard.pos = {3, 3};
        camp.npcs = {guard};
        ItemPlacement knife;
        knife.id = "knife_1";
        knife.item = "knife";
        knife.pos = {0, 4};
        knife.count = 1;
        camp.items = {knife};
        db.maps["camp"] = camp;

        // Added last on purpose: a later test reaches this variable through variables.back() to
        // change its minimum, so another one pushed after it would break that test.
        WorldVariable fuel;
        fuel.id = "fuel";
        fuel.type = VarType::Int;
        fuel.min = 0;
        fuel.max = 100;
        db.worldState.variables.push_back(fuel);

        // One tick per cell means a call of journeyTick() is a whole step. Zero clock ticks per
        // cell asks for the default, a twenty-fourth of the day: 2400 / 24 = 100.
        db.surveyMap.ticksPerCell = 1;
        db.surveyMap.sightRadius = 1;
        db.surveyMap.clockTicksPerCell = 0;
        db.config.ticksPerDay = 2400;
    }

    // The position is set after enterSurveyMap(), so the start doesn't depend on where that puts
    // the marker. state.map still says "wells" out here, although the events for entering a map
    // from here give an empty name as the map left.
    GameState onTheRoad() const {
        GameState state = wellsGame();
        state.enterSurveyMap(db);
        state.worldPos = {4, 5};
        return state;
    }

    // Each call gets a fresh list, so what it returns belongs to that one tick.
    EventList journeyTick(GameState& state) const {
        EventList events;
        runSurveyJourney(state, db, events);
        return events;
    }

    // The region is handed out by reference so that tests can set its chance and encounters in
    // place. Those changes last for the rest of the test, across all states it makes.
    SurveyRegion& flats() { return db.surveyMap.regions.at(0); }

    ContentDB db;
};

// The first step needs no run-up. With ten ticks per cell the steps fall on ticks 1, 11 and 21;
// the ticks between return no events, which is how the loop tells them apart. The target is 31
// cells away, so 25 ticks can't reach it even at one cell per tick.
TEST_F(SurveyJourney, OneCellEveryTicksPerCellStartingOnTheFirstTick) {
    for (const std::int32_t ticksPerCell : {1, 10}) {
        db.surveyMap.ticksPerCell = ticksPerCell;
        GameState state = onTheRoad();
        state.travelCell = TilePos{35, 5};
        std::vector<std::int32_t> stepTicks;
        for (std::int32_t tick = 1; tick <= 25; ++tick)
            if (!journeyTick(state).empty()) stepTicks.push_back(tick);
        std::vector<std::int32_t> expected;
        for (std::int32_t tick = 1; tick <= 25; tick += ticksPerCell) expected.push_back(tick);
        EXPECT_EQ(stepTicks, expected) << ticksPerCell << " ticks per cell";
    }
}

// From {0, 0} to {3, 1} the marker goes diagonally while both axes differ, to {1, 1}, and then
// straight along the row. That makes three steps for three columns, and the diagonal one costs the
// same game time as the others.
TEST_F(SurveyJourney, StepsDiagonallyPassesTimeChartsAndEndsAtABareCellOneStepLater) {
    GameState state = onTheRoad();
    state.worldPos = {0, 0};
    state.travelCell = TilePos{3, 1};
    const Rng rng = state.rng;
    EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{1, 1}}}));
    EXPECT_EQ(state.clockOffset, 100u) << "a twenty-fourth of the day per cell";
    EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{2, 1}}}));
    EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{3, 1}}}));
    EXPECT_EQ(state.clockOffset, 300u);
    EXPECT_EQ(state.travelCell, (TilePos{3, 1})) << "the bare cell is noticed at the next step time";

    // These cells lie within one cell of {3, 1}, the sight radius. {5, 1} is two columns away and
    // stays unknown.
    for (const TilePos cell : {TilePos{4, 2}, TilePos{2, 0}, TilePos{3, 0}}) EXPECT_TRUE(state.isCharted(db.surveyMap, cell));
    EXPECT_FALSE(state.isCharted(db.surveyMap, {5, 1}));

    // The fourth tick only finds that the marker is already there: it clears the target, moves
    // nothing and adds no game time.
    EXPECT_EQ(journeyTick(state), EventList{});
    EXPECT_EQ(state.travelCell, std::nullopt);
    EXPECT_TRUE(state.onWorldMap) << "a bare cell enters no map";
    EXPECT_EQ(state.clockOffset, 300u);
    EXPECT_EQ(journeyTick(state), EventList{});
    EXPECT_EQ(state.worldPos, (TilePos{3, 1}));
    EXPECT_EQ(state.rng, rng) << "a region without a chance draws nothing";
}

TEST_F(SurveyJourney, GameTimePerCell) {
    struct Case {
        std::int32_t clockTicksPerCell, ticksPerDay;
        std::uint64_t perCell;
    };
    // A set value wins over the share of the day, so 7 stays 7. The share is a whole-number
    // division: 23 / 24 gives 0, and a day of 0 ticks gives 0 as well.
    for (const Case& c : {Case{0, 2400, 100}, Case{7, 2400, 7}, Case{0, 23, 0}, Case{0, 0, 0}}) {
        db.surveyMap.clockTicksPerCell = c.clockTicksPerCell;
        db.config.ticksPerDay = c.ticksPerDay;
        GameState state = onTheRoad();
        // Starting from 5 shows that the time is added to the clock offset and doesn't replace it.
        state.clockOffset = 5;
        state.travelCell = TilePos{9, 9};
        journeyTick(state);
        EXPECT_EQ(state.clockOffset, 5 + c.perCell) << c.clockTicksPerCell << " per cell, a day of " << c.ticksPerDay;
    }

    // A clock at the far end stops there instead of wrapping back to the first day.
    db.surveyMap.clockTicksPerCell = 0;
    db.config.ticksPerDay = 2400;
    GameState state = onTheRoad();
    // Only 10 ticks of room are left and the step costs 100, so the offset must stop at the
    // largest value.
    state.clockOffset = std::numeric_limits<std::uint64_t>::max() - 10;
    state.travelCell = TilePos{9, 9};
    journeyTick(state);
    EXPECT_EQ(state.clockOffset, std::numeric_limits<std::uint64_t>::max());
}

TEST_F(SurveyJourney, ALocationIsEnteredInTheTickTheMarkerReachesIt) {
    // Two cells from the start, so the second step lands on it. Arrival happens inside that same
    // tick, unlike at a bare cell, and the arrival line comes after the map change.
    SurveyLocation camp = location("camp_site", {6, 5}, "camp");
    camp.arrive.log = "Smoke on the wind.";
    db.surveyMap.locations.push_back(camp);
    GameState state = onTheRoad();
    state.travelTarget = "camp_site";
    EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{5, 5}}}));
    // The empty spawn is taken as it stands: the party lands where the map puts an unknown spawn.
    EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{6, 5}}, LocationReached{"camp_site"},
                                             MapChanged{"", "camp", ""}, LogLine{"Smoke on the wind."}}));
    EXPECT_FALSE(state.onWorldMap);
    EXPECT_EQ(state.map, "camp");
    EXPECT_EQ(state.travelTarget, "");
    EXPECT_EQ(state.findEntity(1)->pos, (TilePos{2, 2})) << "the centre of the map";
    EXPECT_EQ(journeyTick(state), EventList{}) << "off the survey map the journey is over";
}

TEST_F(SurveyJourney, ArrivalAtALocationAlreadyUnderfootTakesNoStep) {
    db.surveyMap.locations.push_back(location("here", {4, 5}, "camp", "east"));
    GameState state = onTheRoad();
    state.travelTarget = "here";
    // A journey can start on its own target, and even then a remaining cooldown is counted down
    // before anything else happens. A cooldown of 1 costs one empty tick.
    state.travelCooldown = 1;
    EXPECT_EQ(journeyTick(state), EventList{}) << "the cooldown runs out first";
    EXPECT_EQ(journeyTick(state), (EventList{LocationReached{"here"}, MapChanged{"", "camp", "east"}}));
    EXPECT_EQ(state.findEntity(1)->pos, (TilePos{4, 2}));
    // No cell was crossed, so no game time passed.
    EXPECT_EQ(state.clockOffset, 0u);
}

TEST_F(SurveyJourney, AJourneyToNowhereEndsQuietly) {
    db.surveyMap.locations.push_back(location("dunes", {9, 5}, ""));
    db.surveyMap.locations.push_back(location("mirage", {5, 5}, "no_such_map"));
    struct Case {
        const char* name;
        std::string target;
        std::int32_t cooldown;
        bool stepped;
    };
    // The first two targets are given up before the cooldown is touched, so it stays at 3. The
    // third is a real place one cell away: the marker takes its step, the entry fails, and neither
    // LocationReached nor MapChanged is reported.
    const std::vector<Case> cases = {
        {"an unknown place", "atlantis", 3, false},
        {"a place without a map", "dunes", 3, false},
        // The target is cleared before entering, so a failed entry ends the journey too.
        {"a map that can't be entered", "mirage", 0, true},
    };
    for (const Case& c : cases) {
        GameState state = onTheRoad();
        state.travelTarget = c.target;
        state.travelCooldown = c.cooldown;
        EXPECT_EQ(journeyTick(state), (c.stepped ? EventList{SurveyStep{{5, 5}}} : EventList{})) << c.name;
        EXPECT_EQ(state.travelTarget, "") << c.name;
        EXPECT_EQ(state.travelCooldown, c.cooldown) << c.name;
        EXPECT_TRUE(state.onWorldMap) << c.name;
        EXPECT_EQ(state.map, "wells") << c.name;
    }
}

TEST_F(SurveyJourney, FuelIsPaidPerCellAndRunningOutEndsTheJourney) {
    struct Case {
        const char* name;
        std::string outMap, outSpawn, outLine;
        EventList last;
        bool landed;
    };
    // An empty spawn here means the map's usual one, "player_start", whereas a location's empty
    // spawn is taken literally and lands the party in the centre. The dry line is logged before
    // OutOfFuel even when it is empty, and a map that can't be entered leaves the party on the
    // survey map.
    const std::vector<Case> cases = {
        {"to the out-map's usual spawn", "camp", "", "Tank's dry.",
         {LogLine{"Tank's dry."}, OutOfFuel{}, MapChanged{"", "camp", "player_start"}}, true},
        {"to the out-map's own spawn", "camp", "east", "Dry.", {LogLine{"Dry."}, OutOfFuel{}, MapChanged{"", "camp", "east"}}, true},
        {"nowhere to go", "", "", "", {LogLine{""}, OutOfFuel{}}, false},
        {"an out-map that can't be entered", "no_such_map", "", "Dry.", {LogLine{"Dry."}, OutOfFuel{}}, false},
    };
    for (const Case& c : cases) {
        db.surveyMap.fuel = SurveyFuel{"fuel", 2, c.outMap, c.outSpawn, c.outLine};
        GameState state = onTheRoad();
        // Three units at two per cell pay for one step, 3 to 1. The next cell can't be paid, so
        // the journey ends before the marker moves, and the last unit stays in the tank.
        ASSERT_TRUE(setVar(state, db, "fuel", 3));
        state.travelCell = TilePos{9, 5};
        EXPECT_EQ(journeyTick(state), (EventList{VarChanged{"fuel", 3, 1}, SurveyStep{{5, 5}}})) << c.name;
        EXPECT_EQ(journeyTick(state), c.last) << c.name;
        EXPECT_EQ(state.travelCell, std::nullopt) << c.name;
        EXPECT_EQ(state.worldPos, (TilePos{5, 5})) << c.name;
        EXPECT_EQ(getVar(&state, db, "fuel"), 1) << c.name;
        EXPECT_EQ(state.onWorldMap, !c.landed) << c.name;
        EXPECT_EQ(journeyTick(state), EventList{}) << c.name;
    }
}

TEST_F(SurveyJourney, FuelReportsTheValueWorkedOutEvenWhereTheVariableClampsIt) {
    // Paying takes 3 to 1, but the variable can't go below 2. The event carries the 1 while the
    // stored value becomes 2, so a listener that needs the true amount has to read the variable.
    db.worldState.variables.back().min = 2;
    db.surveyMap.fuel = SurveyFuel{"fuel", 2, "", "", "Dry."};
    GameState state = onTheRoad();
    ASSERT_TRUE(setVar(state, db, "fuel", 3));
    state.travelCell = TilePos{9, 5};
    EXPECT_EQ(journeyTick(state), (EventList{VarChanged{"fuel", 3, 1}, SurveyStep{{5, 5}}}));
    EXPECT_EQ(getVar(&state, db, "fuel"), 2);
    // Free travel: no variable, or nothing per cell.
    for (const SurveyFuel& free : {SurveyFuel{"", 2, "", "", ""}, SurveyFuel{"fuel", 0, "", "", ""}}) {
        db.surveyMap.fuel = free;
        EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{6, 5}}}));
        // The marker is put back so the second kind of free travel takes the same step to {6, 5}.
        state.worldPos = {5, 5};
    }
}

// Weights 0, 3 and 1 count as 1, 3 and 1 out of 5: a draw of 0 meets the first, 1 to 3 the second,
// 4 the third. An encounter whose condition fails weighs nothing and is never met.
TEST_F(SurveyJourney, TheEncounterIsPickedByWeightFromTheDraw) {
    Condition pumpFixed;
    pumpFixed.var = "pump_fixed";
    pumpFixed.eq = 1;
    SurveyEncounter never = encounter("never", 50);
    never.when = pumpFixed;
    flats().chancePercent = 100;
    flats().encounters = {never, encounter("a", 0), encounter("b", 3), encounter("c", 1)};
    std::set<std::uint32_t> drawsSeen;
    // The seeds are tried until all five possible draws have turned up. If 64 seeds weren't
    // enough, the check after the loop would fail, so no branch of the pick can go untested
    // unnoticed.
    for (std::uint64_t seed = 1; seed <= 64 && drawsSeen.size() < 5; ++seed) {
        GameState state = onTheRoad();
        state.rng.seed(seed, 7);
        // The copy makes the draw the journey is about to make, with the same bound of 5, so the
        // test knows which encounter to expect. Comparing both generators afterwards also proves
        // that nothing else was drawn.
        Rng expected = state.rng;
        const std::uint32_t draw = expected.below(5);
        drawsSeen.insert(draw);
        const std::string met = draw == 0 ? "a" : draw <= 3 ? "b" : "c";
        state.travelCell = TilePos{9, 5};
        EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{5, 5}}, Encounter{met, "Met " + met + "."},
                                                 MapChanged{"", "camp", "player_start"}}))
            << "draw " << draw;
        EXPECT_EQ(state.rng, expected) << "a certain chance draws nothing; the pick draws once";
        EXPECT_EQ(state.map, "camp");
        EXPECT_FALSE(state.onWorldMap);
    }
    EXPECT_EQ(drawsSeen, (std::set<std::uint32_t>{0, 1, 2, 3, 4}));
}

TEST_F(SurveyJourney, NoEncounterWhenNoneIsEligibleOrTheChanceIsGone) {
    Condition pumpFixed;
    pumpFixed.var = "pump_fixed";
    pumpFixed.eq = 1;
    SurveyEncounter never = encounter("never", 50);
    never.when = pumpFixed;
    // The chance is certain, but the only encounter fails its condition. With nothing to pick from
    // there is no draw, so the random sequence stays the same for whatever uses it next.
    flats().chancePercent = 100;
    flats().encounters = {never};
    GameState state = onTheRoad();
    state.travelCell = TilePos{9, 5};
    const Rng rng = state.rng;
    EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{5, 5}}}));
    EXPECT_EQ(state.rng, rng);

    // Survival good enough takes the whole chance away: no roll, no encounter.
    flats().encounters = {encounter("a", 1)};
    db.config.skillUses.survival = "blades";
    db.config.skillUses.survivalPivot = 0;
    // Skill 30 over a pivot of 0 at 400 percent gives 30 * 400 / 100 = 120, capped at 100 by
    // survivalMax. That removes the whole chance, and the encounter isn't met although it is
    // eligible.
    db.config.skillUses.survivalPercent = 400;
    db.config.skillUses.survivalMax = 100;
    state.playerCharacter(0)->sheet->skills = {IdValue{"blades", 30}};
    EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{6, 5}}}));
    EXPECT_EQ(state.rng, rng);
    EXPECT_TRUE(state.onWorldMap);
}

TEST_F(SurveyJourney, AnEncounterForgetsItsMapUnlessItIsKept) {
    // Both runs meet the same encounter and report the same events; only what is remembered of
    // "camp" differs.
    for (const bool keep : {false, true}) {
        SurveyEncounter ambush = encounter("ambush", 1, keep);
        ambush.effects.log = "Hands up.";
        flats().chancePercent = 100;
        flats().encounters = {ambush};
        GameState state = onTheRoad();
        // Left as it was on an earlier visit: the guard hurt and moved, a crate opened, a knife
        // dropped, the knife that lay there picked up, a trigger fired, blood on the ground.
        NpcState guard;
        guard.map = "camp";
        guard.instance = "guard";
        guard.pos = {4, 4};
        guard.combat.emplace().hp = 1;
        state.npcStates.insert(state.npcStates.begin(), guard);  // kept sorted: "camp" before "wells"
        ObjectState crate;
        crate.map = "camp";
        crate.instance = "crate";
        crate.open = true;
        state.objects.push_back(crate);
        state.ground.push_back(GroundItem{"dropped_9", "camp", {2, 2}, KitItem{"knife", 1}, std::nullopt, 0});
        // Marks the map as visited. In the kept case this is why the knife the map starts with
        // isn't laid out again; in the other case the mark has to go, or the map would come back
        // without its loose items.
        state.visitedMaps.insert(state.visitedMaps.begin(), "camp");
        state.triggers.push_back(TriggerState{"camp", "alarm", true, false});
        state.decals.push_back(Decal{"camp", {2, 2}, "ui.red", "fx.pool"});
        state.travelCell = TilePos{9, 5};

        // The map change comes before the encounter's own effects, so its log line is the last
        // event.
        EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{5, 5}}, Encounter{"ambush", "Met ambush."},
                                                 MapChanged{"", "camp", "player_start"}, LogLine{"Hands up."}}));
        ASSERT_EQ(state.map, "camp");
        const Entity* guardNow = nullptr;
        for (const Entity& entity : state.entities)
            if (entity.instance == "guard") guardNow = &entity;
        ASSERT_NE(guardNow, nullptr);
        std::vector<std::string> groundIds;
        for (const GroundItem& item : state.ground) groundIds.push_back(item.id);
        if (keep) {
            EXPECT_EQ(guardNow->pos, (TilePos{4, 4}));
            EXPECT_EQ(guardNow->combat->hp, 1);
            EXPECT_EQ(state.objects.size(), 1u);
            EXPECT_EQ(groundIds, std::vector<std::string>{"dropped_9"});
            EXPECT_EQ(state.triggers.size(), 1u);
            EXPECT_EQ(state.decals.size(), 1u);
        } else {
            // With the stored state gone, the guard is made afresh from the map's placement at {3,
            // 3} and no longer has the single hit point left over from the earlier visit.
            EXPECT_EQ(guardNow->pos, (TilePos{3, 3}));
            EXPECT_GT(guardNow->combat->hp, 1);
            EXPECT_TRUE(state.objects.empty());
            EXPECT_EQ(groundIds, std::vector<std::string>{"knife_1"}) << "the map's loose items are laid again";
            EXPECT_TRUE(state.triggers.empty());
            EXPECT_TRUE(state.decals.empty());
        }
        // Entering marks the map again, and it must be listed once either way: not twice when
        // kept, and not missing after being forgotten.
        EXPECT_EQ(std::count(state.visitedMaps.begin(), state.visitedMaps.end(), "camp"), 1);
        // The stored NPCs of the map left behind are another map's, and stay.
        EXPECT_NE(findNpcState(state, "wells", "osk"), nullptr);
    }
}

// Back on the survey map after the encounter, the party stays put until it is sent somewhere.
TEST_F(SurveyJourney, AnEncounterEndsTheJourney) {
    db.surveyMap.locations.push_back(location("far_camp", {30, 5}, "camp"));
    flats().chancePercent = 100;
    flats().encounters = {encounter("ambush", 1)};
    for (const bool toLocation : {false, true}) {
        GameState state = onTheRoad();
        if (toLocation)
            state.travelTarget = "far_camp";
        else
            state.travelCell = TilePos{30, 5};
        EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{5, 5}}, Encounter{"ambush", "Met ambush."},
                                                 MapChanged{"", "camp", "player_start"}}));
        // The encounter clears the destination whether it was a location or a bare cell. If it
        // stayed, the party would set off by itself on its return to the survey map.
        EXPECT_EQ(state.travelTarget, "");
        EXPECT_EQ(state.travelCell, std::nullopt);

        // The content is shared by both passes. The chance is switched off so that an encounter
        // can't blur the check of the return, and set back to 100 below because the second pass
        // needs its ambush.
        flats().chancePercent = 0;
        state.enterSurveyMap(db);
        state.worldPos = {5, 5};
        EXPECT_EQ(journeyTick(state), EventList{}) << (toLocation ? "to a location" : "to a cell");
        EXPECT_EQ(state.worldPos, (TilePos{5, 5}));
        flats().chancePercent = 100;
    }
}

TEST_F(SurveyJourney, AnEncounterWhoseMapCantBeEnteredIsPassedBy) {
    SurveyEncounter lost = encounter("lost", 1, false);
    // The failed entry leaves no trace: no Encounter event, no map change, and the target cell is
    // kept, so the next tick steps on although the chance is still certain.
    lost.map = "no_such_map";
    flats().chancePercent = 100;
    flats().encounters = {lost};
    GameState state = onTheRoad();
    state.travelCell = TilePos{9, 5};
    EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{5, 5}}}));
    EXPECT_TRUE(state.onWorldMap);
    EXPECT_EQ(journeyTick(state), (EventList{SurveyStep{{6, 5}}})) << "the journey goes on";
}

TEST(EncounterChance, SurvivalAboveThePivotLowersTheChanceUpToItsMaximum) {
    auto db = sampleGame();
    struct Case {
        const char* name;
        std::string skill;
        std::int32_t best, pivot, percent, max, chance, expected;
    };
    // The reduction is (skill - pivot) * percent / 100, cut to a whole number and held between 0
    // and the maximum; the chance then keeps the remaining share. For 70 over 40 at 100 percent
    // that is 30, and 50 * 70 / 100 = 35. For 41 over 40 at 150 percent it is 1, and 50 * 99 / 100
    // = 49. The huge skill needs more than 32 bits, since 2000000000 * 400 is far past their
    // range, and still ends at the cap: 50 * 40 / 100 = 20.
    const std::vector<Case> cases = {
        {"no survival skill", "", 90, 0, 400, 100, 50, 50},
        {"d 3000, capped at 30", "blades", 70, 40, 100, 30, 50, 35},
        {"d 150: 1 off", "blades", 41, 40, 150, 60, 50, 49},
        {"just below the pivot", "blades", 39, 40, 99, 60, 50, 50},
        {"far below the pivot", "blades", 0, 100, 400, 60, 50, 50},
        {"everything off", "blades", 100, 0, 400, 100, 80, 0},
        {"a skill nobody has counts its default", "locks", 0, 0, 100, 60, 50, 47},
        {"huge skill, no overflow", "blades", 2000000000, 0, 400, 60, 50, 20},
    };
    for (const Case& c : cases) {
        db->config.skillUses.survival = c.skill;
        db->config.skillUses.survivalPivot = c.pivot;
        db->config.skillUses.survivalPercent = c.percent;
        db->config.skillUses.survivalMax = c.max;
        GameState state = wellsGame();
        // A best of 0 leaves the sheet as wellsGame() made it, which is what lets the "locks" case
        // fall back to the skill's default value.
        if (c.best > 0) state.playerCharacter(0)->sheet->skills = {IdValue{c.skill, c.best}};
        EXPECT_EQ(encounterChance(state, *db, c.chance), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
