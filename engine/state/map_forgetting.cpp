// Forgetting a map: everything the state remembers of it goes, so that the next visit finds the map
// as its content lays it out (NPCs respawned, objects as placed, loose items laid again).
#include <algorithm>
#include <string_view>

#include "engine/state/game_state.hpp"

namespace bw {

void GameState::forgetMap(std::string_view mapId) {
    const auto onMap = [mapId](const auto& record) { return record.map == mapId; };
    std::erase_if(npcStates, onMap);
    std::erase_if(objects, onMap);
    std::erase_if(ground, onMap);
    std::erase_if(triggers, onMap);
    std::erase_if(decals, onMap);
    // Unvisited, the map's loose items are laid again on the next entry.
    std::erase(visitedMaps, mapId);
}

}  // namespace bw
