// Entering a map: players placed around the spawn point in the search's order and never on an
// NPC's cell, a refused entry that changes nothing, loose items laid once (per player in co-op),
// clothes bound to another map taken off, downed NPCs left behind, and the old map's NPCs
// stored and brought back.
#include "engine/sim/start/map_entry.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "engine/sim/start/new_game.hpp"
#include "engine/state/npc_storage.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

// The fields not named here keep the defaults of a fresh NpcPlacement. Strings are taken by value
// and moved in, so a call may pass literals or temporaries.
NpcPlacement npcAt(std::string id, std::string npcTemplate, TilePos pos) {
    NpcPlacement placement;
    placement.id = std::move(id);
    placement.template_ = std::move(npcTemplate);
    placement.pos = pos;
    return placement;
}

// The count is the size of one stack: "knives" with count 2 becomes a single ground item holding
// two knives, not two ground items.
ItemPlacement itemAt(std::string id, std::string item, TilePos pos, std::int32_t count) {
    ItemPlacement placement;
    placement.id = std::move(id);
    placement.item = std::move(item);
    placement.pos = pos;
    placement.count = count;
    return placement;
}

// "field": 5 x 5 of dirt, the spawn "door" at (1,1) with the guard (a warden) east of it and the
// raider (capturable) in a corner; two loose items, one a quest item. "walls": nothing walkable.
// "closet": one walkable cell. Games start on the sample game's "wells".
class EnterMap : public ::testing::Test {
protected:
    EnterMap() : db(worldSource()) {
        MapDoc field = openMap("field", 5, 5);
        field.spawns = {SpawnPoint{"door", {1, 1}}};
        field.npcs = {npcAt("guard", "warden", {2, 1}), npcAt("r1", "raider", {4, 0})};
        field.items = {itemAt("knives", "knife", {4, 4}, 2), itemAt("note", "letter", {4, 3}, 1)};
        db.maps["field"] = field;
        db.maps["walls"] = gridMap("walls", {"ww", "ww"});
        db.maps["closet"] = gridMap("closet", {"wdw"});

        // Copied by value, so renaming it and making it capturable leaves the warden, and with it
        // the guard, as they were. Only the raider has a capture entry, which is what sets the two
        // apart when both are downed.
        NpcTemplate raider = *db.findNpcTemplate("warden");
        raider.id = "raider";
        raider.capture.emplace();
        raider.capture->stateVar = "raider_fate";
        db.npcTemplates["raider"] = raider;
        WorldVariable fate;
        fate.id = "raider_fate";
        fate.type = VarType::Enum;
        // The order matters: the variable is read back as an index into this list, so "free" is 0
        // and "escaped" is 1.
        fate.values = {"free", "escaped"};
        db.worldState.variables.push_back(fate);
    }

    // A failed start is recorded as a test failure and gives an empty state, which avoids reading
    // an empty optional; the test calling it still goes on.
    GameState game(std::int32_t players) {
        NewGame made = newGame(db, "wells", players, 7);
        EXPECT_EQ(made.error, "");
        return made.state.value_or(GameState{});
    }

    // Cells come in the order of the player slots, so an expected list also pins down which player
    // stands where. Each slot's entity must exist, as the lookup is not checked for null.
    static std::vector<TilePos> playerCells(const GameState& state) {
        std::vector<TilePos> cells;
        for (const PlayerSlot& slot : state.players) cells.push_back(state.findEntity(slot.entity)->pos);
        return cells;
    }

    // Gives null when no entity has that instance name. The pointer goes into the entities vector,
    // so look the NPC up again after an entry or anything else that adds or removes entities.
    static Entity* npc(GameState& state, const std::string& instance) {
        for (Entity& entity : state.entities)
            if (entity.instance == instance) return &entity;
        return nullptr;
    }

    // The test framework builds a new fixture for each test, so a test may add items or maps here
    // without the others seeing them.
    ContentDB db;
};

TEST_F(EnterMap, PlayersStandAroundTheSpawnInSearchOrderOffNpcCells) {
    struct Case {
        const char* name;
        std::string spawn;
        std::int32_t players;
        std::vector<TilePos> cells;
    };
    // The search tries the start cell, then east, south, west and north. In the last case no spawn
    // matches, so it starts at the middle of the 5 x 5 map, (2, 2), where the cells to the east
    // and south are free.
    const std::vector<Case> cases = {
        {"alone on the spawn point", "door", 1, {{1, 1}}},
        // East of the door is the guard's cell: then south, west, north.
        {"four around it", "door", 4, {{1, 1}, {1, 2}, {0, 1}, {1, 0}}},
        {"no such spawn point: the centre", "gate", 3, {{2, 2}, {3, 2}, {2, 3}}},
    };
    for (const Case& c : cases) {
        GameState state = game(c.players);
        // An entry that succeeds returns no value; a refused one returns its error text.
        ASSERT_EQ(enterMap(state, db, "field", c.spawn), std::nullopt) << c.name;
        EXPECT_EQ(playerCells(state), c.cells) << c.name;
        EXPECT_EQ(state.map, "field") << c.name;
    }
}

TEST_F(EnterMap, ArrivalsStopWalkingAndActiveCompanionsComeAlong) {
    GameState state = game(1);
    Entity& player = *state.findEntity(1);
    // Each of these gets a value other than its resting one, so the checks after the entry can
    // tell a reset from a field that was never set.
    player.path = {{2, 1}};
    player.stepCooldown = 3;
    player.interactTarget = "town_pump";
    player.seat = "bench";
    // All three start at (9, 9), outside the 5 x 5 field, so a cell on the field can only come
    // from being placed by the entry.
    for (const std::uint32_t id : {20u, 21u, 22u}) {
        Entity companion = actor(id, "", {9, 9});
        companion.companion = true;
        companion.path = {{8, 9}};
        state.entities.push_back(companion);
    }
    // Moves the counter past the ids given by hand, so that NPCs made on entering the field cannot
    // share one with a companion.
    state.nextEntityId = 23;
    state.party = {PartyMember{"warden", "wells", "osk", 20, 0, 0, PartyStatus::Active},
                   PartyMember{"warden", "wells", "osk", 99, 0, 0, PartyStatus::Active},  // no entity
                   PartyMember{"warden", "wells", "osk", 21, 0, 0, PartyStatus::Active},
                   PartyMember{"warden", "wells", "osk", 22, 0, 0, PartyStatus::Dismissed}};
    state.battle.emplace();
    state.departure.emplace();
    state.onWorldMap = true;

    ASSERT_EQ(enterMap(state, db, "field", "door"), std::nullopt);
    EXPECT_FALSE(state.battle || state.departure || state.onWorldMap);
    // Looked up afresh: the companions added above, and the entry itself, may have moved the
    // entities in memory, so the earlier reference must not be used here.
    const Entity& arrived = *state.findEntity(1);
    EXPECT_EQ(arrived.pos, (TilePos{1, 1}));
    EXPECT_TRUE(arrived.path.empty());
    EXPECT_EQ(arrived.stepCooldown, 0);
    EXPECT_EQ(arrived.interactTarget, "");
    EXPECT_EQ(arrived.seat, "");
    // Companions carry on the players' search: the player has (1, 1), the guard holds (2, 1), so
    // the next cells are (1, 2) and (0, 1). The party member without an entity, listed between
    // these two, uses up no cell.
    EXPECT_EQ(state.findEntity(20)->pos, (TilePos{1, 2}));
    EXPECT_EQ(state.findEntity(21)->pos, (TilePos{0, 1}));
    EXPECT_TRUE(state.findEntity(21)->path.empty());
    EXPECT_EQ(state.findEntity(22), nullptr) << "a dismissed companion's entity does not follow";
}

TEST_F(EnterMap, ACompanionWithNoRoomKeepsItsPlace) {
    GameState state = game(1);
    Entity companion = actor(20, "", {9, 9});
    companion.companion = true;
    companion.path = {{8, 9}};
    state.entities.push_back(companion);
    state.party = {PartyMember{"warden", "wells", "osk", 20, 0, 0, PartyStatus::Active}};
    // The closet has one walkable cell, (1, 0), and the player takes it. Unlike a player without
    // room, a companion without room does not refuse the entry; it loses its path but keeps its
    // old coordinates.
    ASSERT_EQ(enterMap(state, db, "closet", ""), std::nullopt);
    EXPECT_EQ(state.findEntity(1)->pos, (TilePos{1, 0}));
    EXPECT_EQ(state.findEntity(20)->pos, (TilePos{9, 9}));
    EXPECT_TRUE(state.findEntity(20)->path.empty());
}

TEST_F(EnterMap, ARefusedEntryChangesNothing) {
    struct Case {
        std::string map;
        std::int32_t players;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"nowhere", 1, "unknown map 'nowhere'"},
        {"walls", 1, "no walkable tile for player 1 on map 'walls'"},
        // Player 1 fits; player 2 does not, and player 1 must not have moved either.
        {"closet", 2, "no walkable tile for player 2 on map 'closet'"},
    };
    for (const Case& c : cases) {
        GameState state = game(c.players);
        // A downed NPC and a battle are things a successful entry would change, so a refusal that
        // came after part of the work was done would show in the hash.
        npc(state, "osk")->combat->downed = 2;
        state.battle.emplace();
        const std::uint64_t before = stateHash(state);
        EXPECT_EQ(enterMap(state, db, c.map, "door"), c.error) << c.map;
        EXPECT_EQ(stateHash(state), before) << c.map;
    }
}

TEST_F(EnterMap, LooseItemsAreLaidOnTheFirstVisitOnlyAndOncePerPlayerInCoop) {
    // Keeps only what lies on the field, so items on the starting map do not disturb the
    // comparison. The order on the ground is kept and is part of what is checked.
    const auto fieldItems = [](const GameState& state) {
        std::vector<GroundItem> items;
        for (const GroundItem& item : state.ground)
            if (item.map == "field") items.push_back(item);
        return items;
    };
    const GroundItem knives{"knives", "field", {4, 4}, {"knife", 2}, std::nullopt, 0};
    const GroundItem note{"note", "field", {4, 3}, {"letter", 1}, std::nullopt, 0};
    GroundItem knivesFor0 = knives;
    knivesFor0.forPlayer = 0;
    GroundItem knivesFor1 = knives;
    knivesFor1.forPlayer = 1;

    GameState alone = game(1);
    ASSERT_EQ(enterMap(alone, db, "field", "door"), std::nullopt);
    EXPECT_EQ(fieldItems(alone), (std::vector<GroundItem>{knives, note}));

    GameState pair = game(2);
    ASSERT_EQ(enterMap(pair, db, "field", "door"), std::nullopt);
    // Each player gets a full stack of two knives, not a share of it, and the copies lie next to
    // each other in player order. The quest item is laid once, with no player set.
    EXPECT_EQ(fieldItems(pair), (std::vector<GroundItem>{knivesFor0, knivesFor1, note}));
    // The list is not in the order of first visits: the game began on "wells", yet "field" comes
    // first.
    EXPECT_EQ(pair.visitedMaps, (std::vector<std::string>{"field", "wells"}));

    // This empties the ground of both maps, so the check below covers the return to "wells" as
    // well as the one to "field".
    pair.ground.clear();  // all picked up
    ASSERT_EQ(enterMap(pair, db, "wells", "gate"), std::nullopt);
    ASSERT_EQ(enterMap(pair, db, "field", "door"), std::nullopt);
    EXPECT_TRUE(pair.ground.empty()) << "a map visited before lays nothing again";
    EXPECT_EQ(pair.visitedMaps, (std::vector<std::string>{"field", "wells"}));
}

TEST_F(EnterMap, ClothesBoundToAnotherMapComeOffAndTheOldOnesGoBackOn) {
    // Copies of the coat and the hat, so the bound clothes are worn in the same slots as the
    // ordinary ones they replace.
    ItemDef uniform = *db.findItem("coat");
    uniform.id = "uniform";
    uniform.onlyOn = "wells";
    db.items["uniform"] = uniform;
    ItemDef mask = *db.findItem("hat");
    mask.id = "mask";
    mask.onlyOn = "field";
    db.items["mask"] = mask;

    GameState state = game(1);
    Kit& kit = *state.findEntity(1)->inventory;
    kit.items.insert(kit.items.end(), {{"coat", 1}, {"hat", 1}, {"uniform", 1}, {"mask", 1}});
    kit.armor = "uniform";
    kit.changedOutOf = {"coat"};
    // A copy, not a reference, so it still holds the kit as it was before the entry.
    const Kit worn = kit;
    ASSERT_EQ(enterMap(state, db, "wells", "gate"), std::nullopt);
    EXPECT_EQ(*state.findEntity(1)->inventory, worn) << "nothing worn is bound elsewhere: nothing changes";

    state.findEntity(1)->inventory->head = "mask";
    // Two garments wait, but only the uniform is bound elsewhere. Entering the field swaps it for
    // the coat, while the mask stays on; the list is emptied all the same, so the hat is no longer
    // remembered.
    state.findEntity(1)->inventory->changedOutOf = {"coat", "hat"};
    ASSERT_EQ(enterMap(state, db, "field", "door"), std::nullopt);
    const Kit& after = *state.findEntity(1)->inventory;
    EXPECT_EQ(after.armor, "coat");
    EXPECT_EQ(after.head, "mask") << "bound to this map: it stays on, and the hat waits";
    EXPECT_TRUE(after.changedOutOf.empty());
    EXPECT_EQ(after.weapon, "knife");
}

TEST_F(EnterMap, NpcsOfTheMapLeftAreStoredAndADownedCaptiveGetsAway) {
    GameState state = game(1);
    ASSERT_EQ(enterMap(state, db, "field", "door"), std::nullopt);
    Entity* guard = npc(state, "guard");
    Entity* raider = npc(state, "r1");
    ASSERT_TRUE(guard && raider);
    guard->combat->downed = 2;
    guard->pos = {3, 3};
    raider->combat->downed = 1;
    // The id is saved as a number because the guard's entity is gone once the map is left.
    const std::uint32_t oldGuardId = guard->id;

    ASSERT_EQ(enterMap(state, db, "wells", "gate"), std::nullopt);
    EXPECT_EQ(npc(state, "guard"), nullptr);
    // Stored NPCs are found by map and instance name together, not by entity id.
    ASSERT_NE(findNpcState(state, "field", "guard"), nullptr);
    EXPECT_EQ(findNpcState(state, "field", "guard")->combat->downed, 0) << "it gets up";
    EXPECT_TRUE(findNpcState(state, "field", "r1")->combat->fled);
    EXPECT_EQ(getVar(&state, db, "raider_fate"), 1) << "escaped";
    EXPECT_NE(npc(state, "osk"), nullptr);

    ASSERT_EQ(enterMap(state, db, "field", "door"), std::nullopt);
    EXPECT_EQ(npc(state, "r1"), nullptr) << "it got away for good";
    guard = npc(state, "guard");
    ASSERT_NE(guard, nullptr);
    // The guard comes back as a new entity with a higher id, but with its stored position: (3, 3),
    // where it was left, not its placement at (2, 1).
    EXPECT_GT(guard->id, oldGuardId);
    EXPECT_EQ(guard->pos, (TilePos{3, 3}));
    EXPECT_EQ(guard->combat->downed, 0);
    EXPECT_NE(findNpcState(state, "wells", "osk"), nullptr);
}

}  // namespace
}  // namespace bw::test
