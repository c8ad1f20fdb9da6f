// What an attack uses up: a player's ammunition (`spendAmmo`) and a thrown weapon
// (`GameState::useUpThrown`, declared with the state). Both run at every attack, hit or miss.
#pragma once

#include <cstdint>

#include "engine/content/shared/attack_profile.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// One round of the profile's ammunition, from the last stack back, when the attacker is a player's
// character with an inventory; NPCs and companions never run dry, so they spend nothing.
void spendAmmo(GameState& state, std::uint32_t attacker, const AttackProfile& profile);

}  // namespace bw
