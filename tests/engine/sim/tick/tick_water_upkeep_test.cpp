// Each day's water: who drinks and who pays, road days and the road skill, going parched, several
// days in one tick, the first day, upkeep switched off, and a parched character drinking on the
// 30-tick beat once water is at hand.
#include "engine/sim/tick/tick_water_upkeep.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/engine/rules/rules_fixture.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// Player 0 (entity 1) carries the water; Vell (entity 3) is its companion. Two litres a day.
struct Camp {
    std::unique_ptr<ContentDB> db = sampleGame();
    GameState state = wellsGame();

    explicit Camp(std::int32_t water) {
        db->config.upkeep.litres = 2;
        kit(1).water = water;
        Entity vell = standingCharacter(3, {2, 2});
        // Left out of the upkeep unless config.upkeep.companions is on, so most cases with this
        // flag alone see one drinker.
        vell.companion = true;
        vell.instance.clear();
        addEntity(state, vell);
        state.party.emplace_back().entity = 3;  // led by player 0
    }

    // Dereferences both the entity and its inventory, so a case that resets the inventory must not
    // call this afterwards.
    Kit& kit(std::uint32_t entity) { return *state.findEntity(entity)->inventory; }
    std::int32_t& parched(std::uint32_t entity) { return state.findEntity(entity)->sheet->parched; }

    // A tick on day `today`, the water taken up to `upkeepDay`.
    EventList tickOn(std::int32_t today, std::uint64_t tick = 31) {
        // Day 1 has offset 0, so day 4 needs offset 3; the day is moved through the offset while
        // the tick stays small and free to choose.
        state.dayOffset = today - 1;
        state.tick = tick;
        EventList events;
        tickWaterUpkeep(state, *db, events);
        return events;
    }
};

TEST(WaterUpkeep, TheFirstDayAndAClockThatWentBackOnlyMarkToday) {
    struct Case {
        const char* name;
        std::int32_t upkeepDay;
        std::int32_t today;
        std::int32_t after;
    };
    // An upkeepDay of 0 stands for a game whose upkeep has not run yet: today is marked and no
    // water is taken for the days before it.
    const std::vector<Case> cases = {{"a new game", 0, 1, 1}, {"a clock that went back", 9, 4, 4}, {"today", 4, 4, 4}};
    for (const Case& c : cases) {
        Camp camp(5);
        camp.state.upkeepDay = c.upkeepDay;
        EXPECT_EQ(camp.tickOn(c.today, 30), EventList{}) << c.name;
        EXPECT_EQ(camp.state.upkeepDay, c.after) << c.name;
        EXPECT_EQ(camp.kit(1).water, 5) << c.name;
    }

    // The first water is taken when day 2 begins, on any tick.
    Camp camp(5);
    EXPECT_EQ(camp.tickOn(1), EventList{});
    // The fields of WaterPaid in order: paying entity, litres, drinkers, whether road litres were
    // taken, the day, and the water left. Here 5 - 2 leaves 3 on day 2.
    EXPECT_EQ(camp.tickOn(2, 47), EventList{(WaterPaid{1, 2, 1, false, 2, 3})});
    EXPECT_EQ(camp.state.upkeepDay, 2);

    // With no litres a day there is no upkeep at all.
    Camp dry(5);
    dry.db->config.upkeep.litres = 0;
    dry.parched(1) = 2;
    // Tick 30 is on the beat and there are 5 litres at hand, yet with upkeep off the parched count
    // stays at 2 and even the day is not marked.
    EXPECT_EQ(dry.tickOn(5, 30), EventList{});
    EXPECT_EQ(dry.state.upkeepDay, 0);
    EXPECT_EQ(dry.parched(1), 2);
}

TEST(WaterUpkeep, WhoDrinksWhoPaysAndWhoGoesParched) {
    struct Case {
        const char* name;
        std::int32_t water;  // player 0's
        std::function<void(Camp&)> setup;
        EventList events;
        // A value of -1 skips the check, for the case that leaves no inventory to read.
        std::int32_t waterAfter;
    };
    const auto companions = [](Camp& c) { c.db->config.upkeep.companions = true; };
    // On the survey map, where the group's best at locks must reach 40; Vell, who doesn't drink
    // here, picks locks at `vellLocks`.
    const auto roadSkill = [](std::int32_t vellLocks) {
        // The level is captured by value because the returned function runs long after roadSkill's
        // parameter is gone.
        return [vellLocks](Camp& c) {
            c.state.onWorldMap = true;
            c.db->config.upkeep.roadLitres = 3;
            c.db->config.upkeep.roadSkill = "locks";
            c.db->config.upkeep.roadSkillAt = 40;
            c.state.findEntity(3)->sheet->skills = {{"locks", vellLocks}};
        };
    };
    const std::vector<Case> cases = {
        {"a companion drinks only when the game says so", 6, [](Camp&) {}, {WaterPaid{1, 2, 1, false, 2, 4}}, 4},
        {"the leader pays for both", 6, companions, {WaterPaid{1, 4, 2, false, 2, 2}}, 2},
        {"one litre for two: the second goes parched", 1,
         [&](Camp& c) {
             companions(c);
             // Player 0 is served first and takes the litre, so Vell goes parched. The parched
             // events of a day come before its payment.
             c.db->config.upkeep.litres = 1;
         },
         {ParchedChanged{3, 1}, WaterPaid{1, 1, 1, false, 2, 0}}, 0},
        {"too little for anyone", 1, companions, {ParchedChanged{1, 1}, ParchedChanged{3, 1}}, 1},
        {"a parched character drinks again", 5, [](Camp& c) { c.parched(1) = 2; },
         {ParchedChanged{1, 0}, WaterPaid{1, 2, 1, false, 2, 3}}, 3},
        {"parched a day more", 0, [](Camp& c) { c.parched(1) = 2; }, {ParchedChanged{1, 3}}, 0},
        {"the dead neither drink nor thirst", 6,
         [&](Camp& c) {
             companions(c);
             c.state.findEntity(3)->combat->dead = true;
         },
         {WaterPaid{1, 2, 1, false, 2, 4}}, 4},
        {"without a combat record nobody stands to drink", 0,
         [&](Camp& c) {
             companions(c);
             // The water is 0 on purpose: a character still counted as a drinker would go parched
             // and show up as an event. Vell, whose leader is out, is passed over too.
             c.state.findEntity(1)->combat.reset();
         },
         {}, 0},
        {"a fallen leader pays for nobody", 6,
         [&](Camp& c) {
             companions(c);
             // Vell is alive here but neither drinks from the fallen leader's 6 litres nor goes
             // parched.
             c.state.findEntity(1)->combat->dead = true;
         },
         {}, 6},
        {"a member who left drinks nothing", 6,
         [&](Camp& c) {
             companions(c);
             c.state.party[0].status = PartyStatus::Left;
         },
         {WaterPaid{1, 2, 1, false, 2, 4}}, 4},
        {"each co-op player pays for its own", 6,
         [&](Camp& c) {
             companions(c);
             addPlayer(c.state, 1, standingCharacter(4, {3, 1}));
             c.kit(4).water = 9;
             // The leader is a player number, not an entity id: Vell now drinks from player 1's
             // character, entity 4, so 9 - 2 * 2 leaves 5 there and 6 - 2 leaves 4 with player 0.
             c.state.party[0].leader = 1;
         },
         {WaterPaid{1, 2, 1, false, 2, 4}, WaterPaid{4, 4, 2, false, 2, 5}}, 4},
        {"a player without an inventory neither drinks nor pays", 6,
         [&](Camp& c) {
             companions(c);
             c.state.findEntity(1)->inventory.reset();
         },
         {}, -1},
        {"on the road, the extra comes out of what is left", 4,
         [](Camp& c) {
             // Two of the 4 litres are drunk, and the road takes the remaining 2 of its 3. Falling
             // short on the extra makes nobody parched.
             c.state.onWorldMap = true;
             c.db->config.upkeep.roadLitres = 3;
         },
         {WaterPaid{1, 4, 1, true, 2, 0}}, 0},
        {"the road's extra whole when there is enough", 9,
         [](Camp& c) {
             c.state.onWorldMap = true;
             c.db->config.upkeep.roadLitres = 3;
         },
         {WaterPaid{1, 5, 1, true, 2, 4}}, 4},
        {"a road skill short of the mark pays the extra", 9, roadSkill(39), {WaterPaid{1, 5, 1, true, 2, 4}}, 4},
        {"a companion at the mark spares the group", 9, roadSkill(40), {WaterPaid{1, 2, 1, false, 2, 7}}, 7},
        {"off the survey map no day is a road day", 9, [](Camp& c) { c.db->config.upkeep.roadLitres = 3; },
         {WaterPaid{1, 2, 1, false, 2, 7}}, 7},
    };
    for (const Case& c : cases) {
        Camp camp(c.water);
        c.setup(camp);
        // Exactly one day is owed on day 2. Left at 0, the tick would just mark the day and take
        // nothing.
        camp.state.upkeepDay = 1;
        EXPECT_EQ(camp.tickOn(2), c.events) << c.name;
        if (c.waterAfter >= 0) {
            EXPECT_EQ(camp.kit(1).water, c.waterAfter) << c.name;
        }
        EXPECT_EQ(camp.state.upkeepDay, 2) << c.name;
    }
}

TEST(WaterUpkeep, SeveralDaysInOneTickEachReportTheirOwn) {
    Camp camp(5);
    camp.state.upkeepDay = 1;
    // Days 2, 3 and 4 are settled in order: 5 to 3, 3 to 1, then the single litre is less than a
    // full share, so it stays in the kit and the character goes parched.
    EXPECT_EQ(camp.tickOn(4), (EventList{WaterPaid{1, 2, 1, false, 2, 3}, WaterPaid{1, 2, 1, false, 3, 1},
                                         ParchedChanged{1, 1}}));
    EXPECT_EQ(camp.parched(1), 1);
    EXPECT_EQ(camp.kit(1).water, 1);
}

TEST(WaterUpkeep, AParchedCharacterDrinksOnTheBeatOnceThereIsWater) {
    Camp camp(0);
    camp.db->config.upkeep.companions = true;
    camp.db->config.upkeep.roadLitres = 3;
    camp.state.onWorldMap = true;
    // Today is already settled, so whatever is drunk below comes from the beat alone.
    camp.state.upkeepDay = 3;
    camp.parched(1) = 1;
    camp.parched(3) = 2;
    EXPECT_EQ(camp.tickOn(3, 60), EventList{}) << "no water, no drink";
    camp.kit(1).water = 3;
    EXPECT_EQ(camp.tickOn(3, 61), EventList{}) << "off the beat";
    // The drink costs 2 of the 3 litres and clears the count, but reports no WaterPaid, unlike the
    // daily upkeep.
    EXPECT_EQ(camp.tickOn(3, 90), (EventList{ParchedChanged{1, 0}})) << "the day's litres, no road extra";
    EXPECT_EQ(camp.kit(1).water, 1);
    EXPECT_EQ(camp.parched(3), 2) << "one litre left is not enough for Vell";
    camp.kit(1).water = 2;
    // One drink takes Vell from 2 straight to 0, not down by one.
    EXPECT_EQ(camp.tickOn(3, 120), (EventList{ParchedChanged{3, 0}}));
    EXPECT_EQ(camp.kit(1).water, 0);

    // The first run of a game drinks on the beat too.
    Camp fresh(4);
    fresh.parched(1) = 1;
    // With upkeepDay still 0 the tick marks day 1 without a daily charge, and the beat then takes
    // 2 of the 4 litres.
    EXPECT_EQ(fresh.tickOn(1, 30), (EventList{ParchedChanged{1, 0}}));
    EXPECT_EQ(fresh.state.upkeepDay, 1);
    EXPECT_EQ(fresh.kit(1).water, 2);
}

}  // namespace
}  // namespace bw::test
