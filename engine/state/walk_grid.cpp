// Walk costs of cells from tiles, objects, NPCs and doors, and the grids built from them.
#include "engine/state/walk_grid.hpp"

#include <algorithm>
#include <array>

#include "engine/content/db/content_db.hpp"

namespace bw {
namespace {

// What one layer's tile key says about a cell.
struct TileClass {
    bool present = false;  // the key names a tile
    bool blocks = false;   // that tile blocks, or the content lacks it
    std::int32_t cost = 0;
};

// Three outcomes: a key the map doesn't name gives an absent tile, a tile that blocks or has no
// definition gives a blocking one, and the rest carry their `moveCost`.
TileClass classify(const ContentDB& db, const MapDoc& map, char key) {
    const std::string* id = map.findTileKey(key);
    // Absent is not blocked: a cell with an empty floor layer still stands on its ground tile.
    if (!id) return {};
    const TileDef* tile = db.findTile(*id);
    if (!tile || tile->blocksMovement) return {true, true, 0};
    // A negative `moveCost` counts as 0 here, and `combine` then lifts it to the ground cost.
    return {true, false, std::max(tile->moveCost, 0)};
}

// One blocking layer closes the cell; otherwise the dearest layer sets the price, not the sum.
// Ground 100 under floor 150 costs 150, and ground 40 alone costs 100.
std::int32_t combine(const TileClass& ground, const TileClass& floor, const TileClass& walls) {
    if (ground.blocks || floor.blocks || walls.blocks) return 0;
    if (!ground.present && !floor.present) return 0;  // a walls tile alone stands on nothing
    // `kGroundCost` among the candidates keeps a walkable cell from coming out as 0, which means
    // blocked everywhere.
    return std::max({ground.cost, floor.cost, walls.cost, kGroundCost});
}

constexpr std::array<MapLayer, 3> kLayers{MapLayer::Ground, MapLayer::Floor, MapLayer::Walls};

// An object in the way whatever its state: a door is not, since it opens.
bool alwaysBlocks(const ContentDB& db, const ObjectPlacement& placement) {
    // A placement whose template is missing blocks here; `isDoor` says false for it, so no open
    // state can clear it.
    const ObjectTemplate* object = db.findObject(placement.template_);
    return !object || (!object->door && object->blocksMovement);
}

bool isDoor(const ContentDB& db, const ObjectPlacement& placement) {
    const ObjectTemplate* object = db.findObject(placement.template_);
    return object && object->door;
}

// Entities with an empty `instance` never block, and one without `combat` counts as living.
// Passing the walker's own id keeps it from blocking the cell it stands on.
bool livingNpcOn(const Entity& entity, TilePos cell, std::uint32_t walker) {
    return !entity.instance.empty() && entity.id != walker && entity.pos == cell &&
           !(entity.combat && entity.combat->dead);
}

}  // namespace

std::int32_t tileWalkCost(const ContentDB& db, const MapDoc& map, TilePos cell) {
    if (!map.inBounds(cell)) return 0;
    std::array<TileClass, 3> classes;
    for (std::size_t i = 0; i < kLayers.size(); ++i) classes[i] = classify(db, map, map.cellChar(kLayers[i], cell));
    return combine(classes[0], classes[1], classes[2]);
}

// Unlike the grid's entries, this cost isn't capped at `kMaxCellCost`.
std::int32_t cellWalkCost(const ContentDB& db, const MapDoc& map, TilePos cell) {
    const std::int32_t cost = tileWalkCost(db, map, cell);
    if (cost == 0) return 0;
    for (const ObjectPlacement& placement : map.objects)
        if (placement.pos == cell && alwaysBlocks(db, placement)) return 0;
    return cost;
}

WalkGrid buildWalkGrid(const ContentDB& db, const MapDoc& map) {
    WalkGrid grid;
    // The empty grid has width and height 0, so `contains` is false for every cell and the later
    // closing steps leave it alone.
    if (map.width < 1 || map.height < 1 || map.width > kMaxMapSide || map.height > kMaxMapSide) return grid;
    grid.width = map.width;
    grid.height = map.height;
    grid.cost.assign(grid.cellCount(), 0);

    // The same key means the same tile all over the map, so each key is looked up once.
    std::array<TileClass, 256> byKey;
    for (std::size_t c = 0; c < byKey.size(); ++c) byKey[c] = classify(db, map, static_cast<char>(c));
    const auto at = [&](MapLayer layer, TilePos cell) {
        // `char` may be signed: without the cast a key of 0xE9 could index at -23 instead of 233.
        return byKey[static_cast<unsigned char>(map.cellChar(layer, cell))];
    };
    for (std::int32_t y = 0; y < grid.height; ++y) {
        for (std::int32_t x = 0; x < grid.width; ++x) {
            const TilePos cell{x, y};
            const std::int32_t cost =
                combine(at(MapLayer::Ground, cell), at(MapLayer::Floor, cell), at(MapLayer::Walls, cell));
            // Capped before narrowing to 16 bits: 65536 would wrap to 0 and close a walkable cell,
            // and 70000 would become 4464.
            grid.cost[grid.indexOf(cell)] = static_cast<std::uint16_t>(std::min(cost, kMaxCellCost));
        }
    }
    // Objects come after the tiles, since the loop above writes every cell and would open theirs
    // again. A placement off the map is skipped, because `indexOf` needs a cell inside.
    for (const ObjectPlacement& placement : map.objects)
        if (grid.contains(placement.pos) && alwaysBlocks(db, placement)) grid.cost[grid.indexOf(placement.pos)] = 0;
    return grid;
}

bool GameState::livingNpcAt(TilePos cell, std::uint32_t walker) const {
    return std::any_of(entities.begin(), entities.end(),
                       [&](const Entity& e) { return livingNpcOn(e, cell, walker); });
}

// The price for one walker of a single cell, scanning the entities and objects on each call. Exits
// aren't looked at here; `appendDoorAndExitCells` closes those for a grid.
std::int32_t GameState::walkCost(const ContentDB& db, const MapDoc& mapDoc, TilePos cell, std::uint32_t walker) const {
    const std::int32_t cost = cellWalkCost(db, mapDoc, cell);
    if (cost == 0 || livingNpcAt(cell, walker)) return 0;
    for (const ObjectPlacement& placement : mapDoc.objects) {
        // Whether a door is open is kept by the game state under the map's id, so `mapDoc` must be
        // the map the walker is on.
        if (placement.pos == cell && isDoor(db, placement) && !isObjectOpen(db, mapDoc.id, placement)) return 0;
    }
    return cost;
}

WalkGrid walkGridFor(const GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t walker,
                     std::optional<TilePos> goal) {
    WalkGrid grid = buildWalkGrid(db, map);
    closeForWalker(grid, state, db, map, walker, goal);
    return grid;
}

// The same cells `walkCost` closes, found by walking the entities, doors and exits once instead
// of asking for every cell of the map.
void closeForWalker(WalkGrid& grid, const GameState& state, const ContentDB& db, const MapDoc& map,
                    std::uint32_t walker, std::optional<TilePos> goal) {
    std::vector<std::size_t> cells;
    appendNpcCells(cells, grid, state, walker);
    appendDoorAndExitCells(cells, grid, state, db, map, goal);
    // A cell listed twice, such as a closed door on an exit, is just set to 0 again.
    for (const std::size_t cell : cells) grid.cost[cell] = 0;
}

void appendNpcCells(std::vector<std::size_t>& cells, const WalkGrid& grid, const GameState& state,
                    std::uint32_t walker) {
    // Given its own position, `livingNpcOn` tests only the instance, the id and whether the entity
    // is dead.
    for (const Entity& entity : state.entities)
        if (livingNpcOn(entity, entity.pos, walker) && grid.contains(entity.pos)) cells.push_back(grid.indexOf(entity.pos));
}

// Without a goal every exit is closed. With one, only the exit at that cell is spared, and a
// closed door standing there still closes it.
void appendDoorAndExitCells(std::vector<std::size_t>& cells, const WalkGrid& grid, const GameState& state,
                            const ContentDB& db, const MapDoc& map, std::optional<TilePos> goal) {
    for (const ObjectPlacement& placement : map.objects) {
        if (grid.contains(placement.pos) && isDoor(db, placement) && !state.isObjectOpen(db, map.id, placement))
            cells.push_back(grid.indexOf(placement.pos));
    }
    for (const MapExit& exit : map.exits)
        if (grid.contains(exit.pos) && (!goal || exit.pos != *goal)) cells.push_back(grid.indexOf(exit.pos));
}

}  // namespace bw
