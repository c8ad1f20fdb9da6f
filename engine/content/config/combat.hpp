// The `combat` section of config.json: hit points, action points, hit chance, critical hits, cover,
// darkness, level scaling, the unarmed attack and the body plans that aimed shots pick zones from.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/attack_profile.hpp"
#include "schema/schema.hpp"

namespace bw {

// One target zone of a body plan. An aimed shot adds hitModifier (then held within the combat
// section's hit-chance bounds) and deals damagePercent of the damage; atX/atY place the marker in
// percent of the portrait.
struct BodyZone {
    std::string id;
    std::string name;
    std::int32_t hitModifier = 0;
    std::int32_t damagePercent = 100;
    std::int32_t apLoss = 0;
    bool disarm = false;
    std::int32_t atX = 50;
    std::int32_t atY = 50;

    bool operator==(const BodyZone&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&BodyZone::id, "id", "ID").required());
        visit(textField(&BodyZone::name, "name", "Name").required());
        visit(field(&BodyZone::hitModifier, "hitModifier", "Hit modifier").range(-95, 50));
        visit(field(&BodyZone::damagePercent, "damagePercent", "Damage %").range(0, 500));
        visit(field(&BodyZone::apLoss, "apLoss", "AP loss next turn").range(0, 10).omitIfDefault());
        visit(field(&BodyZone::disarm, "disarm", "Disarms").omitIfDefault());
        visit(field(&BodyZone::atX, "atX", "Marker x (%)").range(0, 100));
        visit(field(&BodyZone::atY, "atY", "Marker y (%)").range(0, 100));
    }
};

// The zones of one kind of body; NPC templates (`body`) and perks (`vsBody`) name a plan by id.
struct BodyPlan {
    std::string id;
    std::vector<BodyZone> zones;

    bool operator==(const BodyPlan&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&BodyPlan::id, "id", "ID").required());
        visit(field(&BodyPlan::zones, "zones", "Zones"));
    }
};

// The bare-handed attack differs from a fresh AttackProfile (4/1/4/1): a punch is cheaper and weaker.
inline AttackProfile defaultUnarmedAttack() {
    AttackProfile unarmed;
    unarmed.apCost = 3;
    unarmed.damageMin = 1;
    unarmed.damageMax = 3;
    unarmed.range = 1;
    return unarmed;
}

struct CombatRules {
    std::int32_t hpBase = 15;
    std::int32_t hpPerConstitution = 3;
    std::int32_t hpPerLevel = 3;
    std::int32_t regenTicks = 0;
    std::int32_t apBase = 5;
    std::int32_t apMin = 6;
    std::int32_t apMax = 10;
    std::int32_t moveApCost = 1;
    std::int32_t hitBonus = 0;
    std::int32_t critPercent = 0;
    std::int32_t critDamagePercent = 200;  // percent of a plain hit
    std::int32_t scalePercent = 0;
    std::int32_t scaleSkillPerLevel = 2;
    std::int32_t critStyleTier = 0;
    std::int32_t styleChance = 0;  // read after litRange: the list, not this order, is the JSON order
    std::int32_t coverPenalty = 0;
    std::int32_t darkPenalty = 0;
    std::int32_t darkAt = 200;  // lamp light at which it counts as dark
    std::int32_t litRange = 2;
    std::int32_t rangePenalty = 4;
    std::int32_t minHitChance = 5;
    std::int32_t maxHitChance = 95;
    AttackProfile unarmed = defaultUnarmedAttack();
    std::int32_t aiDelayTicks = 12;
    std::int32_t escapeRange = 7;
    std::string bloodDecal;
    std::string blastDecal;
    std::int32_t aimedApCost = 1;
    std::vector<BodyPlan> bodyPlans;  // the first is everyone's default plan
    std::string restraint;

    bool operator==(const CombatRules&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = CombatRules;
        visit(field(&R::hpBase, "hpBase", "HP base").atLeast(1));
        visit(field(&R::hpPerConstitution, "hpPerConstitution", "HP per Constitution").atLeast(0));
        visit(field(&R::hpPerLevel, "hpPerLevel", "HP per level").atLeast(0));
        visit(field(&R::regenTicks, "regenTicks", "Regen: ticks per HP")
                  .atLeast(0)
                  .omitIfDefault()
                  .help("Out of combat, players and companions heal 1 HP every N ticks; 0 = off"));
        visit(field(&R::apBase, "apBase", "AP base").atLeast(0));
        visit(field(&R::apMin, "apMin", "AP min").atLeast(1));
        visit(field(&R::apMax, "apMax", "AP max").atLeast(1));
        visit(field(&R::moveApCost, "moveApCost", "AP per tile moved").atLeast(1));
        visit(field(&R::hitBonus, "hitBonus", "Hit bonus").range(-100, 100));
        visit(field(&R::critPercent, "critPercent", "Critical chance (%)").range(0, 50).omitIfDefault());
        visit(field(&R::critDamagePercent, "critDamagePercent", "Critical damage (%)").range(100, 500).omitIfDefault());
        visit(field(&R::scalePercent, "scalePercent", "Level scaling (%)")
                  .range(0, 100)
                  .omitIfDefault()
                  .help("NPCs grow this % of the way to the player's level"));
        visit(field(&R::scaleSkillPerLevel, "scaleSkillPerLevel", "Skill per scaled level").range(0, 10).omitIfDefault());
        visit(field(&R::critStyleTier, "critStyleTier", "Critical kill style tier")
                  .range(0, 3)
                  .omitIfDefault()
                  .help("Crit kills always get a style up to this tier"));
        visit(field(&R::coverPenalty, "coverPenalty", "Cover penalty (%)")
                  .range(0, 90)
                  .omitIfDefault()
                  .help("Half cover: something solid beside the target, toward the shooter"));
        visit(field(&R::darkPenalty, "darkPenalty", "Dark: hit chance lost")
                  .range(0, 90)
                  .omitIfDefault()
                  .help("Past the next tile, at a target no light reaches, when it's dark"));
        visit(field(&R::darkAt, "darkAt", "Dark at lamp light").range(0, 255).omitIfDefault());
        visit(field(&R::litRange, "litRange", "Lit within (tiles)").range(0, 10).omitIfDefault());
        visit(field(&R::styleChance, "styleChance", "Plain kill style chance (%)")
                  .range(0, 100)
                  .omitIfDefault()
                  .help("Any kill: chance of a tier-1 death style"));
        visit(field(&R::rangePenalty, "rangePenalty", "Hit penalty per tile").atLeast(0));
        visit(field(&R::minHitChance, "minHitChance", "Min hit chance").range(0, 100));
        visit(field(&R::maxHitChance, "maxHitChance", "Max hit chance").range(0, 100));
        visit(customField(&R::unarmed, "unarmed", "Unarmed attack", &readAttackProfile));
        visit(field(&R::aiDelayTicks, "aiDelayTicks", "Enemy action delay (ticks)").range(0, 120));
        visit(field(&R::escapeRange, "escapeRange", "Escape range (tiles)")
                  .range(1, 40)
                  .omitIfDefault()
                  .help("A broken NPC this far from every foe, or unseen, gets away"));
        visit(idField(&R::bloodDecal, "bloodDecal", "Blood colour")
                  .ref(RefKind::PaletteColour)
                  .omitIfDefault()
                  .help("The pool left on the floor. Empty: none"));
        visit(idField(&R::blastDecal, "blastDecal", "Scorch colour")
                  .ref(RefKind::PaletteColour)
                  .omitIfDefault()
                  .help("What a grenade leaves on the floor. Empty: none"));
        visit(field(&R::aimedApCost, "aimedApCost", "Aimed shot extra AP").range(0, 10));
        visit(field(&R::bodyPlans, "bodyPlans", "Body plans (aimed shots)")
                  .omitIfDefault()
                  .help("Target zones per kind of body. The first is the default"));
        visit(idField(&R::restraint, "restraint", "Restraint (irons)")
                  .ref(RefKind::Item)
                  .omitIfDefault()
                  .help("The item that puts someone downed in irons (one each time). Empty: nobody's taken alive"));
    }
};

// The body plan of a body id: the first plan of that id; the first plan for an empty id or an id no
// plan has; null when no plans are configured.
const BodyPlan* bodyPlanFor(const CombatRules& combat, std::string_view body);

// The first zone of the plan with the id; null for an absent plan or an unknown zone.
const BodyZone* findZone(const BodyPlan* plan, std::string_view zone);

void readCombatRules(const ordered_json& value, CombatRules& target, const ReadContext& context, std::string_view path);
void readBodyPlanList(const ordered_json& value, std::vector<BodyPlan>& target, const ReadContext& context,
                      std::string_view path);
void readBodyPlan(const ordered_json& value, BodyPlan& target, const ReadContext& context, std::string_view path);
void readBodyZoneList(const ordered_json& value, std::vector<BodyZone>& target, const ReadContext& context,
                      std::string_view path);
void readBodyZone(const ordered_json& value, BodyZone& target, const ReadContext& context, std::string_view path);

bool isKnownCombatRulesKey(std::string_view key);
bool isKnownBodyPlanKey(std::string_view key);
bool isKnownBodyZoneKey(std::string_view key);

}  // namespace bw
