// The checks of a perk's ranks and exclusions.
#include "engine/content/checks/perk_checks.hpp"

#include <algorithm>
#include <string>

#include "engine/content/shared/condition_checks.hpp"

namespace bw {

namespace {

// Checks what one perk says about its ranks and about the perks it shuts out. For each rank the
// requirement goes to the shared condition checks, then the stat modifiers and the bonus against a
// body plan are looked at; after the ranks come the exclusions, which are compared with the other
// perk's own list. The two small lookups answer whether a body plan is in the combat config and
// whether an id is in a list. Nothing is kept between calls, so findings depend only on the perk
// and the loaded database.
bool hasBodyPlan(const ContentDB& db, std::string_view id) {
    const std::vector<BodyPlan>& plans = db.config.combat.bodyPlans;
    return std::any_of(plans.begin(), plans.end(), [id](const BodyPlan& plan) { return plan.id == id; });
}

bool lists(const std::vector<std::string>& ids, std::string_view id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

}  // namespace

void validatePerks(const PerkDef& perk, const ContentDB& db, Diagnostics& diagnostics, std::string_view file) {
    const std::string fileName(file);
    for (std::size_t i = 0; i < perk.ranks.size(); ++i) {
        const PerkRank& rank = perk.ranks[i];
        const std::string at = indexKeyPath("ranks", i);
        validateCondition(rank.requires_, diagnostics, file, joinKeyPath(at, "requires"));
        const std::string effects = joinKeyPath(at, "effects");
        const std::string modifiers = joinKeyPath(effects, "statModifiers");
        for (std::size_t j = 0; j < rank.effects.statModifiers.size(); ++j) {
            const StatModifier& modifier = rank.effects.statModifiers[j];
            const std::string modifierAt = indexKeyPath(modifiers, j);
            // Equal emptiness covers both mistakes at once: with neither set, true == true, and
            // with both set, false == false. Only one filled and one empty gives unequal sides and
            // passes.
            if (modifier.attribute.empty() == modifier.skill.empty())
                diagnostics.error(fileName, modifierAt, "set exactly one of attribute or skill");
            if (modifier.amount == 0) diagnostics.warning(fileName, modifierAt, "modifier of 0 does nothing");
        }
        const PerkEffects& e = rank.effects;
        // A named but unknown plan gets this error alone. The branch below tests for an empty
        // vsBody again because a known plan also falls through to it.
        if (!e.vsBody.empty() && !hasBodyPlan(db, e.vsBody)) {
            diagnostics.error(fileName, joinKeyPath(effects, "vsBody"),
                              "unknown body plan '" + e.vsBody + "' (config combat.bodyPlans)");
        } else if (e.vsBody.empty() && (e.vsBodyPercent != 0 || e.vsBodyPierce)) {
            diagnostics.warning(fileName, effects, "vsBodyPercent/vsBodyPierce do nothing without vsBody");
        }
    }
    for (std::size_t i = 0; i < perk.exclusiveWith.size(); ++i) {
        const std::string& other = perk.exclusiveWith[i];
        const std::string at = indexKeyPath("exclusiveWith", i);
        if (other == perk.id) {
            diagnostics.error(fileName, at, "a perk can't exclude itself");
            continue;
        }
        // Exclusion is one rule seen from both perks: each must say it, or taking them in one
        // order is refused and in the other allowed.
        const PerkDef* otherPerk = db.findPerk(other);
        // Only this perk's side is examined. If A lists B but B doesn't list A, the error lands in
        // A's file, and a run over B finds nothing, so the check has to be run on each perk.
        if (otherPerk != nullptr && !lists(otherPerk->exclusiveWith, perk.id))
            diagnostics.error(fileName, at, "'" + other + "' must also list '" + perk.id + "' in exclusiveWith");
    }
}

}  // namespace bw
