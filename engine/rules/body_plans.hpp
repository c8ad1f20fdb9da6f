// Which body plan an entity is hit on: aimed attacks pick their zones from it.
#pragma once

#include "engine/content/config/combat.hpp"
#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// The plan its NPC template's `body` names; the first plan for players, templates without a body
// and bodies no plan has; null when no plans are configured.
const BodyPlan* bodyPlanOf(const GameState& state, const ContentDB& db, const Entity& entity);

}  // namespace bw
