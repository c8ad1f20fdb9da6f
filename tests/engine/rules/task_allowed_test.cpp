// Whether a task still needs doing is judged on the character who would do it alone: its own sheet
// and inventory, never the party's best, and a missing sheet or inventory holds nothing.
#include "engine/rules/task_allowed.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

Condition carriesKnife() {
    Condition condition;
    condition.item = "knife";
    condition.gte = 1;
    return condition;
}

Condition bladesAtLeast(std::int32_t value) {
    Condition condition;
    condition.skill = "blades";
    condition.gte = value;
    return condition;
}

Entity character(std::uint32_t id, std::int32_t blades, std::vector<KitItem> items) {
    Entity entity;
    entity.id = id;
    entity.sheet.emplace().skills = {{"blades", blades}};
    entity.inventory.emplace().items = std::move(items);
    return entity;
}

TEST(TaskAllowed, TheActorAloneIsTested) {
    const auto db = sampleGame();
    // Player 0's character has nothing; player 1's carries the knife and is the better blade.
    GameState state;
    state.entities = {character(1, 10, {}), character(2, 50, {{"knife", 1}})};
    state.players = {{0, 1}, {1, 2}};
    Entity bare;
    bare.id = 3;

    struct Case {
        const char* name;
        std::optional<Condition> when;
        std::uint32_t actor;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"no condition: always to do", std::nullopt, 1, true},
        {"no condition, no sheet", std::nullopt, 3, true},
        {"own inventory", carriesKnife(), 2, true},
        {"a partner's knife does not count", carriesKnife(), 1, false},
        {"own skill", bladesAtLeast(30), 2, true},
        {"a partner's better skill does not count", bladesAtLeast(30), 1, false},
        {"no inventory holds no item", carriesKnife(), 3, false},
        {"no sheet has no skill", bladesAtLeast(1), 3, false},
    };
    for (const Case& c : cases) {
        TaskDef task;
        task.when = c.when;
        const Entity& actor = c.actor == 3 ? bare : *state.findEntity(c.actor);
        EXPECT_EQ(taskAllowed(state, *db, actor, task), c.expected) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
