// A perk (perks/<id>.json): a named advantage taken rank by rank. Only the effects of the rank a
// character holds count; a rank's `requires` must hold before it is taken.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "engine/content/types/perk_effects.hpp"
#include "schema/schema.hpp"

namespace bw {

enum class PerkCategory : std::uint8_t { Combat, Exploration, Social, Identity };

template <>
struct EnumNames<PerkCategory> {
    static constexpr std::string_view names[] = {"combat", "exploration", "social", "identity"};
};

// One rank; the first element of a perk's `ranks` is rank 1.
struct PerkRank {
    std::string name;
    std::string description;
    Condition requires_;
    PerkEffects effects;

    bool operator==(const PerkRank&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(textField(&PerkRank::name, "name", "Rank name"));
        visit(textField(&PerkRank::description, "description", "Rank description"));
        visit(field(&PerkRank::requires_, "requires", "Requires"));
        visit(field(&PerkRank::effects, "effects", "Effects"));
    }
};

struct PerkDef {
    std::int32_t schemaVersion = 1;
    std::string id;
    std::string name;
    std::string description;
    std::string icon;
    PerkCategory category = PerkCategory::Combat;
    std::vector<std::string> exclusiveWith;  // perk ids a holder of this one can't take
    std::vector<PerkRank> ranks;

    bool operator==(const PerkDef&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&PerkDef::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(idField(&PerkDef::id, "id", "ID").notOverridable().required());
        visit(textField(&PerkDef::name, "name", "Name").required());
        visit(textField(&PerkDef::description, "description", "Description").required());
        visit(idField(&PerkDef::icon, "icon", "Icon"));
        visit(field(&PerkDef::category, "category", "Category"));
        visit(idListField(&PerkDef::exclusiveWith, "exclusiveWith", "Exclusive with").ref(RefKind::Perk));
        visit(field(&PerkDef::ranks, "ranks", "Ranks").required());
    }
};

void readPerkDef(const ordered_json& value, PerkDef& target, const ReadContext& context, std::string_view path);
void readPerkCategory(const ordered_json& value, PerkCategory& target, const ReadContext& context,
                      std::string_view path);
void readPerkRankList(const ordered_json& value, std::vector<PerkRank>& target, const ReadContext& context,
                      std::string_view path);
void readPerkRank(const ordered_json& value, PerkRank& target, const ReadContext& context, std::string_view path);

}  // namespace bw
