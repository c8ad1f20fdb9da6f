// NPCs kept while their map is not the current one: an NPC entity stored as an `NpcState` under
// (map, instance), what was stored for a placement, and NPCs taken off the current map. The
// entity id is never kept: an NPC is known across visits by its map and placement id alone.
#pragma once

#include <algorithm>
#include <string_view>

#include "engine/state/game_state.hpp"

namespace bw {

// The entity's place, sheet, inventory and combat record under (the current map, its instance):
// replaces the record of that pair, or is inserted where (map, instance) order puts it.
void saveNpcState(GameState& state, const Entity& entity);

// The record stored for the placement of the map; null when there is none.
const NpcState* findNpcState(const GameState& state, std::string_view map, std::string_view instance);

// Stores every NPC entity (one with a placement id) for which `leaves` holds and takes it off the
// map, keeping the order of the rest; players and companions never leave this way.
template <class Predicate>
void storeAndRemoveNpcsIf(GameState& state, Predicate leaves) {
    const auto goes = [&](const Entity& entity) { return !entity.instance.empty() && leaves(entity); };
    for (const Entity& entity : state.entities)
        if (goes(entity)) saveNpcState(state, entity);
    std::erase_if(state.entities, goes);
}

inline void storeAndRemoveNpcs(GameState& state) {
    storeAndRemoveNpcsIf(state, [](const Entity&) { return true; });
}

}  // namespace bw
