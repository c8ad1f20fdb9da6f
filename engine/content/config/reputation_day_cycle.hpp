// The `reputation` tiers and the `dayCycle` tint keys of config.json.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "schema/schema.hpp"

namespace bw {

// One band of a faction's standing (-100..100). A standing belongs to the last tier in list order
// whose `min` is at most the standing, so the list runs by rising `min`.
struct ReputationTier {
    std::string id;
    std::string name;
    std::int32_t min = -100;
    std::int32_t pricePercent = 100;
    bool hostile = false;
    bool refusesTalk = false;
    std::string refuseLine;  // "{npc}" stands for the speaker's name

    bool operator==(const ReputationTier&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = ReputationTier;
        visit(idField(&R::id, "id", "Tier ID").required());
        visit(textField(&R::name, "name", "Name").required());
        visit(field(&R::min, "min", "From value").range(-100, 100));
        visit(field(&R::pricePercent, "pricePercent", "Prices (%)").range(10, 1000));
        visit(field(&R::hostile, "hostile", "Hostile").omitIfDefault());
        visit(field(&R::refusesTalk, "refusesTalk", "Refuses to talk").omitIfDefault());
        visit(textField(&R::refuseLine, "refuseLine", "Refuse line").omitIfDefault().help("{npc} = the NPC's name"));
    }
};

// One key of the day's light; users blend tint and lamp light between the keys around the moment,
// wrapping from the last key to the first across the end of the day.
struct DayCycleKey {
    std::int32_t at = 0;  // % of the day
    std::string tint;
    std::int32_t light = 0;  // 0..255

    bool operator==(const DayCycleKey&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = DayCycleKey;
        visit(field(&R::at, "at", "At (% of day)").range(0, 100));
        visit(idField(&R::tint, "tint", "Tint").ref(RefKind::PaletteColour).required());
        visit(field(&R::light, "light", "Lamp light").range(0, 255));
    }
};

void readReputationTierList(const ordered_json& value, std::vector<ReputationTier>& target,
                            const ReadContext& context, std::string_view path);
void readReputationTier(const ordered_json& value, ReputationTier& target, const ReadContext& context,
                        std::string_view path);
void readDayCycleKeyList(const ordered_json& value, std::vector<DayCycleKey>& target, const ReadContext& context,
                         std::string_view path);
void readDayCycleKey(const ordered_json& value, DayCycleKey& target, const ReadContext& context, std::string_view path);

bool isKnownReputationTierKey(std::string_view key);
bool isKnownDayCycleKeyKey(std::string_view key);

}  // namespace bw
