// One attack of one entity on another, whoever ordered it: AP spent, the hit drawn, the damage
// worked out through perks, aim, criticals and armour, what a stun, an aimed zone or a boss's
// change of phase does, and the beaten target handed on to downing, death or morale. A weapon
// with a blast radius hits a cell and everybody around it instead.
#pragma once

#include <cstdint>

#include "engine/content/config/combat.hpp"
#include "engine/content/db/content_db.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// `zone` is a zone of the target's body plan for an aimed attack, null otherwise. Nothing at all
// when either entity is missing or not standing; range, sight, turn and AP are the caller's.
// Draws in this order: the hit and the damage on the state's generator, then the critical on a
// side generator, whatever a boss phase's effects draw, the mostly-alive roll and the death style.
void performAttack(GameState& state, const ContentDB& db, std::uint32_t attacker, std::uint32_t target,
                   EventList& events, const BodyZone* zone = nullptr);

}  // namespace bw
