// The daily dust storm: whether a day has one, when in the day its window opens, and whether it
// blows where the party is now. Worked out from the day and the weather settings alone, so one
// configuration storms on the same days in every game.
#pragma once

#include <cstdint>

#include "engine/state/game_state.hpp"

namespace bw {

// Whether the storm window is open at the clock tick `ticksAhead` from now, wherever the party
// is then. `GameState::isStormNow` adds where the party is.
bool stormWindowAt(const GameState& state, const ContentDB& db, std::uint64_t ticksAhead);

namespace storm_detail {
// The day's mixed bits; a storm day when they are below `stormChance` modulo 100.
std::uint64_t dayMix(std::int32_t day, std::int32_t seed);
}  // namespace storm_detail

}  // namespace bw
