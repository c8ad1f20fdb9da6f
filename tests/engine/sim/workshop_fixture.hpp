// A yard with tasks and a locked door for the task and lock commands' tests, reach 1:
//
//   . . . b # . .     b a barrel (no task)           # brick
//   P . . p # . s     p the pump (tool, done once)    s a still beyond the wall (a loom)
//   . . . . V . .     V the vault door, locked: key, picking 40 (a minigame) or prying 30
//   Q . l . # . .     l the loom (no tool, no end)   P player 0 (entity 1), Q player 1 (entity 2)
#pragma once

#include <string>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"
#include "tests/engine/sim/sim_fixture.hpp"  // standingCharacter, kitOf, sheetOf
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {

inline ObjectTemplate taskObject(std::string id, TaskDef task) {
    ObjectTemplate object;
    object.id = id;
    object.name = std::move(id);
    object.color = "land.sand";
    object.task = std::move(task);
    return object;
}

inline StatDef lockSkill(std::string id, std::string name, std::string minigame = {}) {
    StatDef def;
    def.id = std::move(id);
    def.name = std::move(name);
    def.minigame = std::move(minigame);
    return def;
}

class Workshop : public ::testing::Test {
protected:
    Workshop() : db(worldSource()) {
        db.config.interactRange = 1;
        db.stats.skills = {lockSkill("picking", "Picking", "pick"), lockSkill("prying", "Prying")};
        for (ItemDef item : {itemDef("wrench"), itemDef("brass_key")}) db.items.emplace(item.id, item);

        // The pump fills a canteen, and needs doing only while its user has none.
        TaskDef pump;
        pump.verb = "pump";
        pump.tool = "wrench";
        Condition canteen;
        canteen.item = "canteen";
        canteen.gte = 1;
        pump.when.emplace().none = {canteen};
        pump.effects.items = {{"canteen", 1}};
        pump.effects.log = "Water runs.";
        TaskDef loom;
        loom.verb = "weave";
        loom.effects.water = 2;
        db.objects.emplace("handpump", taskObject("handpump", pump));
        db.objects.emplace("loom", taskObject("loom", loom));

        MapDoc yard = gridMap("yard", {"ddddddd", "ddddddd", "ddddddd", "ddddddd"},
                              {"....#..", "....#..", ".......", "....#.."});
        ObjectPlacement vault = placed("vault", "door", {4, 2});
        vault.lock = LockDef{"brass_key", "picking", 40, "prying", 30};
        yard.objects = {placed("barrel", "barrel", {3, 0}), placed("pump", "handpump", {3, 1}),
                        placed("still", "loom", {6, 1}), vault, placed("loom", "loom", {2, 3})};
        db.maps.emplace("yard", yard);
    }

    GameState inYard() const {
        GameState state;
        state.map = "yard";
        addPlayer(state, 0, standingCharacter(1, {0, 1}));
        addPlayer(state, 1, standingCharacter(2, {0, 3}));
        return state;
    }

    ContentDB db;
};

inline CommandVerdict verdictOf(const char* refusal) {
    return *refusal ? CommandVerdict::refuse(refusal) : CommandVerdict::accept();
}

}  // namespace bw::test
