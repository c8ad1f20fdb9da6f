// Perk totals and effective values. Every sum is worked out in 64 bits and clamped into int32, so
// content with extreme bonuses can't overflow.
#include "engine/rules/perk_effects.hpp"

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/character_sheets.hpp"

namespace bw {

namespace {

// Turns a sheet's base stats, held perks and worn and dosed entries into the numbers in force.
// activePerkEffects picks the effects of each usable perk, and the totals, the body bonus and the
// stat sums all walk its result. The stat functions share bonusTotal, which hands back an
// unclamped sum so that its callers clamp after adding the base. skillValue also asks
// attributeValue, so a bonus to an attribute reaches the skills it feeds.
std::int64_t listedBonus(const std::vector<IdValue>& entries, std::string_view id) {
    std::int64_t total = 0;
    for (const IdValue& entry : entries)
        if (entry.id == id) total += entry.value;
    return total;
}

// The exact bonus: a sum of 32-bit terms, as many as the lists hold, which 64 bits can't overflow.
std::int64_t bonusTotal(const ContentDB& db, const CharacterSheet& sheet, std::string_view id, StatKind kind) {
    std::int64_t total = 0;
    for (const PerkEffects& effects : activePerkEffects(db, sheet)) {
        for (const StatModifier& modifier : effects.statModifiers) {
            const std::string& named = kind == StatKind::Attribute ? modifier.attribute : modifier.skill;
            if (named == id) total += modifier.amount;
        }
    }
    // Left unclamped so that opposite bonuses cancel in any order: two of +2,000,000,000 and two
    // of -2,000,000,000 give 0, while clamping after each term would end at -1,852,516,353.
    return total + listedBonus(sheet.worn, id) + listedBonus(sheet.dosed, id);
}

}  // namespace

std::vector<std::reference_wrapper<const PerkEffects>> activePerkEffects(const ContentDB& db,
                                                                         const CharacterSheet& sheet) {
    std::vector<std::reference_wrapper<const PerkEffects>> active;
    for (const PerkHeld& held : sheet.perks) {
        const PerkDef* perk = db.findPerk(held.perk);
        // Ranks count from 1 and the vector from 0: of three ranks, rank 3 reads index 2 and rank
        // 4 is skipped. Rank 0 must be dropped here, since taking 1 from it as an unsigned number
        // would wrap to a huge index.
        if (perk == nullptr || held.rank < 1 || static_cast<std::size_t>(held.rank) > perk->ranks.size()) continue;
        // Lower ranks are not added in, so a rank's effects must hold all that the perk gives at
        // that rank.
        active.emplace_back(perk->ranks[static_cast<std::size_t>(held.rank) - 1].effects);
    }
    return active;
}

PerkTotals perkTotals(const ContentDB& db, const CharacterSheet& sheet, std::string_view skill) {
    PerkTotals totals;
    const auto add = [](std::int32_t& total, std::int32_t term) { total = clampedSum(total, term); };
    for (const PerkEffects& effects : activePerkEffects(db, sheet)) {
        add(totals.maxHp, effects.maxHp);
        add(totals.maxAp, effects.maxAp);
        add(totals.hitChance, effects.hitChance);
        add(totals.defense, effects.defense);
        // With 10 bound to no skill and 15 bound to the skill asked about, the total is 25; asked
        // about another skill, it is 10.
        if (effects.damageSkill.empty() || effects.damageSkill == skill) add(totals.damagePercent, effects.damagePercent);
        if (effects.apSkill.empty() || effects.apSkill == skill) add(totals.apDiscount, effects.apDiscount);
        add(totals.xpPercent, effects.xpPercent);
        add(totals.healPercent, effects.healPercent);
        add(totals.regen, effects.regen);
        // Without the test for empty, a rank that names no skill would match a caller asking with
        // an empty skill.
        if (!effects.freeFirstShot.empty() && effects.freeFirstShot == skill) totals.freeFirstShot = true;
        if (!effects.freeCheck.empty()) totals.freeCheck = effects.freeCheck;
        add(totals.loneAp, effects.loneAp);
        add(totals.loneHit, effects.loneHit);
        if (effects.firstHitHalved) totals.firstHitHalved = true;
    }
    return totals;
}

PerkBodyBonus perkBodyBonus(const ContentDB& db, const CharacterSheet& sheet, std::string_view bodyPlan) {
    PerkBodyBonus bonus;
    // An empty plan must leave here, or it would equal the vsBody of ranks that name no plan and
    // collect their bonus.
    if (bodyPlan.empty()) return bonus;
    for (const PerkEffects& effects : activePerkEffects(db, sheet)) {
        if (effects.vsBody != bodyPlan) continue;
        bonus.percent = clampedSum(bonus.percent, effects.vsBodyPercent);
        if (effects.vsBodyPierce) bonus.pierce = true;
    }
    return bonus;
}

std::int32_t statBonus(const ContentDB& db, const CharacterSheet& sheet, std::string_view id, StatKind kind) {
    return clampedInt32(bonusTotal(db, sheet, id, kind));
}

std::int32_t attributeValue(const ContentDB& db, const CharacterSheet& sheet, std::string_view attribute) {
    // The bonus is a 64-bit number, which makes the addition 64-bit too, so the base can't
    // overflow it before the clamp.
    return clampedInt32(statValue(sheet.attributes, db.stats.attributes, attribute) +
                        bonusTotal(db, sheet, attribute, StatKind::Attribute));
}

std::int32_t skillValue(const ContentDB& db, const CharacterSheet& sheet, std::string_view skill) {
    std::int64_t total = statValue(sheet.skills, db.stats.skills, skill) + bonusTotal(db, sheet, skill, StatKind::Skill);
    const Progression& progression = db.config.progression;
    // Several entries may feed one skill, and each adds its own term.
    for (const AttributeSkill& feed : progression.attributeSkills) {
        if (feed.skill != skill) continue;
        // With a pivot of 5 and 2 per point, an attribute of 8 adds 6 and one of 3 takes 4 away.
        const std::int64_t above = std::int64_t{attributeValue(db, sheet, feed.attribute)} - progression.attributePivot;
        // The attribute's value is clamped, so the product fits in 64 bits; each term is clamped too,
        // so no number of entries can overflow the total.
        total += clampedInt32(above * feed.perPoint);
    }
    return clampedInt32(total);
}

}  // namespace bw
