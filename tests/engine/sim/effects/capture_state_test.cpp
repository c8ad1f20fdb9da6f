// Capture states: a capturable template's enum variable set by value name, reported when it moved,
// and nothing at all when the template, its capture record, the variable or the value is missing.
#include "engine/sim/effects/capture_state.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

void addCapturable(ContentDB& db, const char* id, const char* stateVar) {
    NpcTemplate npc;
    npc.id = id;
    npc.name = id;
    npc.capture = CaptureDef{};
    npc.capture->stateVar = stateVar;
    db.npcTemplates[id] = npc;
}

TEST(SetCaptureState, TheTemplatesVariableTakesTheValueByName) {
    auto db = sampleGame();
    WorldVariable fate;
    fate.id = "raider_fate";
    fate.type = VarType::Enum;
    fate.values = {"free", "yielded", "out", "dead"};  // no "wounded"
    db->worldState.variables.push_back(fate);
    addCapturable(*db, "raider", "raider_fate");
    addCapturable(*db, "nameless", "");
    addCapturable(*db, "stray", "undeclared_fate");

    GameState state;
    struct Step {
        const char* npc;
        const char* value;
        EventList events;
        std::int32_t after;
    };
    const std::vector<Step> steps = {
        {"raider", "out", {VarChanged{"raider_fate", 0, 2}}, 2},
        {"raider", "out", {}, 2},      // already so: no event
        {"raider", "wounded", {}, 2},  // a value the variable lacks keeps the one it has
        {"warden", "dead", {}, 2},     // a template without a capture record
        {"ghost", "dead", {}, 2},      // an unknown template
        {"nameless", "dead", {}, 2},   // no state variable named
        {"stray", "dead", {}, 2},      // its variable is not declared
        {"raider", "free", {VarChanged{"raider_fate", 2, 0}}, 0},
    };
    for (const Step& step : steps) {
        EventList events;
        setCaptureState(state, *db, step.npc, step.value, events);
        EXPECT_EQ(events, step.events) << step.npc << " " << step.value;
        EXPECT_EQ(getVar(&state, *db, "raider_fate"), step.after) << step.npc << " " << step.value;
    }
    EXPECT_EQ(state.vars.size(), 1u) << "only the raider's variable was ever stored";
}

}  // namespace
}  // namespace bw::test
