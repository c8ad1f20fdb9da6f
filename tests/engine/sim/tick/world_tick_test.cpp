// The world tick as a whole: the clock standing at the hold hour, healing out of a battle, the
// order of the stages on a map and on the survey map, leaving a map alone or as a co-op party,
// and a current map the content lacks.
#include "engine/sim/tick/world_tick.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

class WorldTick : public ::testing::Test {
protected:
    void SetUp() override {
        db = sampleGame();
        state = wellsGame();  // player 0's character at (0,1), the warden Osk at (4,2)
    }

    // A companion of player 0 in the party, so that the map keeps it.
    Entity& companion(std::uint32_t id, TilePos pos) {
        Entity entity = standingCharacter(id, pos);
        entity.companion = true;
        entity.template_ = "hound";
        addEntity(state, entity);
        state.party.push_back(PartyMember{"hound", "", "", id, 0, 0, PartyStatus::Active, false});
        return *state.findEntity(id);
    }

    EventList runTicks(int count) {
        EventList events;
        for (int i = 0; i < count; ++i) {
            EventList more = tick(state, *db);
            events.insert(events.end(), more.begin(), more.end());
        }
        return events;
    }

    std::unique_ptr<ContentDB> db;
    GameState state;
};

TEST_F(WorldTick, TheClockStandsAtTheHoldHourUntilTheDayIsEnded) {
    struct Case {
        const char* name;
        std::int32_t holdHour;
        std::int32_t ticksPerDay;
        std::int32_t dayStartHour;
        std::uint64_t clockBefore;  // the clock tick before the first of the ticks run
        int ticks;
        std::uint64_t held;
        std::uint64_t clockAfter;
    };
    const Case cases[] = {
        {"no hold hour", -1, 2400, 6, 1198, 5, 0, 1203},
        {"no day clock", 18, 0, 6, 1198, 5, 0, 1203},
        {"the hold hour is the day's start", 6, 2400, 6, 1198, 5, 0, 1203},
        {"two hours of a ten-tick day are under one tick", 8, 10, 6, 0, 30, 0, 30},
        {"runs to the hold point, goes one past and is put back", 18, 2400, 6, 1198, 5, 3, 1200},
        {"past the hold point when loaded: stands at once", 18, 2400, 6, 2000, 4, 4, 2000},
        {"the hold hour after midnight", 2, 2400, 20, 598, 4, 2, 600},
        {"each day after an ended day stops again", 18, 2400, 6, 2400 + 1198, 5, 3, 2400 + 1200},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        db->config.court.clockHoldHour = c.holdHour;
        db->config.ticksPerDay = c.ticksPerDay;
        db->config.dayStartHour = c.dayStartHour;
        state.clockOffset = c.clockBefore;
        runTicks(c.ticks);
        EXPECT_EQ(state.tick, static_cast<std::uint64_t>(c.ticks));
        EXPECT_EQ(state.clockHeld, c.held);
        EXPECT_EQ(state.clockTick(), c.clockAfter);
    }
}

TEST_F(WorldTick, PlayersAndCompanionsHealEveryRegenTicksUpToTheirMaximum) {
    CombatRules& combat = db->config.combat;
    combat.regenTicks = 30;
    combat.hpBase = 9;
    combat.hpPerConstitution = 0;
    combat.hpPerLevel = 0;
    PerkDef mender;
    mender.id = "mender";
    mender.ranks.resize(1);
    mender.ranks[0].effects.regen = 2;
    db->perks["mender"] = mender;

    struct Case {
        const char* name;
        std::uint32_t id;
        std::int32_t hpAfter;
    };
    state.entities[0].combat->hp = 5;  // player 0's character
    state.findEntity(2)->combat->hp = 5;  // Osk, an NPC: never healed here
    companion(3, {1, 2}).combat->hp = 5;
    companion(4, {2, 2}).sheet->parched = 1;
    state.findEntity(4)->combat->hp = 5;
    companion(5, {3, 2}).combat->hp = 9;
    companion(6, {1, 3}).combat->hp = 12;
    companion(7, {2, 3}).combat->hp = 5;
    state.findEntity(7)->combat->dead = true;
    companion(8, {3, 3}).combat->hp = 5;
    state.findEntity(8)->sheet->perks = {{"mender", 1}};
    companion(9, {4, 3}).combat->hp = 5;
    state.findEntity(9)->combat->downed = 2;
    const Case cases[] = {
        {"player's character", 1, 6},   {"NPC", 2, 5},
        {"companion", 3, 6},            {"parched companion", 4, 5},
        {"at its maximum", 5, 9},       {"above its maximum is brought down", 6, 9},
        {"dead", 7, 5},                 {"with a regen perk: 1 + 2", 8, 8},
        {"downed heals like the others", 9, 6},
    };

    state.tick = 28;
    runTicks(1);  // tick 29
    EXPECT_EQ(state.findEntity(1)->combat->hp, 5) << "only on multiples of regenTicks";
    runTicks(1);  // tick 30
    for (const Case& c : cases) EXPECT_EQ(state.findEntity(c.id)->combat->hp, c.hpAfter) << c.name;

    // During a battle nobody heals, and companions far from their leader stay where they are.
    state.tick = 59;
    state.battle = Battle{{1}, 0, 1, 0};
    state.findEntity(3)->pos = {5, 2};
    state.findEntity(1)->pos = {1, 1};
    runTicks(1);
    EXPECT_EQ(state.findEntity(1)->combat->hp, 6);
    EXPECT_EQ(state.findEntity(3)->combat->hp, 6);
    EXPECT_TRUE(state.findEntity(3)->path.empty());
}

// The player steps into the pump yard while the pump has just been fixed and a timer is due: the
// walk comes first, then the quest, the world rule and the timer, and the map's trigger last.
TEST_F(WorldTick, OnAMapTheWalkersComeBeforeQuestsRulesAndTimersAndTriggersComeLast) {
    state.entities[0].pos = {1, 1};
    state.entities[0].path = {{2, 1}};
    state.quests = {{"fix_pump", "asked", {"asked"}}};
    state.timers = {{"rent", "Rent is due", 1}};
    ASSERT_TRUE(setVar(state, *db, "pump_fixed", 1));

    EXPECT_EQ(runTicks(1), (EventList{
                               Moved{1, {1, 1}, {2, 1}},
                               Arrived{1, {2, 1}},
                               QuestStageChanged{"fix_pump", "asked", "done", true},
                               RuleFired{"cheap_water"},
                               VarChanged{"water_price", 100, 50},
                               TimerDue{"rent", "Rent is due"},
                               TriggerFired{"wells", "see_pump"},
                               LogLine{"The pump stands silent."},
                           }));
}

TEST_F(WorldTick, OnTheSurveyMapOnlyQuestsRulesAndTimersRun) {
    state.onWorldMap = true;
    state.entities[0].pos = {1, 1};
    state.entities[0].path = {{2, 1}};
    state.quests = {{"fix_pump", "asked", {"asked"}}};
    state.timers = {{"rent", "Rent is due", 1}};
    ASSERT_TRUE(setVar(state, *db, "pump_fixed", 1));
    const std::vector<Entity> before = state.entities;

    EXPECT_EQ(runTicks(1), (EventList{
                               QuestStageChanged{"fix_pump", "asked", "done", true},
                               RuleFired{"cheap_water"},
                               VarChanged{"water_price", 100, 50},
                               TimerDue{"rent", "Rent is due"},
                           }));
    EXPECT_EQ(state.entities, before) << "nobody walks and the map's NPCs are left alone";
}

// The same quest, rule and timer as above stand ready, but the co-op party goes out through the
// gate it waited at: nothing of the map it left runs in that tick.
TEST_F(WorldTick, APartyLeavingThroughItsWaitedExitEndsTheTick) {
    db->config.coopExitWait = 0;
    state.entities[0].pos = {0, 2};  // on the gate to the survey map
    addPlayer(state, 1, standingCharacter(3, {5, 1}));  // beyond coopGather
    state.departure = Departure{0, {0, 2}, 0};
    state.quests = {{"fix_pump", "asked", {"asked"}}};
    state.timers = {{"rent", "Rent is due", 1}};
    ASSERT_TRUE(setVar(state, *db, "pump_fixed", 1));

    EXPECT_EQ(runTicks(1), (EventList{EnteredSurveyMap{}}));
    EXPECT_TRUE(state.onWorldMap);
    EXPECT_EQ(state.quests[0].stage, "asked");
    EXPECT_EQ(state.timers.size(), 1u);
}

// Everything that would happen after the step onto the way out is held back: Osk's step, the fixed
// pump's quest and rule, the rent and Osk's wish to talk. The quest, the rule and the timer come
// with the next tick, on the survey map.
TEST_F(WorldTick, SteppingOntoAnExitInTheMiddleOfAWalkEndsTheTickThere) {
    state.entities[0].path = {{0, 2}, {1, 2}};  // (0,2) leads out to the survey map
    state.findEntity(2)->path = {{4, 1}};
    state.quests = {{"fix_pump", "asked", {"asked"}}};
    state.timers = {{"rent", "Rent is due", 1}};
    state.pendingTalk = "osk";
    ASSERT_TRUE(setVar(state, *db, "pump_fixed", 1));

    EXPECT_EQ(runTicks(1), (EventList{Moved{1, {0, 1}, {0, 2}}, EnteredSurveyMap{}}));
    EXPECT_TRUE(state.onWorldMap);
    EXPECT_EQ(state.quests[0].stage, "asked");
    EXPECT_EQ(state.timers.size(), 1u);
    EXPECT_EQ(state.pendingTalk, "osk");
    EXPECT_FALSE(state.conversation);

    EXPECT_EQ(runTicks(1), (EventList{
                               QuestStageChanged{"fix_pump", "asked", "done", true},
                               RuleFired{"cheap_water"},
                               VarChanged{"water_price", 100, 50},
                               TimerDue{"rent", "Rent is due"},
                           }));
}

// Co-op: player 0 waits on the way out while player 1 stands in the pump yard, whose trigger still
// fires in that tick. Once player 1 has come over, the departure takes the party out and the tick
// ends there, before the quest, the rule, the timer and the triggers.
TEST_F(WorldTick, ACoopPartyWaitsAtTheExitAndLeavesInTheTickItHasGathered) {
    db->config.coopGather = 1;
    addPlayer(state, 1, standingCharacter(3, {2, 1}));
    state.entities[0].path = {{0, 2}};
    EXPECT_EQ(runTicks(1), (EventList{
                               Moved{1, {0, 1}, {0, 2}},
                               Arrived{1, {0, 2}},
                               LogLine{"Player 1 wants to go to the survey map. Everyone goes in 10 seconds, or "
                                       "once you're all at the exit."},
                               TriggerFired{"wells", "see_pump"},
                               LogLine{"The pump stands silent."},
                           }));
    ASSERT_TRUE(state.departure);

    state.findEntity(3)->path = {{1, 1}};
    state.quests = {{"fix_pump", "asked", {"asked"}}};
    state.timers = {{"rent", "Rent is due", 1}};
    ASSERT_TRUE(setVar(state, *db, "pump_fixed", 1));
    EXPECT_EQ(runTicks(1), (EventList{Moved{3, {2, 1}, {1, 1}}, Arrived{3, {1, 1}}, EnteredSurveyMap{}}));
    EXPECT_TRUE(state.onWorldMap);
    EXPECT_FALSE(state.departure);
    EXPECT_EQ(state.quests[0].stage, "asked");
    EXPECT_EQ(state.timers.size(), 1u);
}

TEST_F(WorldTick, APendingTalkWaitsUntilItsNpcIsOnTheMapAndThenOpensItsDialogue) {
    state.pendingTalk = "elsewhere";
    tick(state, *db);
    EXPECT_EQ(state.pendingTalk, "elsewhere") << "tried again next tick";
    EXPECT_FALSE(state.conversation);

    state.pendingTalk = "osk";
    const EventList events = tick(state, *db);
    EXPECT_TRUE(state.pendingTalk.empty());
    ASSERT_TRUE(state.conversation);
    EXPECT_EQ(state.conversation->player, 0);
    EXPECT_EQ(state.conversation->npc, 2u);
    EXPECT_NE(std::find(events.begin(), events.end(), Event{ConversationStarted{0, 2}}), events.end());
}

TEST_F(WorldTick, AnUnknownCurrentMapGetsOnlyTheClockTheBodyAndTheDay) {
    db->config.combat.regenTicks = 1;
    state.map = "nowhere";
    state.entities[0].combat->hp = 5;
    state.entities[0].path = {{1, 1}};
    state.quests = {{"fix_pump", "asked", {"asked"}}};
    state.timers = {{"rent", "Rent is due", 1}};
    ASSERT_TRUE(setVar(state, *db, "pump_fixed", 1));
    Entity gone = standingCharacter(3, {2, 2});
    gone.companion = true;
    addEntity(state, gone);

    EXPECT_EQ(runTicks(1), EventList{});
    EXPECT_EQ(state.tick, 1u);
    EXPECT_EQ(state.entities[0].combat->hp, 6) << "healing runs before the map is looked for";
    EXPECT_EQ(state.entities[0].pos, (TilePos{0, 1})) << "nobody walks";
    EXPECT_EQ(state.quests[0].stage, "asked");
    EXPECT_EQ(state.timers.size(), 1u);
    EXPECT_EQ(state.findEntity(3), nullptr) << "a companion no longer in the party still leaves";
    EXPECT_NE(state.findEntity(2), nullptr);
}

}  // namespace
}  // namespace bw::test
