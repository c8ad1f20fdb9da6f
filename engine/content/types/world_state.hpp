// The world state (worldstate.json): the game's named whole-number variables, which conditions
// test and effects change, and the world rules that run effects when a condition holds. How a
// variable's type constrains its default and values is the content rules' question.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/shared/condition.hpp"
#include "engine/content/shared/effects.hpp"
#include "schema/schema.hpp"

namespace bw {

enum class VarType : std::uint8_t { Bool, Int, Enum };

template <>
struct EnumNames<VarType> {
    static constexpr std::string_view names[] = {"bool", "int", "enum"};
};

enum class RuleRepeat : std::uint8_t { Once, EveryTime };

template <>
struct EnumNames<RuleRepeat> {
    static constexpr std::string_view names[] = {"once", "every_time"};
};

struct WorldVariable {
    std::string id;
    VarType type = VarType::Bool;
    std::int32_t default_ = 0;  // for an enum, an index into `values`
    std::string category;
    std::string description;
    std::vector<std::string> values;  // an enum's value names
    // A bound that fails to read is still there, at 0; only null or a missing key leaves none.
    std::optional<std::int32_t> min;
    std::optional<std::int32_t> max;

    bool operator==(const WorldVariable&) const = default;

    // The index of the first of `values` equal to the name; -1 when none is.
    std::int32_t enumIndex(std::string_view name) const;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using W = WorldVariable;
        visit(idField(&W::id, "id", "ID").required());
        visit(field(&W::type, "type", "Type"));
        visit(field(&W::default_, "default", "Default"));
        visit(textField(&W::category, "category", "Category"));
        visit(textField(&W::description, "description", "Description"));
        visit(textListField(&W::values, "values", "Enum values").omitIfDefault());
        visit(field(&W::min, "min", "Lowest").omitIfDefault().help("Ints: changes stop here"));
        visit(field(&W::max, "max", "Highest").omitIfDefault().help("Ints: changes stop here"));
    }
};

struct WorldRule {
    std::string id;
    std::string description;
    Condition when;
    Effects effects;
    RuleRepeat repeat = RuleRepeat::Once;
    std::int32_t delayDays = 0;

    bool operator==(const WorldRule&) const = default;

    template <class V>
    static constexpr void reflect(V&& visit) {
        using R = WorldRule;
        visit(idField(&R::id, "id", "Rule ID").required());
        visit(textField(&R::description, "description", "Description"));
        visit(field(&R::when, "when", "When"));
        visit(field(&R::effects, "effects", "Then"));
        visit(field(&R::repeat, "repeat", "Fires"));
        visit(field(&R::delayDays, "delayDays", "Delay (days)").range(0, 1000));
    }
};

struct WorldState {
    std::int32_t schemaVersion = 1;
    std::vector<WorldVariable> variables;
    std::vector<WorldRule> rules;

    bool operator==(const WorldState&) const = default;

    // The first variable whose id is exactly `id`, or null; a plain walk, the list is short.
    const WorldVariable* findVariable(std::string_view id) const;

    template <class V>
    static constexpr void reflect(V&& visit) {
        visit(field(&WorldState::schemaVersion, "schemaVersion", "Schema version").notOverridable());
        visit(field(&WorldState::variables, "variables", "Variables"));
        visit(field(&WorldState::rules, "rules", "Rules").omitIfDefault());
    }
};

void readWorldState(const ordered_json& value, WorldState& target, const ReadContext& context, std::string_view path);
void readWorldVariableList(const ordered_json& value, std::vector<WorldVariable>& target, const ReadContext& context,
                           std::string_view path);
void readWorldVariable(const ordered_json& value, WorldVariable& target, const ReadContext& context,
                       std::string_view path);
void readWorldRuleList(const ordered_json& value, std::vector<WorldRule>& target, const ReadContext& context,
                       std::string_view path);
void readWorldRule(const ordered_json& value, WorldRule& target, const ReadContext& context, std::string_view path);
void readVarType(const ordered_json& value, VarType& target, const ReadContext& context, std::string_view path);
void readRuleRepeat(const ordered_json& value, RuleRepeat& target, const ReadContext& context, std::string_view path);

}  // namespace bw
