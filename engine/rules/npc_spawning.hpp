// Keeping the actors of the current map in line with its live view: companions no longer with the
// party leave, NPCs whose placement no longer shows are stored, and every placement that shows
// gets an entity, restored from what was stored for it and grown toward the players' level.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/state/character_sheet.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The highest level a skill reaches by level scaling.
inline constexpr std::int32_t kMaxScaledSkill = 95;

// Grows an NPC's sheet `percent` % of the way from its level to `topLevel` in whole levels (none
// while that is below one level); each skill above 0 gains `skillPerLevel` per level added, to at
// most kMaxScaledSkill. Attributes stay. Worked out in 64 bits and clamped.
void scaleNpcLevel(CharacterSheet& sheet, std::int32_t percent, std::int32_t topLevel, std::int32_t skillPerLevel);

// Removes companions whose party entry is not active; during a battle, nothing more. Otherwise
// stores and removes each NPC whose placement the live view of the current map lacks, then makes
// an entity with a fresh id for each placement that shows and has none: skipped for a template
// that walks with the party, left or died, that is crew never recruited on the crew map, that got
// away for good (stored as fled) or that does not resolve. What was stored for the placement
// replaces the new entity's place, sheet, inventory and combat record.
void spawnMapNpcs(GameState& state, const ContentDB& db);

}  // namespace bw
