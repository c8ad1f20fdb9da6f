// A yard to use things in: one of each usable object round player 0's character, two NPCs and the
// content they need (a bed, seats, a sign, a task with a tool, a locked chest, a hawker who only
// barks, a warden who talks).
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/interaction/interact_command.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {

inline MemorySource interactSource() {
    MemorySource source = worldSource();
    const auto object = [&](const std::string& id, const std::string& extra) {
        source.add("objects/" + id + ".json", R"({"schemaVersion": 1, "id": ")" + id + R"(", "name": ")" + id +
                                                  R"(", "color": "land.sand")" + extra + "}");
    };
    object("signpost", R"(, "sign": {"lines": [{"text": "Knives out, friend", "when": {"item": "knife", "gte": 1}},
                                               {"text": "Welcome to the yard"}]})");
    object("cot", R"(, "rest": {"hours": 8, "line": "You sleep like a stone."})");
    object("stool", R"(, "seat": true)");
    object("anvil", R"(, "task": {"verb": "Forge", "tool": "hammer"})");
    // A still only a sober hand works: with a knife carried its task is not for you, and its sign
    // is read instead.
    object("still", R"(, "task": {"verb": "Distil", "when": {"item": "knife", "lte": 0}},
                        "sign": {"lines": [{"text": "Keep blades off the copper"}]})");
    source.add("items/hammer.json", R"({"schemaVersion": 1, "id": "hammer", "name": "Smith's hammer"})");
    source.add("items/cellar_key.json", R"({"schemaVersion": 1, "id": "cellar_key", "name": "cellar key"})");
    source.add("npcs/hawker.json", R"({"schemaVersion": 1, "id": "hawker", "name": "Pell", "color": "land.rock",
                                       "faction": "wardens", "barks": ["Fresh water!", "Cheap cups!"]})");
    return source;
}

// yard (8x4), player 0 at (1, 1):
//   N B F . . . . .     N notice (sign)   B box (chest, closed)   F front (door, closed)
//   . P . . . O . .     O osk (warden, entity 2)
//   S T C H . . . .     S stool, T bench (seats)   C cot (bed)   H hawk (hawker, entity 3)
//   . . . . . W A K     W still (task and sign)   A anvil (task, needs a hammer)   K cellar (locked chest)
class InteractYard : public ::testing::Test {
protected:
    InteractYard() : db(interactSource()) {
        MapDoc yard = openMap("yard", 8, 4);
        ObjectPlacement cellar = placed("cellar", "chest", {7, 3});
        cellar.lock.emplace();
        cellar.lock->key = "cellar_key";
        yard.objects = {placed("notice", "signpost", {0, 0}), placed("box", "chest", {1, 0}),
                        placed("front", "door", {2, 0}),      placed("stool", "stool", {0, 2}),
                        placed("bench", "stool", {1, 2}),     placed("cot", "cot", {2, 2}),
                        placed("still", "still", {5, 3}),     placed("anvil", "anvil", {6, 3}),
                        cellar,                               placed("crates", "barrel", {4, 3})};
        yard.npcs = {npcPlacement("osk", "warden", {5, 1}), npcPlacement("hawk", "hawker", {3, 2})};
        db.maps.emplace("yard", yard);
    }

    static NpcPlacement npcPlacement(std::string id, std::string npcTemplate, TilePos pos) {
        NpcPlacement placement;
        placement.id = std::move(id);
        placement.template_ = std::move(npcTemplate);
        placement.pos = pos;
        return placement;
    }

    static GameState yardGame() {
        GameState state;
        state.map = "yard";
        addPlayer(state, 0, standingCharacter(1, {1, 1}));
        Entity osk = standingCharacter(2, {5, 1}, "osk");
        osk.template_ = "warden";
        addEntity(state, osk);
        Entity hawk = standingCharacter(3, {3, 2}, "hawk");
        hawk.template_ = "hawker";
        addEntity(state, hawk);
        return state;
    }

    static Entity& character(GameState& state, std::uint8_t player = 0) { return *state.playerCharacter(player); }

    CommandVerdict validate(const GameState& state, const std::string& target, std::uint8_t player = 0) const {
        return validateInteract({state, db, player}, Interact{target});
    }
    EventList apply(GameState& state, const std::string& target, std::uint8_t player = 0) const {
        return applyInteract({state, db, player}, Interact{target});
    }

    ContentDB db;
};

}  // namespace bw::test
