// The `theft`, `watch` and `skillUses` sections of config.json: the chance of being seen taking from
// a faction or walking its watched zones, and the skills that better prices, healing and the road.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "schema/schema.hpp"

namespace bw {

// Seen-chance % = baseChance + perWits x the best watcher's witsStat - the thief's stealthSkill /
// stealthDivisor, held within 0..100; being seen moves the owner's reputation by `reputation`.
struct TheftRules {
    std::int32_t watchRange = 6;  // tiles, the larger axis difference
    std::int32_t baseChance = 30;
    std::int32_t perWits = 5;
    std::int32_t stealthDivisor = 2;
    std::int32_t reputation = -15;
    std::string witsStat;
    std::string stealthSkill;

    bool operator==(const TheftRules&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = TheftRules;
        visit(field(&R::watchRange, "watchRange", "Watch range (tiles)").range(0, 40));
        visit(field(&R::baseChance, "baseChance", "Base chance (%)").range(0, 100));
        visit(field(&R::perWits, "perWits", "Per watcher WITS (%)").range(0, 50));
        visit(field(&R::stealthDivisor, "stealthDivisor", "Stealth divisor").range(1, 10));
        visit(field(&R::reputation, "reputation", "Reputation when seen").range(-200, 0));
        visit(idField(&R::witsStat, "witsStat", "Watcher attribute").ref(RefKind::Attribute));
        visit(idField(&R::stealthSkill, "stealthSkill", "Thief skill").ref(RefKind::Skill));
    }
};

// The same roll for every step inside a watched zone. An empty witsStat or sneakSkill stands in for
// theft's; reading leaves them empty, the users apply the stand-by.
struct WatchRules {
    std::int32_t watchRange = 6;
    std::int32_t baseChance = 5;
    std::int32_t perWits = 3;
    std::int32_t sneakDivisor = 3;
    std::int32_t reputation = -5;
    std::string witsStat;
    std::string sneakSkill;

    bool operator==(const WatchRules&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = WatchRules;
        visit(field(&R::watchRange, "watchRange", "Watch range (tiles)").range(0, 40));
        visit(field(&R::baseChance, "baseChance", "Base chance (%) a step").range(0, 100));
        visit(field(&R::perWits, "perWits", "Per watcher WITS (%)").range(0, 50));
        visit(field(&R::sneakDivisor, "sneakDivisor", "Sneaking divisor").range(1, 10));
        visit(field(&R::reputation, "reputation", "Reputation when seen").range(-200, 0));
        visit(idField(&R::witsStat, "witsStat", "Watcher attribute").ref(RefKind::Attribute).omitIfDefault());
        visit(idField(&R::sneakSkill, "sneakSkill", "Stranger's skill").ref(RefKind::Skill).omitIfDefault());
    }
};

// An empty skill id switches its use off; a value at or below the pivot changes nothing. The
// medicine and survival percents count hundredths of a percent per point.
struct SkillUseRules {
    std::string barter;
    std::int32_t barterPivot = 20;
    std::int32_t barterStep = 3;  // percent off per 10 points above the pivot
    std::int32_t barterMax = 25;
    std::string medicine;
    std::int32_t medicinePivot = 15;
    std::int32_t medicinePercent = 50;
    std::string survival;
    std::int32_t survivalPivot = 20;
    std::int32_t survivalPercent = 50;
    std::int32_t survivalMax = 60;

    bool operator==(const SkillUseRules&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = SkillUseRules;
        visit(idField(&R::barter, "barter", "Barter skill").ref(RefKind::Skill).omitIfDefault());
        visit(field(&R::barterPivot, "barterPivot", "Barter pivot").range(0, 100));
        visit(field(&R::barterStep, "barterStep", "Barter % per 10 points").range(0, 50));
        visit(field(&R::barterMax, "barterMax", "Barter max %").range(0, 90));
        visit(idField(&R::medicine, "medicine", "Medicine skill").ref(RefKind::Skill).omitIfDefault());
        visit(field(&R::medicinePivot, "medicinePivot", "Medicine pivot").range(0, 100));
        visit(field(&R::medicinePercent, "medicinePercent", "Medicine % per point").range(0, 400));
        visit(idField(&R::survival, "survival", "Survival skill").ref(RefKind::Skill).omitIfDefault());
        visit(field(&R::survivalPivot, "survivalPivot", "Survival pivot").range(0, 100));
        visit(field(&R::survivalPercent, "survivalPercent", "Survival % per point").range(0, 400));
        visit(field(&R::survivalMax, "survivalMax", "Survival max %").range(0, 100));
    }
};

void readTheftRules(const ordered_json& value, TheftRules& target, const ReadContext& context, std::string_view path);
void readWatchRules(const ordered_json& value, WatchRules& target, const ReadContext& context, std::string_view path);
void readSkillUseRules(const ordered_json& value, SkillUseRules& target, const ReadContext& context,
                       std::string_view path);

bool isKnownTheftRulesKey(std::string_view key);
bool isKnownWatchRulesKey(std::string_view key);
bool isKnownSkillUseRulesKey(std::string_view key);

}  // namespace bw
