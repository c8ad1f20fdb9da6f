/*
 * Picks a death style in two stages. rollDeathStyle lists up to three candidates, each a
 * percentage and a tier, then rolls them in order; the first that succeeds and finds fitting
 * styles draws one by weight. A success whose pool is empty falls through to the next candidate.
 * Every roll advances the one generator passed in, so the order of the candidates and the number
 * of draws affect the result.
 */
#include "engine/rules/death_style_roll.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "engine/rules/perk_effects.hpp"

namespace bw {

namespace {

struct Candidate {
    std::int32_t chance = 0;
    std::int32_t tier = 0;
};

// An empty list means no restriction, not that nothing is allowed.
bool allows(const std::vector<std::string>& list, const std::string& value) {
    return list.empty() || std::find(list.begin(), list.end(), value) != list.end();
}

std::int64_t weightOf(const DeathStyle& style) {
    if (!style.rare) return style.weight;
    // Rare styles get a quarter of their weight, rounded down but at least 1: 20 becomes 5, 9
    // becomes 2 and 7 becomes 1.
    return style.weight >= 8 ? style.weight / 4 : 1;
}

// The flourish of the highest tier among the active ranks, the first on ties.
std::optional<DeathFlourish> bestFlourish(const ContentDB& db, const CharacterSheet& killer) {
    std::optional<DeathFlourish> best;
    for (const PerkEffects& effects : activePerkEffects(db, killer))
        if (effects.deathFlourish && (!best || effects.deathFlourish->tier > best->tier)) best = effects.deathFlourish;
    return best;
}

}  // namespace

std::string rollDeathStyle(const ContentDB& db, const CharacterSheet& killer, const AttackProfile& weapon, bool crit,
                           Rng& side) {
    const CombatRules& combat = db.config.combat;
    const std::optional<DeathFlourish> flourish = bestFlourish(db, killer);
    std::vector<Candidate> candidates;
    // A flourish can raise the critical's tier but not lower it: tiers 2 and 3 give 3, which also
    // opens the rare styles, shut out up to tier 2.
    if (crit && combat.critStyleTier > 0)
        candidates.push_back({100, flourish ? std::max(combat.critStyleTier, flourish->tier) : combat.critStyleTier});
    if (flourish) candidates.push_back({flourish->chancePercent, flourish->tier});
    if (combat.styleChance > 0) candidates.push_back({combat.styleChance, 1});

    for (const Candidate& candidate : candidates) {
        if (!side.chance(candidate.chance)) continue;
        std::vector<const DeathStyle*> pool;
        std::int64_t total = 0;
        for (const auto& [id, style] : db.deathStyles) {
            if (style.weaponOnly || style.tier > candidate.tier || (style.rare && candidate.tier <= 2)) continue;
            if (!allows(style.skills, weapon.skill) || !allows(style.fx, weapon.fx)) continue;
            pool.push_back(&style);
            total += weightOf(style);
        }
        if (pool.empty() || total <= 0) continue;
        // Signed, so a draw can be taken below 0; content weights stay far below 2^32 in sum.
        std::int64_t r = side.below(static_cast<std::uint32_t>(std::min<std::int64_t>(total, std::numeric_limits<std::uint32_t>::max())));
        // Walks the weights until the draw is used up. With weights 5, 2 and 3, a draw of 6 leaves
        // 1, then -1, and takes the second. The weights must be those summed into `total`.
        for (const DeathStyle* style : pool) {
            r -= weightOf(*style);
            if (r < 0) return style->id;
        }
        return pool.back()->id;
    }
    return {};
}

}  // namespace bw
