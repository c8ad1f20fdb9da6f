// An achievement (achievements/<id>.json): what the players see of it, and the condition or the
// counter that earns it. Nothing here awards it; the game program decides what the fields mean.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/content/shared/condition.hpp"
#include "schema/schema.hpp"

namespace bw {

// Defines an achievement as a record with a field list, and its rarity as an enum stored by name.
// `readAchievementDef` fills the record through `reflect`, and `EnumNames` supplies the words that
// `readRarity` accepts. The condition and the counter are separate fields, and the list requires
// neither of them.
enum class Rarity : std::uint8_t { Common, Uncommon, Rare, Legendary };

template <>
struct EnumNames<Rarity> {
    // Follows the order of the enumerators: `Rare` has the value 2 and names[2] is "rare". A new
    // rarity needs its word at the same position.
    static constexpr std::string_view names[] = {"common", "uncommon", "rare", "legendary"};
};

struct AchievementDef {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string description;
    std::string hint;
    std::string category;  // refers to no content file
    Rarity rarity = Rarity::Common;
    bool hidden = false;
    bool coop = false;
    // No value means no condition at all, which compares unequal to a condition left at its
    // defaults.
    std::optional<Condition> when;
    std::string counter;
    std::int32_t count = 0;

    bool operator==(const AchievementDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using A = AchievementDef;
        visit(field(&A::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        // Required because the default is an empty string, and not overridable, so the id stays as
        // the achievement's own file gives it.
        visit(idField(&A::id, "id", "ID").notOverridable().required());
        visit(textField(&A::name, "name", "Name").required());
        visit(textField(&A::description, "description", "Description").required());
        visit(textField(&A::hint, "hint", "Hint (hidden)").omitIfDefault());
        visit(idField(&A::category, "category", "Category").required());
        visit(field(&A::rarity, "rarity", "Rarity"));
        visit(field(&A::hidden, "hidden", "Hidden").omitIfDefault());
        visit(field(&A::coop, "coop", "Co-op only").omitIfDefault());
        visit(field(&A::when, "when", "When"));
        visit(textField(&A::counter, "counter", "Counter")
                  .omitIfDefault()
                  .help("A counter the game keeps: passed:<skill>, job_won:<minigame>, visited, sat..."));
        // Zero is allowed and is the default, so it's left out on writing; a negative count is
        // outside the limit.
        visit(field(&A::count, "count", "Count").atLeast(0).omitIfDefault());
    }
};

void readAchievementDef(const ordered_json& value, AchievementDef& target, const ReadContext& context,
                        std::string_view path);
void readRarity(const ordered_json& value, Rarity& target, const ReadContext& context, std::string_view path);

}  // namespace bw
