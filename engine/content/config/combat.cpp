// Readers of the `combat` section and its body plans (the generic record and list readers over the
// field lists in combat.hpp), and the lookups of a body plan and a zone in it.
#include "engine/content/config/combat.hpp"

namespace bw {

const BodyPlan* bodyPlanFor(const CombatRules& combat, std::string_view body) {
    if (combat.bodyPlans.empty()) return nullptr;
    if (!body.empty())
        for (const BodyPlan& plan : combat.bodyPlans)
            if (plan.id == body) return &plan;
    return &combat.bodyPlans.front();
}

const BodyZone* findZone(const BodyPlan* plan, std::string_view zone) {
    if (plan == nullptr) return nullptr;
    for (const BodyZone& candidate : plan->zones)
        if (candidate.id == zone) return &candidate;
    return nullptr;
}

void readCombatRules(const ordered_json& value, CombatRules& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readBodyPlanList(const ordered_json& value, std::vector<BodyPlan>& target, const ReadContext& context,
                      std::string_view path) {
    readArray(value, target, context, path);
}

void readBodyPlan(const ordered_json& value, BodyPlan& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readBodyZoneList(const ordered_json& value, std::vector<BodyZone>& target, const ReadContext& context,
                      std::string_view path) {
    readArray(value, target, context, path);
}

void readBodyZone(const ordered_json& value, BodyZone& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

bool isKnownCombatRulesKey(std::string_view key) { return isKnownKey<CombatRules>(key); }
bool isKnownBodyPlanKey(std::string_view key) { return isKnownKey<BodyPlan>(key); }
bool isKnownBodyZoneKey(std::string_view key) { return isKnownKey<BodyZone>(key); }

}  // namespace bw
