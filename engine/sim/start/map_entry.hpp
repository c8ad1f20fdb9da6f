// Moving the party onto a map: the map left behind keeps its NPCs as stored records, the players
// and active companions stand around a spawn point, a first visit lays the map's loose items, and
// the new map's NPCs appear.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// What a downed NPC with a capture record becomes when its map is left.
inline constexpr std::string_view kEscapedCapture = "escaped";

// Puts the party on the map at the spawn point (the map's centre when the map has no spawn point
// of that id); nothing on success, else the reason. Every player's cell is found before anything
// changes, so a refused entry leaves the state as it was: "unknown map '<id>'", or
// "no walkable tile for player <n> on map '<id>'" counting players from 1. Ends any battle, co-op
// exit wait and survey-map stay; clothes bound to another map come off. The events of capture
// states set on the way are not reported.
std::optional<std::string> enterMap(GameState& state, const ContentDB& db, std::string_view mapId,
                                    std::string_view spawnId);

}  // namespace bw
