// The armour part (`ArmorDef`) and the chem or drink part (`ChemDef`) an item may carry: what
// wearing it gives, and what taking it gives for a while, with the habit it may feed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/id_value.hpp"
#include "schema/schema.hpp"

namespace bw {

struct ArmorDef {
    std::int32_t defense = 0;
    std::int32_t reduction = 0;  // percent off the damage taken
    std::string worn;            // sprite suffix: <sprite>.<worn>, where the atlas has it
    std::vector<IdValue> skills;  // skill or attribute ids
    bool coversHead = false;

    bool operator==(const ArmorDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using A = ArmorDef;
        visit(field(&A::defense, "defense", "Defense").range(0, 90));
        visit(field(&A::reduction, "reduction", "Damage reduction").range(0, 100));
        visit(idField(&A::worn, "worn", "Worn look")
                  .omitIfDefault()
                  .help("combat, hazard, lifter... the wearer's sprite becomes <sprite>.<this> if the atlas has it"));
        visit(field(&A::skills, "skills", "Bonuses while worn").omitIfDefault().help("Skill or attribute ids"));
        visit(field(&A::coversHead, "coversHead", "Covers the head")
                  .omitIfDefault()
                  .help("Hides the player's hair and face details (config.playerLook)"));
    }
};

struct ChemDef {
    std::int32_t hours = 4;  // game hours the dose works
    std::vector<IdValue> bonuses;  // skill or attribute ids
    std::int32_t ap = 0;
    std::int32_t reduction = 0;
    std::string addiction;  // the habit, shared by everything that feeds it
    std::string addictionName;
    std::int32_t addictionChance = 0;  // percent
    std::vector<IdValue> withdrawal;
    std::int32_t withdrawalAp = 0;
    std::int32_t cleanDays = 5;

    bool operator==(const ChemDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using C = ChemDef;
        visit(field(&C::hours, "hours", "Lasts (game hours)").range(1, 240));
        visit(field(&C::bonuses, "bonuses", "Bonuses").omitIfDefault().help("Skill or attribute ids"));
        visit(field(&C::ap, "ap", "AP").range(-5, 5).omitIfDefault());
        visit(field(&C::reduction, "reduction", "Damage reduction").range(0, 50).omitIfDefault());
        visit(idField(&C::addiction, "addiction", "Habit")
                  .omitIfDefault()
                  .help("Shared by everything that feeds it (drink, dust...)"));
        visit(textField(&C::addictionName, "addictionName", "Habit name").omitIfDefault());
        visit(field(&C::addictionChance, "addictionChance", "Hook chance %").range(0, 100).omitIfDefault());
        visit(field(&C::withdrawal, "withdrawal", "Withdrawal").omitIfDefault());
        visit(field(&C::withdrawalAp, "withdrawalAp", "Withdrawal AP").range(-5, 0).omitIfDefault());
        visit(field(&C::cleanDays, "cleanDays", "Clean after (days)").range(1, 60));
    }
};

void readArmorDef(const ordered_json& value, ArmorDef& target, const ReadContext& context, std::string_view path);
void readChemDef(const ordered_json& value, ChemDef& target, const ReadContext& context, std::string_view path);

}  // namespace bw
