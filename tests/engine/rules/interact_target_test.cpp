// What a target id names: objects with a use before entities before ground items, objects without
// a use hiding whatever shares their id, co-op items seen only by their player, and an empty id
// naming nobody; and how close is close enough to use each kind.
#include "engine/rules/interact_target.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

class InteractTargets : public ::testing::Test {
protected:
    InteractTargets() : db(worldSource()) {
        map = openMap("yard", 6, 3);
        map.objects = {placed("front", "door", {1, 0}), placed("crates", "barrel", {2, 0}),
                       placed("odd", "no_such_object", {3, 0}), placed("shared", "chest", {4, 0})};
        state.map = "yard";
        addPlayer(state, 0, standingCharacter(1, {0, 1}));
        Entity partner = standingCharacter(2, {1, 1});
        partner.combat->dead = true;  // a fallen co-op partner: no placement id
        addPlayer(state, 1, partner);
        addEntity(state, standingCharacter(3, {2, 1}, "osk"));
        addEntity(state, standingCharacter(4, {3, 1}, "crates"));  // shares the barrel's id
        Entity bandit = standingCharacter(5, {4, 1}, "bandit");
        bandit.combat->dead = true;
        addEntity(state, bandit);
        addEntity(state, standingCharacter(6, {5, 1}, "shared"));  // shares the chest's id
        state.ground = {GroundItem{"", "yard", {0, 2}, {"knife", 1}, std::nullopt, 0},
                        GroundItem{"elsewhere", "wells", {1, 2}, {"knife", 1}, std::nullopt, 0},
                        GroundItem{"kept", "yard", {2, 2}, {"knife", 1}, std::uint8_t{1}, 0},
                        GroundItem{"osk", "yard", {3, 2}, {"knife", 1}, std::nullopt, 0},
                        GroundItem{"knife", "yard", {4, 2}, {"knife", 1}, std::nullopt, 2}};
    }

    std::optional<InteractTarget> find(const std::string& id, std::optional<std::uint8_t> player = 0) const {
        return findInteractTarget(state, db, map, id, player);
    }

    ContentDB db;
    MapDoc map;
    GameState state;
};

// What was found, in one comparable line: "object <id>", "entity <id>", "corpse <id>",
// "item <id>" or "nothing", and the cell.
std::string describe(const std::optional<InteractTarget>& target) {
    if (!target) return "nothing";
    std::string kind;
    if (target->placement) kind = "object " + target->placement->id + (target->object ? "" : " without template");
    if (target->entity) kind += (target->dead ? "corpse " : "entity ") + std::to_string(*target->entity);
    if (target->groundItem) kind += "item " + target->groundItem->id;
    return kind + " at " + std::to_string(target->pos.x) + "," + std::to_string(target->pos.y);
}

TEST_F(InteractTargets, WhatAnIdNames) {
    struct Case {
        std::string id;
        std::optional<std::uint8_t> player;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"front", 0, "object front at 1,0"},
        {"shared", 0, "object shared at 4,0"},  // an object before an NPC of the same id
        {"crates", 0, "nothing"},               // a barrel has no use, and hides the NPC "crates"
        {"odd", 0, "nothing"},                  // an unknown template likewise
        {"osk", 0, "entity 3 at 2,1"},          // an NPC before an item of the same id
        {"bandit", 0, "corpse 5 at 4,1"},
        {"knife", 0, "item knife at 4,2"},
        {"kept", 0, "nothing"},  // another co-op player's item
        {"kept", 1, "item kept at 2,2"},
        {"kept", std::nullopt, "nothing"},
        {"elsewhere", 0, "nothing"},  // lies on another map
        {"nobody", 0, "nothing"},
        // Players and companions have no placement id: an empty id must not name the fallen
        // partner (nor an item that somehow has no id).
        {"", 0, "nothing"},
        {"", 1, "nothing"},
    };
    for (const Case& c : cases) EXPECT_EQ(describe(find(c.id, c.player)), c.expected) << "'" << c.id << "'";
    EXPECT_EQ(find("front")->object, db.findObject("door"));
    EXPECT_EQ(find("knife")->groundItem, state.ground.back());
}

TEST_F(InteractTargets, ReachFromTheTargetsOwnCellOnlyForWhatLiesOnTheGround) {
    struct Case {
        std::string id;
        TilePos actor;
        std::int32_t range;
        bool expected;
    };
    const std::vector<Case> cases = {
        {"front", {1, 0}, 1, false},  // on the door itself
        {"front", {2, 1}, 1, true},   // diagonally next to it
        {"front", {3, 1}, 1, false},
        {"front", {3, 1}, 2, true},
        {"osk", {2, 1}, 3, false},    // on a living NPC's cell
        {"osk", {3, 2}, 1, true},
        {"bandit", {4, 1}, 1, true},  // on a corpse
        {"knife", {4, 2}, 1, true},   // on an item
        {"knife", {4, 0}, 1, false},
    };
    for (const Case& c : cases) {
        const std::optional<InteractTarget> target = find(c.id);
        ASSERT_TRUE(target) << c.id;
        EXPECT_EQ(withinInteractReach(c.actor, *target, c.range), c.expected)
            << c.id << " from " << c.actor.x << "," << c.actor.y << " within " << c.range;
    }
}

}  // namespace
}  // namespace bw::test
