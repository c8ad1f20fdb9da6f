// What an NPC without a dialogue says when used: one of its own barks, or now and then a rumour
// going round that fits its faction and the story so far.
#pragma once

#include <cstdint>
#include <string>

#include "engine/content/db/content_db.hpp"
#include "engine/content/types/npc_template.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The seed picks the line, so the same NPC at the same moment says the same thing: a rumour (whose
// factions are empty or hold the template's, and whose condition holds for player 0) when the
// template has no barks, or in `rumourPercent` of the seeds; otherwise bark number seed mod count.
// Empty when neither a bark nor a fitting rumour is there.
std::string chooseBark(const GameState& state, const ContentDB& db, const NpcTemplate& npc, std::uint64_t seed);

}  // namespace bw
