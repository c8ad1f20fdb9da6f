// What every validator and applier receives beside its command (`CommandContext`, `ApplyContext`):
// the game state (read-only for a validator, writable for an applier), the content and the acting
// player's index.
#pragma once

#include <cstdint>
#include <type_traits>
#include <utility>

#include "engine/content/db/content_db.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The acting player's character and the current map as the players find it now: what a command that
// acts on the map looks up first. `character` or `map` is null when missing; `view` keeps alive the
// live copy `map` may point into, so hold the whole record while `map` is used.
template <class Character>
struct ActorOnMap {
    Character* character = nullptr;
    const MapDoc* map = nullptr;
    MapView view;
};

template <class State>
struct CommandContextOf {
    State& state;
    const ContentDB& db;
    std::uint8_t player = 0;

    // The acting player's slot and character; null when missing.
    auto* slot() const { return state.findPlayer(player); }
    auto* character() const { return state.playerCharacter(player); }
    auto actorOnMap() const {
        using Character = std::remove_pointer_t<decltype(character())>;
        MapView view = currentMapDoc(state, db);
        const MapDoc* map = view.map();
        return ActorOnMap<Character>{character(), map, std::move(view)};
    }

    // An applier may hand its context to anything that reads only.
    operator CommandContextOf<const GameState>() const
        requires(!std::is_const_v<State>)
    {
        return {state, db, player};
    }
};

using CommandContext = CommandContextOf<const GameState>;  // validators: change nothing, not even the generator
using ApplyContext = CommandContextOf<GameState>;          // appliers

}  // namespace bw
