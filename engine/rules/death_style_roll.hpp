// Which death style a kill rolls when neither a queued style nor the weapon names one: a critical,
// the killer's flourish perk and the plain style chance each get a chance in turn, and the first
// that holds draws a style by weight among those its tier allows for the weapon.
#pragma once

#include <string>

#include "engine/content/db/content_db.hpp"
#include "engine/content/shared/attack_profile.hpp"
#include "engine/state/character_sheet.hpp"
#include "engine/state/rng.hpp"

namespace bw {

// The style's id, or empty when no candidate chose one. Every draw comes from `side`.
std::string rollDeathStyle(const ContentDB& db, const CharacterSheet& killer, const AttackProfile& weapon, bool crit,
                           Rng& side);

}  // namespace bw
