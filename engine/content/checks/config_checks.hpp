// Checks of config.json beyond its fields, and of the NPC templates against it: rising XP
// thresholds, a player look that can be built, unique body plans, zones and mumbling voices, the
// price variable's type, the ending slides' conditions, and the voices and body plans templates name.
#pragma once

#include <string_view>

#include "engine/content/config/game_config.hpp"
#include "engine/content/types/npc_template.hpp"
#include "engine/content/types/world_state.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

inline constexpr std::string_view kConfigFile = "config.json";

// In this order: the player look (only when it has groups), XP thresholds, the reputation tiers,
// the ending slides' conditions, duplicate body plans and zones, the price variable. Reported under
// "config.json"; errors only, but for the tiers' one warning.
void validateGameConfig(const GameConfig& config, const WorldState& worldState, Diagnostics& diagnostics);

// Duplicate voice ids, then ordinary mumbles that name no voice; under "config.json".
void validateMumbles(const GameConfig& config, Diagnostics& diagnostics);

// The template's mumbling voice and body plan, when it names them, must be declared in config.json.
void validateNpcTemplateConfigRefs(const NpcTemplate& npc, const GameConfig& config, Diagnostics& diagnostics,
                                   std::string_view file);

}  // namespace bw
