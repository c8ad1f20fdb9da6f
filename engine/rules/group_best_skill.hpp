// The travelling group's best value of a skill: what the road's thirst and the survey map's
// encounters ask of the party as a whole.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The highest effective value (`skillValue`) among the players' characters and the active party
// members' entities that are found, have a sheet and are not dead; 0 when nobody counts, and
// never below 0. Unlike `partyBestSkill`, companions count.
std::int32_t groupBestSkill(const GameState& state, const ContentDB& db, std::string_view skill);

}  // namespace bw
