// The body plan an entity is hit on: its template's body through the placement on the map, or the
// first plan.
#include "engine/rules/body_plans.hpp"

#include <gtest/gtest.h>

#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

Entity placedNpc(std::uint32_t id, const char* instance) {
    Entity entity;
    entity.id = id;
    entity.template_ = "warden";
    entity.instance = instance;
    return entity;
}

BodyPlan plan(const char* id) {
    BodyPlan made;
    made.id = id;
    return made;
}

TEST(BodyPlanOf, TheTemplatesBodyElseTheFirstPlan) {
    auto db = sampleGame();  // the sample map places the warden "osk", whose body is "human"
    db->config.combat.bodyPlans = {plan("beast"), plan("human")};
    GameState state;
    state.map = "wells";
    const Entity player = placedNpc(1, "");
    const Entity osk = placedNpc(2, "osk");
    const Entity stray = placedNpc(3, "nobody_placed");
    EXPECT_EQ(bodyPlanOf(state, *db, osk), &db->config.combat.bodyPlans[1]);
    EXPECT_EQ(bodyPlanOf(state, *db, player), &db->config.combat.bodyPlans[0]) << "players have no template";
    EXPECT_EQ(bodyPlanOf(state, *db, stray), &db->config.combat.bodyPlans[0]) << "an unknown placement";

    db->config.combat.bodyPlans = {plan("beast")};
    EXPECT_EQ(bodyPlanOf(state, *db, osk), &db->config.combat.bodyPlans[0]) << "a body no plan has";
    db->config.combat.bodyPlans.clear();
    EXPECT_EQ(bodyPlanOf(state, *db, osk), nullptr);
}

}  // namespace
}  // namespace bw::test
