// What one rank of a perk does for its holder: stat changes, flat and percentage bonuses, combat
// privileges, a bonus against one body plan and an optional death flourish. Each rank states the
// whole effect at that rank; the engine adds up the effects of the ranks held across perks.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// Changes one attribute or one skill while the rank is held.
struct StatModifier {
    std::string attribute;
    std::string skill;
    std::int32_t amount = 0;

    bool operator==(const StatModifier&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&StatModifier::attribute, "attribute", "Attribute").ref(RefKind::Attribute));
        visit(idField(&StatModifier::skill, "skill", "Skill").ref(RefKind::Skill));
        visit(field(&StatModifier::amount, "amount", "Amount").range(-100, 100));
    }
};

// A rank's chance of a styled kill, and how it shakes the witnesses.
struct DeathFlourish {
    std::int32_t chancePercent = 0;
    std::int32_t tier = 1;  // highest death-style tier it may roll; there is no tier 0
    std::int32_t shakeAp = 0;

    bool operator==(const DeathFlourish&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&DeathFlourish::chancePercent, "chancePercent", "Chance (%)").range(0, 100));
        visit(field(&DeathFlourish::tier, "tier", "Style tier").range(1, 3));
        visit(field(&DeathFlourish::shakeAp, "shakeAp", "Witnesses lose AP")
                  .range(0, 3)
                  .omitIfDefault()
                  .help("Hostiles within 5 tiles of a styled kill, next turn"));
    }
};

struct PerkEffects {
    std::vector<StatModifier> statModifiers;
    std::optional<DeathFlourish> deathFlourish;
    std::int32_t maxHp = 0;
    std::int32_t maxAp = 0;
    std::int32_t hitChance = 0;
    std::int32_t defense = 0;
    std::int32_t damagePercent = 0;
    std::string damageSkill;  // empty: every attack
    std::int32_t apDiscount = 0;
    std::string apSkill;  // empty: every attack
    std::int32_t xpPercent = 0;
    std::int32_t healPercent = 0;
    std::int32_t regen = 0;
    std::string freeFirstShot;
    std::string freeCheck;
    std::int32_t loneAp = 0;
    std::int32_t loneHit = 0;
    bool firstHitHalved = false;
    std::string vsBody;  // a body plan id of the configuration
    std::int32_t vsBodyPercent = 0;
    bool vsBodyPierce = false;

    bool operator==(const PerkEffects&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using P = PerkEffects;
        visit(field(&P::statModifiers, "statModifiers", "Stat modifiers"));
        visit(field(&P::deathFlourish, "deathFlourish", "Death flourish"));
        visit(field(&P::maxHp, "maxHp", "Max HP").range(-50, 200).omitIfDefault());
        visit(field(&P::maxAp, "maxAp", "AP").range(-5, 5).omitIfDefault());
        visit(field(&P::hitChance, "hitChance", "Hit chance").range(-50, 50).omitIfDefault());
        visit(field(&P::defense, "defense", "Defense").range(-50, 50).omitIfDefault());
        visit(field(&P::damagePercent, "damagePercent", "Damage (%)").range(-90, 300).omitIfDefault());
        visit(idField(&P::damageSkill, "damageSkill", "Damage: only with skill").omitIfDefault().ref(RefKind::Skill));
        visit(field(&P::apDiscount, "apDiscount", "AP off each attack").range(0, 5).omitIfDefault());
        visit(idField(&P::apSkill, "apSkill", "AP off: only with skill").omitIfDefault().ref(RefKind::Skill));
        visit(field(&P::xpPercent, "xpPercent", "XP (%)").range(-90, 300).omitIfDefault());
        visit(field(&P::healPercent, "healPercent", "Healing (%)").range(-90, 300).omitIfDefault());
        visit(field(&P::regen, "regen", "Regeneration").range(0, 10).omitIfDefault());
        visit(idField(&P::freeFirstShot, "freeFirstShot", "First attack free (skill)")
                  .omitIfDefault()
                  .ref(RefKind::Skill));
        visit(
            idField(&P::freeCheck, "freeCheck", "One free check per talk (skill)").omitIfDefault().ref(RefKind::Skill));
        visit(field(&P::loneAp, "loneAp", "AP when alone").range(0, 5).omitIfDefault());
        visit(field(&P::loneHit, "loneHit", "Hit when alone").range(0, 50).omitIfDefault());
        visit(field(&P::firstHitHalved, "firstHitHalved", "First hit each fight halved").omitIfDefault());
        visit(idField(&P::vsBody, "vsBody", "Against body plan")
                  .omitIfDefault()
                  .help("config combat.bodyPlans id: the two fields below apply to targets with it"));
        visit(field(&P::vsBodyPercent, "vsBodyPercent", "Damage vs that body (%)").range(0, 300).omitIfDefault());
        visit(field(&P::vsBodyPierce, "vsBodyPierce", "Ignore that body's armour").omitIfDefault());
    }
};

void readPerkEffects(const ordered_json& value, PerkEffects& target, const ReadContext& context, std::string_view path);
void readStatModifierList(const ordered_json& value, std::vector<StatModifier>& target, const ReadContext& context,
                          std::string_view path);
void readStatModifier(const ordered_json& value, StatModifier& target, const ReadContext& context,
                      std::string_view path);
void readDeathFlourish(const ordered_json& value, DeathFlourish& target, const ReadContext& context,
                       std::string_view path);

}  // namespace bw
