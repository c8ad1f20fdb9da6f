// Where decorations may be set down: every refusal in its order on one patio, the flood fill that
// keeps a blocking decoration from shutting part of the map off, and the kinds a zone takes.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/rules/decoration_rules.hpp"
#include "engine/rules/map_view.hpp"
#include "tests/engine/rules/decoration_fixture.hpp"

namespace bw::test {
namespace {

// Asks the placement rules about single cells of the fixture's patio and compares the exact
// refusal text, where nullopt means the decoration may go down. refusal() takes a new view of the
// current map for each call, with the actor's cell as the start of the flood, so a test may edit
// the content first and then ask. The flood fill and the zone check are also called directly,
// which shows whether a wrong refusal comes from them or from the order of the rules.
class DecorationRules : public DecorationFixture {
protected:
    std::optional<std::string_view> refusal(const std::string& object, TilePos cell) const {
        const MapView view = currentMapDoc(state, db);
        return decorationRefusal(state, db, *view.content, *view.map(), object, cell, kActor);
    }
};

// Rows of '1' (reached) and '0', for readable failures.
std::vector<std::string> rowsOf(const std::vector<std::uint8_t>& reached, std::int32_t width) {
    // Cells lie row by row, so index i is column i % width of row i / width, and a new string
    // starts at each multiple of width. The width must be above 0 unless the list is empty.
    std::vector<std::string> rows;
    for (std::size_t i = 0; i < reached.size(); ++i) {
        if (i % static_cast<std::size_t>(width) == 0) rows.emplace_back();
        rows.back() += reached[i] ? '1' : '0';
    }
    return rows;
}

TEST_F(DecorationRules, RefusesWhereItWouldBeInTheWay) {
    struct Case {
        const char* what;
        const char* object;
        TilePos cell;
        // The text is compared as well, so a cell that breaks several rules also pins down which
        // one speaks first: (8, 0) lies in no zone, yet must answer "off the map".
        std::optional<std::string_view> expected;
    };
    // Free cells such as (2, 1) carry the cases about the object itself, so nothing else can
    // refuse them. The cases that block the way follow from the map: (3, 1) is the only walkable
    // neighbour of the doorway on the yard's side, and (4, 4) the only one of (5, 4). A barrel on
    // (5, 4) itself cuts off no other cell, so it is allowed.
    const std::vector<Case> cases = {
        {"a template the content lacks", "ghost", {2, 1}, "not a thing you can set down"},
        {"past the right edge", "rug", {8, 0}, "off the map"},
        {"above the top", "rug", {2, -1}, "off the map"},
        {"in a zone without decorations", "rug", kLawn, "not somewhere you can set things down"},
        {"in no zone at all", "rug", {6, 1}, "not somewhere you can set things down"},
        {"a hanging thing away from the hull", "awning", {2, 1}, "nothing to hang it from"},
        {"a hanging thing on the hull", "awning", kHullCell, std::nullopt},
        {"a wall", "rug", {4, 0}, "something's in the way"},
        {"an object of the map", "rug", kBarrel, "something's in the way"},
        {"a decoration set down before", "rug", kPlanter, "something's in the way"},
        {"a standing guard", "rug", kGuard, "someone's standing there"},
        {"the actor's own cell", "rug", kActor, "someone's standing there"},
        {"a corpse is no one", "rug", kCorpse, std::nullopt},
        {"an NPC's placement, though it walked off", "rug", kNpcSpot, "that's somebody's spot"},
        {"an item on the floor", "rug", kStool, "there's something on the floor there"},
        {"an item only the other player sees", "rug", kPrivateStool, "there's something on the floor there"},
        {"an item on another map", "rug", kOtherMapStool, std::nullopt},
        {"the exit itself, even flat", "rug", kExit, "that's the way out"},
        {"flat, diagonally next to the exit", "rug", {1, 1}, std::nullopt},
        {"blocking, diagonally next to the exit", "barrel", {1, 1}, "too close to the way out"},
        {"blocking, beside the exit", "barrel", {1, 0}, "too close to the way out"},
        {"blocking, two cells from the exit", "barrel", {2, 1}, std::nullopt},
        {"a spawn point", "rug", kSpawn, "that's where people come in"},
        {"blocking in the doorway to the room", "barrel", kDoorway, "it would block the way"},
        {"flat in the doorway", "rug", kDoorway, std::nullopt},
        {"blocking in the corridor to the dead end", "barrel", kCorridor, "it would block the way"},
        {"blocking at the dead end", "barrel", kDeadEnd, std::nullopt},
        {"blocking in the only way to the doorway", "barrel", {3, 1}, "it would block the way"},
    };
    for (const Case& c : cases) EXPECT_EQ(refusal(c.object, c.cell), c.expected) << c.what;
}

TEST_F(DecorationRules, AHiddenExitStandsAsideButAHiddenNpcKeepsItsSpot) {
    // The fixture's state sets no "gate_open", so a condition asking for 1 doesn't hold and hides
    // whatever carries it.
    Condition never;
    never.var = "gate_open";
    never.eq = 1;
    MapDoc& patio = db.maps.at("patio");
    patio.exits[0].when = never;
    patio.npcs[0].visibleWhen = never;
    EXPECT_EQ(refusal("rug", kExit), std::nullopt);
    // Closeness to the exit was the only thing against a barrel here, so hiding the exit frees the
    // neighbouring cells too.
    EXPECT_EQ(refusal("barrel", {1, 1}), std::nullopt);
    EXPECT_EQ(refusal("rug", kNpcSpot), "that's somebody's spot");
}

TEST_F(DecorationRules, TheFloodStartsWhereTheActorStands) {
    // From inside the room, blocking the doorway cuts off the whole yard instead.
    const MapView view = currentMapDoc(state, db);
    // These calls pass their own start, since refusal() fixes it to the actor's cell. (5, 0) lies
    // in the room east of the doorway.
    EXPECT_EQ(decorationRefusal(state, db, *view.content, *view.map(), "barrel", kDoorway, {5, 0}),
              "it would block the way");
    // A spot nobody can reach from the actor is lost to nobody.
    EXPECT_EQ(decorationRefusal(state, db, *view.content, *view.map(), "barrel", kDoorway, {-1, -1}), std::nullopt);
}

TEST_F(DecorationRules, ReachableCellsFloodOverWalkableGround) {
    // The view's map counts here, not the stored one: the planter is a decoration in the state,
    // and its cell (1, 2) has to read 0.
    const MapView view = currentMapDoc(state, db);
    const MapDoc& live = *view.map();
    // Walls, the water, the barrel and the planter set down are never entered.
    const std::vector<std::string> fromActor = {"11110111", "11111101", "10110111", "10110000", "11111100"};
    // Only ground and objects stop the flood. The guard's cell (2, 2) and the cook's spot (2, 0)
    // read 1.
    EXPECT_EQ(rowsOf(reachableCells(db, live, kActor), live.width), fromActor);
    // A start on a wall counts itself and floods on from there.
    std::vector<std::string> fromWall = fromActor;
    // The wall at (4, 0) touches both the yard and the room, which the doorway joins anyway, so
    // its own cell is the only difference.
    fromWall[0][4] = '1';
    EXPECT_EQ(rowsOf(reachableCells(db, live, {4, 0}), live.width), fromWall);

    // The map is 8 wide, so x = 8 is just outside. Turned into an index unchecked it would be 8,
    // the walkable cell (0, 1). The result keeps its full size of 8 * 5 = 40 cells, all 0.
    const std::vector<std::uint8_t> offMap = reachableCells(db, live, {8, 0});
    EXPECT_EQ(offMap, std::vector<std::uint8_t>(40, 0));
}

TEST_F(DecorationRules, ReachableCellsStopAtAClosedOffPocket) {
    // The wall column at x = 2 runs through both rows, so neither side can reach the other and the
    // two floods share no cell.
    const MapDoc pocket = gridMap("pocket", {"dd#d", "dd#d"});
    EXPECT_EQ(rowsOf(reachableCells(db, pocket, {0, 0}), 4), (std::vector<std::string>{"1100", "1100"}));
    EXPECT_EQ(rowsOf(reachableCells(db, pocket, {3, 1}), 4), (std::vector<std::string>{"0001", "0001"}));
}

TEST_F(DecorationRules, ZonesTakeAnyDecorationOrOnlyTheirKinds) {
    // Zones are part of the stored map, so this check needs no view and no state.
    const MapDoc& patio = *db.findMap("patio");
    struct Case {
        const char* what;
        std::vector<std::string> tags;
        TilePos cell;
        bool accepted;
    };
    // One zone that takes the item is enough. (7, 2) lies in both the hull and the bed: the bed
    // wants "plant", but the hull has no list, so a "lamp" passes.
    const std::vector<Case> cases = {
        {"any kind in the yard", {}, {2, 1}, true},
        {"the bed's kind", {"plant"}, kBedCell, true},
        {"one of several tags is the bed's kind", {"lamp", "plant"}, kBedCell, true},
        {"another kind in the bed", {"lamp"}, kBedCell, false},
        {"no kind in the bed", {}, kBedCell, false},
        {"the bed overlaps the hull, which takes anything", {"lamp"}, {7, 2}, true},
        {"a zone without decorations", {}, kLawn, false},
        {"outside every zone", {}, {6, 1}, false},
    };
    for (const Case& c : cases) {
        ItemDef item = itemDef("thing", c.tags);
        // The object stays the same throughout, so only the item's tags and the cell can decide.
        item.decor = "barrel";
        EXPECT_EQ(zoneAcceptsDecoration(patio.zones, c.cell, item), c.accepted) << c.what;
    }
}

}  // namespace
}  // namespace bw::test
