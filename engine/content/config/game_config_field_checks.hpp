// Field validation of config.json: the validating walk over GameConfig's field list, which takes every
// section (rules, character creation, presentation, sounds and the game-mode dashboards) and every
// record inside one through that record's own list.
#pragma once

#include <string_view>

#include "engine/content/config/game_config.hpp"
#include "engine/content/field_checks.hpp"

namespace bw {

// Errors only, in field-list order, depth first (every finding of combat.unarmed before one of
// combat.aiDelayTicks, element 0 before element 1); never stops early. References are looked up
// through the context's resolver, the content database when the whole content is checked.
//
// A field's own row is all that is checked: no two fields are compared (damageMin with damageMax,
// minStake with maxStake), no ids are tested for uniqueness and no condition for its structure.
// Those belong to the checks of the configuration as a whole that run after this walk.
void validateGameConfigFields(const GameConfig& config, const ValidationContext& context, std::string_view path);

}  // namespace bw
