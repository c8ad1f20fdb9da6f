// A character's sheet in the running game (`CharacterSheet`): level, experience, base attributes
// and skills, perks held, the bonuses of what it wears and of the chems working on it, its habits,
// thirst and the co-op bonuses; with the records it lists (`PerkHeld`, `ChemDose`, `Habit`).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/shared/id_value.hpp"
#include "engine/state/state_field.hpp"
#include "schema/schema.hpp"

namespace bw {

struct PerkHeld {
    std::string perk;
    std::int32_t rank = 1;

    bool operator==(const PerkHeld&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&PerkHeld::perk, "perk", "Perk").ref(RefKind::Perk));
        visit(field(&PerkHeld::rank, "rank", "Rank").atLeast(1));
    }
};

struct ChemDose {
    std::string item;
    std::uint64_t until = 0;  // clock tick at which it wears off

    bool operator==(const ChemDose&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&ChemDose::item, "item", "Item"));
        visit(unsignedField(&ChemDose::until, "until", "Until (clock tick)"));
    }
};

struct Habit {
    std::string addiction;
    std::string item;            // the item that hooked the character
    std::uint64_t lastDose = 0;  // clock tick

    bool operator==(const Habit&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(idField(&Habit::addiction, "addiction", "Habit"));
        visit(idField(&Habit::item, "item", "Hooked by"));
        visit(unsignedField(&Habit::lastDose, "lastDose", "Last dose (clock tick)"));
    }
};

struct CharacterSheet {
    std::int32_t level = 1;
    std::int32_t xp = 0;
    std::int32_t perkPicks = 0;
    std::vector<IdValue> attributes;  // base values, in the order of the stats definitions
    std::vector<IdValue> skills;
    std::vector<PerkHeld> perks;  // ascending by perk id, one entry per perk (searched by bisection)
    std::string background;
    std::vector<IdValue> worn;  // skill bonuses of the worn things, rebuilt after every command
    std::int32_t skillPoints = 0;
    std::vector<std::string> tagged;
    std::vector<ChemDose> chems;
    std::vector<Habit> habits;
    std::vector<IdValue> dosed;  // bonuses of the working chems
    std::int32_t parched = 0;    // days gone short of water
    std::int32_t bonusHpPercent = 0;
    std::int32_t bonusDamagePercent = 0;
    std::string name;
    std::vector<std::string> look;

    bool operator==(const CharacterSheet&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using S = CharacterSheet;
        visit(field(&S::level, "level", "Level").atLeast(1));
        visit(field(&S::xp, "xp", "XP").atLeast(0));
        visit(field(&S::perkPicks, "perkPicks", "Unspent perk picks").atLeast(0));
        visit(field(&S::attributes, "attributes", "Attributes"));
        visit(field(&S::skills, "skills", "Skills"));
        visit(field(&S::perks, "perks", "Perks"));
        visit(idField(&S::background, "background", "Background").omitIfDefault());
        visit(field(&S::worn, "worn", "Worn bonuses").omitIfDefault().notOverridable());
        visit(field(&S::skillPoints, "skillPoints", "Unspent skill points").omitIfDefault().atLeast(0));
        visit(idListField(&S::tagged, "tagged", "Tagged skills").omitIfDefault());
        visit(field(&S::chems, "chems", "Chems working").omitIfDefault());
        visit(field(&S::habits, "habits", "Habits").omitIfDefault());
        visit(field(&S::dosed, "dosed", "Chem bonuses").omitIfDefault().notOverridable());
        visit(field(&S::parched, "parched", "Days parched").omitIfDefault().atLeast(0));
        visit(field(&S::bonusHpPercent, "bonusHpPercent", "Extra HP % (co-op)").omitIfDefault());
        visit(field(&S::bonusDamagePercent, "bonusDamagePercent", "Extra damage % (co-op)").omitIfDefault());
        visit(textField(&S::name, "name", "Name").omitIfDefault());
        visit(idListField(&S::look, "look", "Look").omitIfDefault());
    }
};

}  // namespace bw
