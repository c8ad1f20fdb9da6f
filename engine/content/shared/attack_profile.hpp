// One way of attacking (`AttackProfile`): skill, cost, damage, range and accuracy, how the weapon
// is drawn and heard, and its special effects. The combat section's unarmed attack and an item's
// weapon are profiles.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "schema/schema.hpp"

namespace bw {

struct AttackProfile {
    std::string skill;
    std::int32_t apCost = 4;
    std::int32_t damageMin = 1;
    std::int32_t damageMax = 4;
    std::int32_t range = 1;  // tiles
    std::int32_t accuracy = 0;
    std::string held;   // art held.<held>.<facing>
    std::string sound;  // assets/sounds/<sound>.wav
    std::int32_t blastRadius = 0;
    bool thrown = false;
    std::string killStyle;
    std::string fx;
    std::int32_t crit = 0;
    std::string ammo;
    std::int32_t pierce = 0;
    std::int32_t stunAp = 0;
    bool nonLethal = false;

    bool operator==(const AttackProfile&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using A = AttackProfile;
        visit(idField(&A::skill, "skill", "Skill").ref(RefKind::Skill).help("Empty: the attacker's skill counts as 0"));
        visit(field(&A::apCost, "apCost", "AP per attack").range(1, 10));
        visit(field(&A::damageMin, "damageMin", "Damage min").atLeast(0));
        visit(field(&A::damageMax, "damageMax", "Damage max").atLeast(0));
        visit(field(&A::range, "range", "Range (tiles)").range(1, 40));
        visit(field(&A::accuracy, "accuracy", "Accuracy").range(-50, 50));
        visit(idField(&A::held, "held", "Held as")
                  .help("pistol, rifle, club... art held.<this>.<facing>. Empty: not drawn")
                  .omitIfDefault());
        visit(idField(&A::sound, "sound", "Sound").help("assets/sounds/<id>.wav: shot_pistol, swing...").omitIfDefault());
        visit(field(&A::blastRadius, "blastRadius", "Blast radius")
                  .range(0, 5)
                  .help("Grenades: everyone this close takes the damage, friends too")
                  .omitIfDefault());
        visit(field(&A::thrown, "thrown", "Thrown (used up)").omitIfDefault());
        visit(idField(&A::killStyle, "killStyle", "Kill style")
                  .help("Death style every kill with it gets, perk or not")
                  .omitIfDefault());
        visit(idField(&A::fx, "fx", "Shot effect")
                  .help("bullet, pellets, slash, laser, flame (empty: from the skill)")
                  .omitIfDefault());
        visit(field(&A::crit, "crit", "Crit chance bonus").range(-20, 40).omitIfDefault());
        visit(idField(&A::ammo, "ammo", "Ammunition")
                  .ref(RefKind::Item)
                  .help("One per attack by a player (NPCs never run dry); empty: none")
                  .omitIfDefault());
        visit(field(&A::pierce, "pierce", "Armour piercing")
                  .range(0, 50)
                  .help("Off the target's damage reduction")
                  .omitIfDefault());
        visit(field(&A::stunAp, "stunAp", "Stun (AP)")
                  .range(0, 10)
                  .help("A hit takes this many AP off the target's next turn")
                  .omitIfDefault());
        visit(field(&A::nonLethal, "nonLethal", "Non-lethal")
                  .help("A blow that would kill an NPC knocks them out instead")
                  .omitIfDefault());
    }
};

void readAttackProfile(const ordered_json& value, AttackProfile& target, const ReadContext& context,
                       std::string_view path);
// An item's weapon, which it may lack.
void readOptionalAttackProfile(const ordered_json& value, std::optional<AttackProfile>& target,
                               const ReadContext& context, std::string_view path);

}  // namespace bw
