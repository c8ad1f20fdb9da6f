// Quests moving on by themselves: the first transition that holds for player 0's character, one
// stage per quest per tick, quests the walk cannot or must not move, and no movement without
// player 0.
#include "engine/sim/tick/tick_quests.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

Condition carries(const char* item) {
    Condition condition;
    condition.item = item;
    condition.gte = 1;
    return condition;
}

QuestStage stage(const char* id, std::vector<StageTransition> advanceWhen = {}, bool final = false) {
    QuestStage made;
    made.id = id;
    made.advanceWhen = std::move(advanceWhen);
    made.final = final;
    return made;
}

// The sample's "fix_pump" (asked -> done when pump_fixed is 1), and "road": a -> b -> c -> end
// with each step waiting on the int variable "step" reaching 1, 2, 3; from a, a second transition
// to c that holds from step 1 on as well.
class QuestTick : public ::testing::Test {
protected:
    void SetUp() override {
        db = sampleGame();
        WorldVariable step;
        step.id = "step";
        step.type = VarType::Int;
        db->worldState.variables.push_back(step);
        QuestDef& road = db->quests["road"];
        road.id = "road";
        road.stages = {stage("a", {{whenVarAtLeast("step", 1), "b"}, {whenVarAtLeast("step", 1), "c"}}),
                       stage("b", {{whenVarAtLeast("step", 2), "c"}}), stage("c", {{whenVarAtLeast("step", 3), "end"}}),
                       stage("end", {}, true)};
        state = wellsGame();
    }

    EventList tick() {
        EventList events;
        advanceQuests(state, *db, events);
        return events;
    }

    void setVariable(const char* id, std::int32_t value) { ASSERT_TRUE(setVar(state, *db, id, value)); }

    std::unique_ptr<ContentDB> db;
    GameState state;
};

TEST_F(QuestTick, AStageMovesOnWhenItsConditionHoldsAndNotBefore) {
    state.quests = {{"fix_pump", "asked", {"asked"}}};
    EXPECT_EQ(tick(), EventList{});

    setVariable("pump_fixed", 1);
    EXPECT_EQ(tick(), (EventList{QuestStageChanged{"fix_pump", "asked", "done", true}}));
    EXPECT_EQ(state.quests, (std::vector<QuestProgress>{{"fix_pump", "done", {"asked", "done"}}}));
    EXPECT_EQ(tick(), EventList{}) << "an outcome moves no further";
}

TEST_F(QuestTick, TheFirstTransitionThatHoldsWinsAndAChainMovesOneStagePerTick) {
    state.quests = {{"road", "a", {"a"}}};
    setVariable("step", 3);  // every transition of the quest holds

    EXPECT_EQ(tick(), (EventList{QuestStageChanged{"road", "a", "b", false}})) << "listed before the one to c";
    EXPECT_EQ(tick(), (EventList{QuestStageChanged{"road", "b", "c", false}}));
    EXPECT_EQ(tick(), (EventList{QuestStageChanged{"road", "c", "end", true}}));
    EXPECT_EQ(tick(), EventList{});
    EXPECT_EQ(state.quests.front().history, (std::vector<std::string>{"a", "b", "c", "end"}));
}

TEST_F(QuestTick, ConditionsAreTestedForPlayerZerosCharacter) {
    // Player 1's character comes first in the lists; only player 0's carries the letter.
    state = GameState{};
    state.map = "wells";
    addPlayer(state, 1, standingCharacter(1, {0, 1}));
    addPlayer(state, 0, standingCharacter(2, {1, 1}));
    db->quests["road"].stages.front().advanceWhen = {{carries("canteen"), "b"}};
    state.quests = {{"road", "a", {"a"}}};

    state.findEntity(1)->inventory->items = {{"canteen", 1}};
    EXPECT_EQ(tick(), EventList{});
    state.findEntity(2)->inventory->items = {{"canteen", 1}};
    EXPECT_EQ(tick(), (EventList{QuestStageChanged{"road", "a", "b", false}}));
}

TEST_F(QuestTick, QuestsThatCannotMoveAreLeftAloneAndTheRestStillMove) {
    db->quests["gone_stage"] = db->quests["road"];
    db->quests["gone_stage"].id = "gone_stage";
    setVariable("step", 1);
    setVariable("pump_fixed", 1);
    const std::vector<QuestProgress> stuck = {
        {"fix_pump", "done", {"asked", "done"}},  // an outcome
        {"gone_stage", "nowhere", {"nowhere"}},   // a stage the quest no longer has
        {"no_such_quest", "a", {"a"}},            // a quest the content no longer has
    };
    state.quests = stuck;
    state.quests.push_back({"road", "a", {"a"}});

    EXPECT_EQ(tick(), (EventList{QuestStageChanged{"road", "a", "b", false}}));
    for (std::size_t i = 0; i < stuck.size(); ++i) EXPECT_EQ(state.quests[i], stuck[i]) << stuck[i].quest;
}

TEST_F(QuestTick, NothingMovesWithoutPlayerZerosCharacter) {
    setVariable("step", 1);
    state.quests = {{"road", "a", {"a"}}};
    state.players.front().entity = 99;  // the slot names nobody
    EXPECT_EQ(tick(), EventList{});
    state.players.clear();
    EXPECT_EQ(tick(), EventList{});
    EXPECT_EQ(state.quests.front().stage, "a");
}

TEST_F(QuestTick, QuestsThatAStagesEffectsStartOrMoveWaitForTheNextTick) {
    // Reaching b of "road" starts "later" at x and moves "watch" (after "road" in the list) from p
    // to q. x and p would move on at once, and p's transition leads where q's doesn't.
    QuestDef& later = db->quests["later"];
    later.id = "later";
    later.stages = {stage("x", {{whenVarAtLeast("step", 0), "y"}}), stage("y", {}, true)};
    QuestDef& watch = db->quests["watch"];
    watch.id = "watch";
    watch.stages = {stage("p", {{whenVarAtLeast("step", 0), "r"}}), stage("q", {{whenVarAtLeast("step", 0), "s"}}),
                    stage("r", {}, true), stage("s", {}, true)};
    db->quests["road"].stages[1].effects.quests = {{"later", "x"}, {"watch", "q"}};
    setVariable("step", 1);
    state.quests = {{"road", "a", {"a"}}, {"watch", "p", {"p"}}};

    EXPECT_EQ(tick(), (EventList{QuestStageChanged{"road", "a", "b", false},
                                 QuestStageChanged{"later", "not_started", "x", false},
                                 QuestStageChanged{"watch", "p", "q", false}}));
    EXPECT_EQ(tick(), (EventList{QuestStageChanged{"later", "x", "y", true},
                                 QuestStageChanged{"watch", "q", "s", true}}));
}

}  // namespace
}  // namespace bw::test
