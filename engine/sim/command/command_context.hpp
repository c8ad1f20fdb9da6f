// What every validator and applier receives beside its command (`CommandContext`, `ApplyContext`):
// the game state (read-only for a validator, writable for an applier), the content and the acting
// player's index.
#pragma once

#include <cstdint>
#include <type_traits>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

template <class State>
struct CommandContextOf {
    State& state;
    const ContentDB& db;
    std::uint8_t player = 0;

    // The acting player's slot and character; null when missing.
    auto* slot() const { return state.findPlayer(player); }
    auto* character() const { return state.playerCharacter(player); }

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
