// What a character can do right now: effective attribute and skill values (base value plus every
// bonus of perks, worn things and chems, and for skills the attributes that feed them) and what the
// perks held add to fights, experience and healing. Pure reads: nothing is cached or changed.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/character_sheet.hpp"

namespace bw {

// What the active perk ranks of a sheet add up to, for one skill asked about.
struct PerkTotals {
    std::int32_t maxHp = 0;
    std::int32_t maxAp = 0;
    std::int32_t hitChance = 0;
    std::int32_t defense = 0;
    std::int32_t damagePercent = 0;  // for the skill asked about
    std::int32_t apDiscount = 0;     // for the skill asked about
    std::int32_t xpPercent = 0;
    std::int32_t healPercent = 0;
    std::int32_t regen = 0;
    bool freeFirstShot = false;  // with the skill asked about
    std::string freeCheck;       // the skill of one free check per conversation
    std::int32_t loneAp = 0;
    std::int32_t loneHit = 0;
    bool firstHitHalved = false;

    bool operator==(const PerkTotals&) const = default;
};

// The bonus against one body plan.
struct PerkBodyBonus {
    std::int32_t percent = 0;
    bool pierce = false;

    bool operator==(const PerkBodyBonus&) const = default;
};

// Which of a sheet's two lists a stat id is asked about in.
enum class StatKind : std::uint8_t { Attribute, Skill };

// The effects of the rank each perk is held at, in the sheet's perk order. A perk that isn't loaded,
// or a rank below 1 or above the perk's ranks, gives nothing (it is not clamped to the top rank).
// The references point into the database.
std::vector<std::reference_wrapper<const PerkEffects>> activePerkEffects(const ContentDB& db,
                                                                         const CharacterSheet& sheet);

// Sums of the active ranks; damagePercent and apDiscount count from ranks bound to no skill or to
// this one, freeFirstShot only from ranks bound to this skill; the last non-empty freeCheck wins.
PerkTotals perkTotals(const ContentDB& db, const CharacterSheet& sheet, std::string_view skill);

// The active ranks bound to this body plan (an empty id: none).
PerkBodyBonus perkBodyBonus(const ContentDB& db, const CharacterSheet& sheet, std::string_view bodyPlan);

// Every stat modifier of the active ranks naming the id in the asked kind's field, plus every worn
// and dosed entry of the id (whatever kind it is asked as).
std::int32_t statBonus(const ContentDB& db, const CharacterSheet& sheet, std::string_view id, StatKind kind);

// Base value plus bonus; no clamping to the declared range.
std::int32_t attributeValue(const ContentDB& db, const CharacterSheet& sheet, std::string_view attribute);

// Base value plus bonus plus, per progression entry feeding this skill, (the attribute's value -
// attributePivot) x perPoint; no clamping to the declared range or the skill cap.
std::int32_t skillValue(const ContentDB& db, const CharacterSheet& sheet, std::string_view skill);

}  // namespace bw
