// The placement rules of decorations and the flood fill behind the block test.
#include "engine/rules/decoration_rules.hpp"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/state/line_of_sight.hpp"  // chebyshevDistance
#include "engine/state/walk_grid.hpp"

namespace bw {
namespace {

// A blocking decoration stays out of the ring of cells around an exit (closer than this, counted
// the king's way), so nobody has to squeeze past it to leave.
constexpr std::int64_t kExitClearance = 2;

bool inDecorZone(const std::vector<MapZone>& zones, TilePos cell) {
    // One zone has to both allow decorations and hold the cell; an overlapping zone that does not
    // allow them forbids nothing.
    return std::any_of(zones.begin(), zones.end(),
                       [&](const MapZone& zone) { return zone.decor && zone.zoneContains(cell); });
}

template <class Placement>
bool anyOn(const std::vector<Placement>& placements, TilePos cell) {
    return std::any_of(placements.begin(), placements.end(), [&](const Placement& p) { return p.pos == cell; });
}

// The dead do not count, so a decoration may go on a cell where only a body lies.
bool livingEntityOn(const GameState& state, TilePos cell) {
    return std::any_of(state.entities.begin(), state.entities.end(),
                       [&](const Entity& entity) { return entity.pos == cell && !isDead(entity); });
}

// The exit's own cell is refused to every object, the ring around it only to blocking ones. With a
// clearance of 2, the eight neighbours at distance 1 are refused and a cell at distance 2 is free.
std::optional<std::string_view> exitRefusal(const MapDoc& liveMap, const ObjectTemplate& object, TilePos cell) {
    for (const MapExit& exit : liveMap.exits) {
        if (exit.pos == cell) return "that's the way out";
        if (object.blocksMovement && chebyshevDistance(exit.pos, cell) < kExitClearance)
            return "too close to the way out";
    }
    return std::nullopt;
}

// Whether standing the object on the cell (one on the map) cuts off any cell the actor could reach
// before; the cell itself is bound to be lost.
bool wouldCutOff(const ContentDB& db, const MapDoc& liveMap, std::string_view objectTemplate, TilePos cell,
                 TilePos actorCell) {
    // Only cells reachable before can be lost, so parts of the map that were already closed off do
    // not cause a refusal.
    const std::vector<std::uint8_t> before = reachableCells(db, liveMap, actorCell);
    // The trial object goes onto a copy and the live map stays as it is. Its id serves only this
    // test.
    MapDoc withIt = liveMap;
    ObjectPlacement placement;
    placement.id = "decor_new";
    placement.template_ = std::string(objectTemplate);
    placement.pos = cell;
    withIt.objects.push_back(std::move(placement));
    const std::vector<std::uint8_t> after = reachableCells(db, withIt, actorCell);
    // Must follow the row-major layout of reachableCells: on a map 10 wide, cell (3, 2) is index
    // 23.
    const std::size_t own =
        static_cast<std::size_t>(cell.y) * static_cast<std::size_t>(liveMap.width) + static_cast<std::size_t>(cell.x);
    // If the floods come back empty the loop does nothing and no cut-off is reported.
    for (std::size_t i = 0; i < before.size() && i < after.size(); ++i)
        if (i != own && before[i] && !after[i]) return true;
    return false;
}

}  // namespace

// The order of the tests decides which reason is given when several apply. The bounds check comes
// before the lookups by cell, and wouldCutOff stays last because it copies the map and floods it
// twice.
std::optional<std::string_view> decorationRefusal(const GameState& state, const ContentDB& db,
                                                  const MapDoc& contentMap, const MapDoc& liveMap,
                                                  std::string_view objectTemplate, TilePos cell, TilePos actorCell) {
    const ObjectTemplate* object = db.findObject(objectTemplate);
    if (!object) return "not a thing you can set down";
    if (!liveMap.inBounds(cell)) return "off the map";
    if (!inDecorZone(contentMap.zones, cell)) return "not somewhere you can set things down";
    if (object->hitch && !contentMap.hitchFacingAt(cell)) return "nothing to hang it from";
    // A cost of 0 means the cell cannot be walked on. Objects are tested separately, as one that
    // can be walked over still takes up its cell.
    if (cellWalkCost(db, liveMap, cell) == 0 || anyOn(liveMap.objects, cell)) return "something's in the way";
    if (livingEntityOn(state, cell)) return "someone's standing there";
    // The cell where the content places an NPC stays reserved even while that NPC stands
    // elsewhere.
    if (anyOn(contentMap.npcs, cell)) return "that's somebody's spot";
    if (groundItemAt(state, cell)) return "there's something on the floor there";
    if (const auto refusal = exitRefusal(liveMap, *object, cell)) return refusal;
    if (anyOn(liveMap.spawns, cell)) return "that's where people come in";
    if (object->blocksMovement && wouldCutOff(db, liveMap, objectTemplate, cell, actorCell))
        return "it would block the way";
    return std::nullopt;
}

bool zoneAcceptsDecoration(const std::vector<MapZone>& zones, TilePos cell, const ItemDef& item) {
    const auto takesItsKind = [&](const MapZone& zone) {
        // A zone without tags takes any item; otherwise one shared tag is enough.
        return zone.decorTags.empty() || std::any_of(zone.decorTags.begin(), zone.decorTags.end(), [&](const auto& tag) {
                   return std::find(item.tags.begin(), item.tags.end(), tag) != item.tags.end();
               });
    };
    // All three tests must pass in the same zone. A zone that refuses the item's kind does not
    // stop an overlapping one from taking it.
    return std::any_of(zones.begin(), zones.end(), [&](const MapZone& zone) {
        return zone.decor && zone.zoneContains(cell) && takesItsKind(zone);
    });
}

bool groundItemAt(const GameState& state, TilePos cell) {
    // Ground items carry their map, so one at the same coordinates on another map does not count.
    return std::any_of(state.ground.begin(), state.ground.end(),
                       [&](const GroundItem& item) { return item.map == state.map && item.pos == cell; });
}

std::vector<std::uint8_t> reachableCells(const ContentDB& db, const MapDoc& map, TilePos start) {
    const WalkGrid grid = buildWalkGrid(db, map);
    // Sized before the start is checked, so a start off a valid map gives a full list of zeros
    // rather than an empty one.
    std::vector<std::uint8_t> reached(grid.cellCount(), 0);
    if (!grid.searchable() || !grid.contains(start)) return reached;
    // Depth first from a stack: which cells are reached does not depend on the order they are taken.
    std::vector<TilePos> stack{start};
    reached[grid.indexOf(start)] = 1;
    // There are no diagonal steps, so two blocked cells that touch only at a corner leave no way
    // through between them.
    constexpr std::array<TilePos, 4> kSteps{TilePos{1, 0}, TilePos{-1, 0}, TilePos{0, 1}, TilePos{0, -1}};
    while (!stack.empty()) {
        const TilePos cell = stack.back();
        stack.pop_back();
        for (const TilePos step : kSteps) {
            const TilePos next{cell.x + step.x, cell.y + step.y};
            if (!grid.contains(next)) continue;
            std::uint8_t& mark = reached[grid.indexOf(next)];
            // Cells are marked when they are pushed, not when taken, so each enters the stack at
            // most once and the loop ends even where paths form rings.
            if (mark || grid.cost[grid.indexOf(next)] == 0) continue;
            mark = 1;
            stack.push_back(next);
        }
    }
    return reached;
}

}  // namespace bw
