// Tended ground: a mower walked over lawn marks each cell once and counts it; what keeps a rule
// from applying (the tool, the zone, a floor over the lawn, who walks); a battle stops it.
#include "engine/sim/tick/tick_tending.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "engine/sim/tick/world_tick.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

// "garden", 5 x 3: lawn ('l') on the middle row, dirt elsewhere; a rule for lawn and a mower that
// counts into "mown"; player 0's character at (0,1) carrying a mower.
struct Garden {
    // Starts from the shared world source and adds just what tending needs: a lawn tile, a map, an
    // Int counter, one rule and the tool it asks for. Each test builds its own Garden, so edits to
    // the rule or the map never leak into another test.
    Garden() : db(worldSource()) {
        TileDef lawn;
        lawn.id = "lawn";
        lawn.name = "Lawn";
        db.tiles["lawn"] = lawn;
        MapDoc garden = gridMap("garden", {"ddddd", "lllll", "ddddd"});
        garden.tileKeys.push_back(TileKey{"l", "lawn"});
        MapZone beds;
        // The corners span columns 3 to 4 over all three rows, so lawn cell (1,1) lies outside the
        // zone and (3,1) inside it.
        beds.id = "beds";
        beds.from = {3, 0};
        beds.to = {4, 2};
        garden.zones = {beds};
        db.maps["garden"] = garden;
        WorldVariable mown;
        mown.id = "mown";
        mown.type = VarType::Int;
        db.worldState.variables.push_back(mown);
        // The last field is the zone. Left empty here, it lets the rule apply anywhere on the map;
        // cases below fill it in to narrow the rule.
        db.config.tending = {TendingRule{"lawn", "mower", "fx.mown", "land.green", "mown", ""}};
        db.items["mower"] = itemDef("mower");

        state.map = "garden";
        addPlayer(state, 0, standingCharacter(1, {0, 1}));
        state.entities[0].inventory->items = {{"mower", 1}};
    }

    // Places the character directly and runs the tending pass alone, so no path, cooldown or full
    // tick takes part in the result.
    void tendAt(TilePos cell) {
        state.findEntity(1)->pos = cell;
        tendGround(state, db);
    }
    std::int32_t mown() const { return getVar(&state, db, "mown"); }

    ContentDB db;
    GameState state;
};

// The look fields come in the opposite order to the rule's: "fx.mown" precedes "land.green" there
// and follows it here.
Decal mownDecal(TilePos cell) { return Decal{"garden", cell, "land.green", "fx.mown"}; }

TEST(TendedGround, EachLawnCellWalkedWithAMowerIsMarkedAndCountedOnce) {
    Garden garden;
    // Decals are compared as an ordered list, so this also pins that marks are appended in the
    // order the cells were walked.
    for (const TilePos cell : {TilePos{1, 1}, TilePos{2, 1}, TilePos{3, 1}}) garden.tendAt(cell);
    EXPECT_EQ(garden.state.decals, (std::vector<Decal>{mownDecal({1, 1}), mownDecal({2, 1}), mownDecal({3, 1})}));
    EXPECT_EQ(garden.mown(), 3);

    // The way back begins on (3,1), where the character already stands, so staying put is covered
    // as well as returning.
    for (const TilePos cell : {TilePos{3, 1}, TilePos{2, 1}, TilePos{1, 1}}) garden.tendAt(cell);
    EXPECT_EQ(garden.state.decals.size(), 3u) << "walking the same cells again adds nothing";
    EXPECT_EQ(garden.mown(), 3);

    garden.tendAt({1, 0});
    EXPECT_EQ(garden.state.decals.size(), 3u) << "dirt is no lawn";
}

TEST(TendedGround, ARuleAppliesOnlyWithItsToolInItsZoneOnBareLawnUnderAStandingPlayer) {
    struct Case {
        const char* name;
        std::function<void(Garden&)> change;
        bool marks;
    };
    const Case cases[] = {
        {"no mower", [](Garden& g) { g.state.entities[0].inventory->items.clear(); }, false},
        {"a rule without a tool", [](Garden& g) {
             g.state.entities[0].inventory->items.clear();
             g.db.config.tending[0].tool.clear();
         }, true},
        {"outside the rule's zone", [](Garden& g) { g.db.config.tending[0].zone = "beds"; }, false},
        {"inside the rule's zone", [](Garden& g) {
             g.db.config.tending[0].zone = "beds";
             g.state.entities[0].pos = {3, 1};
         }, true},
        {"a zone the map lacks", [](Garden& g) { g.db.config.tending[0].zone = "lawns"; }, false},
        {"a floor laid over the lawn", [](Garden& g) { g.db.maps["garden"].layers.floor = {".....", "ddddd", "....."}; },
         false},
        {"a lawn floor over dirt", [](Garden& g) {
             // The mirror of the case before: the ground at (1,0) is dirt, but the floor above it
             // is lawn, and the floor decides.
             g.db.maps["garden"].layers.floor = {"lllll", ".....", "....."};
             g.state.entities[0].pos = {1, 0};
         }, true},
        {"a dead character", [](Garden& g) { g.state.entities[0].combat->dead = true; }, false},
        {"a character without an inventory", [](Garden& g) { g.state.entities[0].inventory.reset(); }, false},
        {"an NPC with a mower", [](Garden& g) {
             // Moves the player onto dirt, so a mark could only come from the NPC standing on the
             // lawn.
             g.state.entities[0].pos = {0, 0};
             Entity gardener = standingCharacter(2, {1, 1}, "gardener");
             gardener.inventory->items = {{"mower", 1}};
             addEntity(g.state, gardener);
         }, false},
        {"a decal of that shape on another map's cell", [](Garden& g) {
             // Same cell, same look, other map: the map id has to be part of the duplicate check,
             // or this lawn would count as already mown.
             g.state.decals = {Decal{"elsewhere", {1, 1}, "land.green", "fx.mown"}};
         }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Garden garden;
        // Set before the change runs, so a case that needs another cell can override it.
        garden.state.entities[0].pos = {1, 1};
        c.change(garden);
        tendGround(garden.state, garden.db);
        EXPECT_EQ(garden.mown(), c.marks ? 1 : 0);
    }
}

TEST(TendedGround, NothingIsTendedDuringABattle) {
    Garden garden;
    garden.state.entities[0].pos = {1, 1};
    garden.state.battle = Battle{{1}, 0, 1, 0};
    tick(garden.state, garden.db);
    EXPECT_EQ(garden.state.decals, std::vector<Decal>{});

    // The character has not moved between the two ticks, so the mark depends on where it stands,
    // not on a fresh step.
    garden.state.battle.reset();
    tick(garden.state, garden.db);
    EXPECT_EQ(garden.state.decals, (std::vector<Decal>{mownDecal({1, 1})})) << "and the tick tends once it is over";
}

}  // namespace
}  // namespace bw::test
