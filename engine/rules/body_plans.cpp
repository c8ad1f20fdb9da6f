// An entity's body plan through its (placement-resolved) template.
#include "engine/rules/body_plans.hpp"

#include "engine/rules/entity_template.hpp"

namespace bw {

const BodyPlan* bodyPlanOf(const GameState& state, const ContentDB& db, const Entity& entity) {
    const CombatRules& combat = db.config.combat;
    if (combat.bodyPlans.empty()) return nullptr;
    const auto npc = npcTemplateFor(state, db, entity);
    return bodyPlanFor(combat, npc ? npc->body : std::string());
}

}  // namespace bw
