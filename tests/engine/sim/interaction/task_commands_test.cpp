// Tasks: WorkAt's refusals in their order and its effects run each time the task may be done, the
// tool kept; SendToTask's refusals judged on the partner, and the partner sent walking or prompted
// where it stands.
#include "engine/sim/interaction/task_commands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/rules/interact_target.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/sim/interaction/interaction.hpp"
#include "tests/engine/sim/workshop_fixture.hpp"

namespace bw::test {
namespace {

// Drives the two task commands in a small yard, mostly by calling their validate and apply
// functions directly and in the later tests through applyCommand. The refusal tables start each
// case from a new state, change it and compare the verdict. The effect tests check the events
// returned and the state left behind, since a command reports through both. Commands name players
// by slot while events name entities, so slot 0 appears as entity 1 and slot 1 as entity 2.
class Tasks : public Workshop {
protected:
    CommandVerdict workAt(const GameState& state, std::string target) const {
        return validateWorkAt({state, db, 0}, WorkAt{std::move(target)});
    }
    CommandVerdict sendToTask(const GameState& state, std::string target, std::int32_t partner = 1) const {
        return validateSendToTask({state, db, 0}, SendToTask{std::move(target), partner});
    }
};

TEST_F(Tasks, WorkAtRefusalsInOrder) {
    struct Case {
        const char* expected;  // empty: accepted
        std::string target;
        std::function<void(GameState&)> change;
    };
    const auto none = [](GameState&) {};
    const auto withWrench = [](GameState& s) { kitOf(s).items = {{"wrench", 1}}; };
    // The order shows where a case has two faults. Death, a fight and the two busy cases aim at
    // "nowhere", which alone gives "nothing to do there", so the earlier reason has to win.
    // Likewise the canteen case carries no wrench, yet hears "that's done" and not "no tool for
    // it".
    const std::vector<Case> cases = {
        {"", "pump", withWrench},  // two cells away: reach and one more
        {"", "loom", [](GameState& s) { s.entities[0].pos = {1, 2}; }},
        {"", "pump", [&](GameState& s) {  // another player's conversation is no matter
             withWrench(s);
             s.conversation.emplace().player = 1;
         }},
        {"player has no character", "pump", [](GameState& s) { s.players[0].entity = 77; }},
        {"you're dead", "nowhere", [](GameState& s) { s.entities[0].combat->dead = true; }},
        {"not during a fight", "nowhere", [](GameState& s) { s.battle.emplace(); }},
        {"busy", "nowhere", [](GameState& s) { s.conversation.emplace().player = 0; }},
        {"busy", "nowhere", [](GameState& s) { s.trade.emplace().player = 0; }},
        {"current map is not loaded", "pump", [](GameState& s) { s.map = "nowhere"; }},
        {"nothing to do there", "nowhere", none},
        {"nothing to do there", "", none},
        {"nothing to do there", "barrel", none},
        {"that's done", "pump", [](GameState& s) { kitOf(s).items = {{"canteen", 1}}; }},
        {"too far: get closer", "loom", [](GameState& s) { s.entities[0].pos = {1, 0}; }},
        {"no tool for it", "pump", none},
        {"no tool for it", "pump", [](GameState& s) { s.entities[0].inventory.reset(); }},
        // The partner's wrench does not help.
        {"no tool for it", "pump", [](GameState& s) { kitOf(s, 1).items = {{"wrench", 1}}; }},
    };
    for (const Case& c : cases) {
        GameState state = inYard();
        state.entities[0].pos = {1, 1};
        // Runs after the default cell is set, so a case can move the character: the loom is taken
        // from (1,2) and too far from (1,0).
        c.change(state);
        EXPECT_EQ(workAt(state, c.target), verdictOf(c.expected))
            << (*c.expected ? c.expected : "accepted") << " at '" << c.target << "'";
    }
}

TEST_F(Tasks, WorkAtRunsTheEffectsAndKeepsTheTool) {
    GameState state = inYard();
    state.entities[0].pos = {2, 1};
    kitOf(state).items = {{"wrench", 1}};
    ASSERT_EQ(workAt(state, "pump"), CommandVerdict::accept());
    // The task's own event comes first, followed by those of its effects in order.
    EXPECT_EQ(applyWorkAt({state, db, 0}, WorkAt{"pump"}),
              (EventList{TaskDone{1, "pump"}, ItemsMoved{1, "canteen", 1, ItemsMovedReason::GivenByEffects},
                         LogLine{"Water runs."}}));
    EXPECT_EQ(kitOf(state).items, (std::vector<KitItem>{{"wrench", 1}, {"canteen", 1}}));
    // The canteen just received closes the task: in the refusal table a kit with only a canteen
    // gets the same answer.
    EXPECT_EQ(workAt(state, "pump"), CommandVerdict::refuse("that's done"));
}

TEST_F(Tasks, ATaskWithoutAConditionIsDoneAgainAndAgain) {
    GameState state = inYard();
    state.entities[0].pos = {1, 2};
    for (int round = 0; round < 3; ++round) {
        ASSERT_EQ(workAt(state, "loom"), CommandVerdict::accept()) << round;
        EXPECT_EQ(applyWorkAt({state, db, 0}, WorkAt{"loom"}), (EventList{TaskDone{1, "loom"}, WaterChanged{1, 2}}))
            << round;
    }
    // Three rounds of 2 water make 6, counted from an empty supply.
    EXPECT_EQ(kitOf(state).water, 6);
}

TEST_F(Tasks, SendToTaskRefusalsAreJudgedOnThePartner) {
    struct Case {
        const char* expected;
        std::string target;
        // A player slot as the command carries it, wider than the eight bits of a slot, so values
        // outside that range can be tried.
        std::int32_t partner;
        std::function<void(GameState&)> change;
    };
    const auto none = [](GameState&) {};
    // Partner 256 cut to eight bits would be 0, the sender, and be answered "that's you"; "nobody
    // to give it to" needs the whole number to be looked at. A dead, fighting or busy partner is
    // again paired with the target "nowhere" to show that these reasons come before the target's.
    const std::vector<Case> cases = {
        // The sender's own state is no matter, nor the tool the partner lacks.
        {"", "pump", 1, [](GameState& s) { s.entities[0].combat->dead = true; }},
        {"", "pump", 1, [](GameState& s) { s.conversation.emplace().player = 0; }},
        {"", "pump", 1, [](GameState& s) { kitOf(s).items = {{"canteen", 1}}; }},
        {"that's you", "pump", 0, none},
        {"that's you", "pump", -1, none},
        {"nobody to give it to", "pump", 2, none},
        {"nobody to give it to", "pump", 256, none},
        {"nobody to give it to", "pump", 1, [](GameState& s) { s.players[1].entity = 77; }},
        {"they're down", "nowhere", 1, [](GameState& s) { s.entities[1].combat->dead = true; }},
        {"not during a fight", "nowhere", 1, [](GameState& s) { s.battle.emplace(); }},
        {"busy", "nowhere", 1, [](GameState& s) { s.conversation.emplace().player = 1; }},
        {"busy", "nowhere", 1, [](GameState& s) { s.trade.emplace().player = 1; }},
        {"current map is not loaded", "pump", 1, [](GameState& s) { s.map = "nowhere"; }},
        {"nothing to do there", "barrel", 1, none},
        {"nothing to do there", "", 1, none},
        {"that's done", "pump", 1, [](GameState& s) { kitOf(s, 1).items = {{"canteen", 1}}; }},
        {"they can't get there", "still", 1, none},  // behind the wall and the closed door
        {"", "still", 1, [](GameState& s) { s.setObjectOpen("yard", "vault", true); }},
    };
    for (const Case& c : cases) {
        GameState state = inYard();
        c.change(state);
        EXPECT_EQ(sendToTask(state, c.target, c.partner), verdictOf(c.expected))
            << (*c.expected ? c.expected : "accepted") << " at '" << c.target << "' for " << c.partner;
    }
}

TEST_F(Tasks, APartnerFarOffIsSentWalkingAndStandsUpWithoutASeatEvent) {
    GameState state = inYard();
    // A reference into the state's entities, so the checks below read what the command wrote.
    Entity& partner = state.entities[1];
    partner.seat = "bench";
    // The seat and the cooldown start with something in them; otherwise the checks that both are
    // cleared would pass without the command doing anything.
    partner.stepCooldown = 4;
    ASSERT_EQ(sendToTask(state, "pump"), CommandVerdict::accept());
    // Two cells whichever way; of the cells beside the pump so reached, the upper one.
    const std::vector<TilePos> route = {{1, 2}, {2, 1}};
    // The event names the sender's and the partner's entities, 1 and 2, while the 1 in the command
    // is the partner's slot. Leaving the bench adds no event of its own.
    EXPECT_EQ(applySendToTask({state, db, 0}, SendToTask{"pump", 1}),
              (EventList{SentToTask{1, 2, "pump"}, MoveStarted{2, route}}));
    EXPECT_EQ(partner.path, route);
    // The target is kept with the path, because the task is only prompted once the walk has ended.
    EXPECT_EQ(partner.interactTarget, "pump");
    EXPECT_EQ(partner.stepCooldown, 0);
    EXPECT_EQ(partner.seat, "");
    EXPECT_EQ(partner.pos, (TilePos{0, 3})) << "the tick walks it";
}

TEST_F(Tasks, APartnerWithinReachIsPromptedAtOnce) {
    GameState state = inYard();
    Entity& partner = state.entities[1];
    partner.pos = {1, 3};
    // A walk left over from before, which has to be dropped: the partner is already in reach and
    // would otherwise wander off after the prompt.
    partner.path = {{0, 3}};
    partner.seat = "bench";
    // A sender without a slot of its own still sends (as entity 0).
    state.players.erase(state.players.begin());
    // With slot 0 erased the partner is first in the player list, so accepting slot 1 means it is
    // found by its number and not by its position.
    ASSERT_EQ(sendToTask(state, "loom"), CommandVerdict::accept());
    EXPECT_EQ(applySendToTask({state, db, 0}, SendToTask{"loom", 1}),
              (EventList{SentToTask{0, 2, "loom"}, TaskPrompt{2, "loom"}}));
    EXPECT_TRUE(partner.path.empty());
    EXPECT_EQ(partner.seat, "");
}

TEST_F(Tasks, UsedWithTheToolThePumpPromptsAndWorkAtFinishesIt) {
    GameState state = inYard();
    // Two cells off, WorkAt would be taken, but using the pump walks up to it first.
    state.entities[0].pos = {1, 1};
    kitOf(state).items = {{"wrench", 1}};
    ASSERT_EQ(validateWorkAt({state, db, 0}, WorkAt{"pump"}), CommandVerdict::accept());
    // WorkAt reaches one cell further than using the pump does, so from (1,1) the same pump gives
    // a walk here and no prompt.
    EXPECT_EQ(applyCommand(state, db, Interact{"pump"}, 0), (EventList{MoveStarted{1, {{2, 0}}}}));

    // No tick runs in this test, so the walk is finished by hand: the character is put on a cell
    // beside the pump and its path cleared.
    state.entities[0].pos = {2, 1};
    state.entities[0].path.clear();
    kitOf(state).items.clear();
    // Using the pump without the tool is still a command that runs. It answers with a Refused
    // event, unlike a refused WorkAt, which returns no events and gives its reason in the verdict.
    EXPECT_EQ(applyCommand(state, db, Interact{"pump"}, 0), (EventList{Refused{1, "pump", "you'd need wrench"}}));
    kitOf(state).items = {{"wrench", 1}};
    // The prompt alone does nothing to the task; the canteen only comes with the WorkAt that
    // follows.
    EXPECT_EQ(applyCommand(state, db, Interact{"pump"}, 0), (EventList{TaskPrompt{1, "pump"}}));
    EXPECT_EQ(applyCommand(state, db, WorkAt{"pump"}, 0),
              (EventList{TaskDone{1, "pump"}, ItemsMoved{1, "canteen", 1, ItemsMovedReason::GivenByEffects},
                         LogLine{"Water runs."}}));
    // Done: WorkAt is refused and using the pump no longer prompts.
    CommandVerdict verdict;
    EXPECT_EQ(applyCommand(state, db, WorkAt{"pump"}, 0, &verdict), EventList{});
    EXPECT_EQ(verdict, CommandVerdict::refuse("that's done"));
    // Only the prompt is ruled out here; what using a finished pump gives instead is left open.
    EXPECT_NE(applyCommand(state, db, Interact{"pump"}, 0), (EventList{TaskPrompt{1, "pump"}}));
}

TEST_F(Tasks, APartnerSentFromAfarIsPromptedWhereItsWalkEnds) {
    GameState state = inYard();
    // Two events come back whether the partner walks or is prompted at once, so the count alone
    // doesn't tell the two apart; the path check below does.
    ASSERT_EQ(applyCommand(state, db, SendToTask{"loom", 1}, 0).size(), 2u);
    // Standing where the walk ends (the tick walks it), the arrival use prompts the partner.
    Entity& partner = state.entities[1];
    ASSERT_FALSE(partner.path.empty());
    // The last cell has to be read before the path is cleared.
    partner.pos = partner.path.back();
    partner.path.clear();
    const MapView view = currentMapDoc(state, db);
    const std::optional<InteractTarget> loom = findInteractTarget(state, db, *view.map(), "loom", 1);
    ASSERT_TRUE(loom);
    EventList events;
    // Stands in for the tick's arrival step. It takes the partner's entity, 2, where the target
    // lookup above takes the slot, 1.
    interactOnArrival(state, db, *view.map(), 2, *loom, "loom", events);
    EXPECT_EQ(events, (EventList{TaskPrompt{2, "loom"}}));
}

}  // namespace
}  // namespace bw::test
