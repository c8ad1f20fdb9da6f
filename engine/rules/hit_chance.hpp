// The percent chance that one entity's attack hits another, for attack resolution to draw against
// and for the game to show: skill and perks against defence and armour, less range, storm,
// darkness and half cover, plus the lone bonus of a player without companions. Pure reads.
#pragma once

#include <cstdint>

#include "engine/content/config/combat.hpp"
#include "engine/content/db/content_db.hpp"
#include "engine/state/entity.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Held to minHitChance..maxHitChance (minHitChance wins when the two cross). Without a state, cover,
// storm, darkness and the lone bonus are left out.
std::int32_t hitChance(const ContentDB& db, const Entity& attacker, const Entity& target, const GameState* state);

// hitChance plus the zone's hitModifier, held to the limits again.
std::int32_t aimedHitChance(const ContentDB& db, const Entity& attacker, const Entity& target, const BodyZone& zone,
                            const GameState* state);

// Two or more cells apart, the cell beside the target toward the attacker holds a blocking wall
// tile or a blocking object that is no door (on the live map view, decorations included).
bool hasCover(const GameState& state, const ContentDB& db, const Entity& attacker, const Entity& target);

}  // namespace bw
