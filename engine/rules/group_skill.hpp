// The group's best value of a skill: the players' characters and the companions with the party,
// for rules that the whole group meets together (the road's water, the odds of trouble on the
// survey map).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The highest effective value among the characters of the player slots and the entities of the
// active party members that are found, have a sheet and are not dead; 0 when there are none, and
// never below 0.
std::int32_t groupBestSkill(const GameState& state, const ContentDB& db, std::string_view skill);

}  // namespace bw
