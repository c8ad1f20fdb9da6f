// Where an item may be set down as a decoration: inside a decor zone that takes its kind, on a free
// cell, clear of exits and spawn points, and never where a blocking one would shut part of the map
// off from the one setting it down.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/map/map_doc.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The first reason the object template may not stand on the cell, or none. Zones, hitch facings and
// NPC placements come from the content map; objects, exits, spawn points, walk costs and the flood
// from the actor's cell come from the live map. The item's own kinds are not asked here
// (`zoneAcceptsDecoration`).
std::optional<std::string_view> decorationRefusal(const GameState& state, const ContentDB& db,
                                                  const MapDoc& contentMap, const MapDoc& liveMap,
                                                  std::string_view objectTemplate, TilePos cell, TilePos actorCell);

// Some zone, in list order, allows decorations, holds the cell and takes any kind or one of the
// item's tags.
bool zoneAcceptsDecoration(const std::vector<MapZone>& zones, TilePos cell, const ItemDef& item);

// Anything lies on the cell of the current map, whichever player it shows for.
bool groundItemAt(const GameState& state, TilePos cell);

// One byte per cell of the map, row-major (y * width + x): 1 where a walker from `start` can get by
// steps to the four neighbours over cells with a walk cost. The start counts whatever its own cost;
// a start off the map reaches nothing. A map whose width or height lies outside 1..512 (no valid
// content) gives an empty list, like its walk grid.
std::vector<std::uint8_t> reachableCells(const ContentDB& db, const MapDoc& map, TilePos start);

}  // namespace bw
