// World rules and timers: firing on the rise of a condition, once or every time, delayed firings
// that are dropped when the condition has gone, entries kept in line with the content, the actor
// being player 0's character, and timers falling due in start order.
#include "engine/sim/tick/tick_world_rules.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

WorldRule rule(const char* id, Condition when, RuleRepeat repeat = RuleRepeat::Once, std::int32_t delayDays = 0) {
    WorldRule made;
    made.id = id;
    made.when = std::move(when);
    made.repeat = repeat;
    made.delayDays = delayDays;
    return made;
}

// The sample's rule "cheap_water" (water_price to 50 once pump_fixed is 1) and a bool "alarm"
// for the rules a test adds. The state starts on day 1; `onDay` moves it.
class WorldRuleTick : public ::testing::Test {
protected:
    void SetUp() override {
        db = sampleGame();
        WorldVariable alarm;
        alarm.id = "alarm";
        db->worldState.variables.push_back(alarm);
        state = wellsGame();
    }

    EventList tick() {
        EventList events;
        runWorldRules(state, *db, events);
        return events;
    }

    void setVariable(const char* id, std::int32_t value) { ASSERT_TRUE(setVar(state, *db, id, value)); }
    void onDay(std::int32_t day) { state.dayOffset = day - 1; }

    // Only the rules given, with empty effects.
    void useRules(std::vector<WorldRule> rules) { db->worldState.rules = std::move(rules); }

    std::unique_ptr<ContentDB> db;
    GameState state;
};

TEST_F(WorldRuleTick, ARuleAlreadyTrueAtTheStartFiresOnTheFirstTickThenItsEffectsRun) {
    setVariable("pump_fixed", 1);
    EXPECT_EQ(tick(), (EventList{RuleFired{"cheap_water"}, VarChanged{"water_price", 100, 50}}));
    EXPECT_EQ(state.rules, (std::vector<RuleState>{{"cheap_water", true, true, -1}}));
    EXPECT_EQ(tick(), EventList{});
}

TEST_F(WorldRuleTick, ARuleFiresOnEachRiseOfItsConditionOnlyWhenItRepeats) {
    // The condition over six ticks: rising at ticks 0, 3 and 5.
    const std::vector<bool> holds = {true, true, false, true, false, true};
    struct Case {
        RuleRepeat repeat;
        std::vector<std::size_t> firingTicks;
    };
    for (const Case& c : {Case{RuleRepeat::Once, {0}}, Case{RuleRepeat::EveryTime, {0, 3, 5}}}) {
        SCOPED_TRACE(static_cast<int>(c.repeat));
        SetUp();
        useRules({rule("alarm_rule", whenVarEquals("alarm", 1), c.repeat)});
        std::vector<std::size_t> fired;
        for (std::size_t t = 0; t < holds.size(); ++t) {
            setVariable("alarm", holds[t] ? 1 : 0);
            const EventList events = tick();
            if (!events.empty()) {
                EXPECT_EQ(events, EventList{RuleFired{"alarm_rule"}});
                fired.push_back(t);
            }
        }
        EXPECT_EQ(fired, c.firingTicks);
    }
}

TEST_F(WorldRuleTick, ADelayedFiringComesOnItsDayOnlyIfTheConditionStillHolds) {
    // Two days' delay; the condition first rises on day 5. One tick per day from day 5 to 10.
    struct Case {
        const char* name;
        std::vector<bool> holds;  // days 5 to 10
        std::vector<std::int32_t> firingDays;
    };
    const Case cases[] = {
        {"holds throughout", {true, true, true, true, true, true}, {7}},
        {"gone on day 6, back on day 7: it holds when due", {true, false, true, true, true, true}, {7}},
        {"gone when due, the next rise starts a new delay", {true, true, false, true, true, true}, {10}},
        {"gone when due and never back", {true, true, false, false, false, false}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        useRules({rule("late", whenVarEquals("alarm", 1), RuleRepeat::EveryTime, 2)});
        std::vector<std::int32_t> fired;
        for (std::int32_t day = 5; day <= 10; ++day) {
            onDay(day);
            setVariable("alarm", c.holds[static_cast<std::size_t>(day - 5)] ? 1 : 0);
            if (!tick().empty()) fired.push_back(day);
        }
        EXPECT_EQ(fired, c.firingDays);
    }
}

TEST_F(WorldRuleTick, AWaitingFiringComesOnTheFirstTickOnOrAfterItsDay) {
    useRules({rule("late", whenVarEquals("alarm", 1), RuleRepeat::Once, 2)});
    setVariable("alarm", 1);
    onDay(5);
    EXPECT_EQ(tick(), EventList{});
    EXPECT_EQ(state.rules.front(), (RuleState{"late", true, false, 7}));
    onDay(9);  // days passed at once
    EXPECT_EQ(tick(), EventList{RuleFired{"late"}});
    EXPECT_EQ(state.rules.front(), (RuleState{"late", true, true, -1}));
}

TEST_F(WorldRuleTick, EntriesFollowTheContentsRulesWhenTheirNumberDiffers) {
    useRules({rule("kept", whenVarEquals("alarm", 1)), rule("new", whenVarEquals("alarm", 1))});
    state.rules = {{"dropped", true, true, 4}, {"kept", true, true, -1}, {"other", false, false, -1}};
    setVariable("alarm", 1);
    EXPECT_EQ(tick(), EventList{RuleFired{"new"}}) << "the kept rule is spent; the new one rises";
    EXPECT_EQ(state.rules, (std::vector<RuleState>{{"kept", true, true, -1}, {"new", true, true, -1}}));

    // With as many entries as rules they are taken by position, whatever they name.
    state.rules = {{"x", false, false, -1}, {"y", true, true, -1}};
    EXPECT_EQ(tick(), EventList{RuleFired{"kept"}});
    EXPECT_EQ(state.rules, (std::vector<RuleState>{{"x", true, true, -1}, {"y", true, true, -1}}));
}

TEST_F(WorldRuleTick, RulesAreTestedForAndActThroughPlayerZerosCharacterElseNobody) {
    WorldRule paid = rule("paid", {}, RuleRepeat::EveryTime);
    paid.when.stat = ConditionStat::Water;
    paid.when.gte = 5;
    paid.effects.water = 3;
    useRules({paid});
    // Player 1's character comes first in the lists; only player 0's has water.
    state = GameState{};
    state.map = "wells";
    addPlayer(state, 1, standingCharacter(1, {0, 1}));
    addPlayer(state, 0, standingCharacter(2, {1, 1}));
    state.findEntity(2)->inventory->water = 5;
    EXPECT_EQ(tick(), (EventList{RuleFired{"paid"}, WaterChanged{2, 3}}));

    // Without player 0 a rule about the character never holds, and one about the world still fires.
    useRules({paid, rule("world", whenVarEquals("alarm", 1))});
    state.rules.clear();
    state.players.erase(state.players.begin() + 1);
    setVariable("alarm", 1);
    EXPECT_EQ(tick(), (EventList{RuleFired{"world"}}));
}

TEST_F(WorldRuleTick, TimersFallDueOnOrAfterTheirDayInStartOrder) {
    state.timers = {{"a", "Caravan", 3}, {"b", "Harvest", 6}, {"c", "Debt", 5}, {"d", "Rain", 2}};
    onDay(2);
    EXPECT_EQ(tick(), (EventList{TimerDue{"d", "Rain"}}));
    onDay(5);  // days 3 and 4 passed unseen
    EXPECT_EQ(tick(), (EventList{TimerDue{"a", "Caravan"}, TimerDue{"c", "Debt"}}));
    EXPECT_EQ(state.timers, (std::vector<Timer>{{"b", "Harvest", 6}}));
}

TEST_F(WorldRuleTick, TimersRunAfterTheRulesWhoseEffectsStartThem) {
    WorldRule starter = rule("starter", whenVarEquals("alarm", 1));
    starter.effects.startTimers = {{"now", "At once", 0}};
    useRules({starter});
    setVariable("alarm", 1);
    const EventList events = tick();
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), Event{RuleFired{"starter"}});
    EXPECT_EQ(events.back(), (Event{TimerDue{"now", "At once"}}));
}

}  // namespace
}  // namespace bw::test
