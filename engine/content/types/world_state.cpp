// The readers of the world state, its variables and rules, and their two enumerations; the variable
// and enum value lookups.
#include "engine/content/types/world_state.hpp"

namespace bw {

std::int32_t WorldVariable::enumIndex(std::string_view name) const {
    // The walk compares whole names exactly, case included. With values "low", "mid", "high", the
    // name "mid" gives 1, while "Mid" gives -1.
    for (std::size_t i = 0; i < values.size(); ++i)
        if (values[i] == name) return static_cast<std::int32_t>(i);
    // Also the answer when `values` is empty, as for a variable that isn't an enum. Test for it
    // before using the result as an index.
    return -1;
}

const WorldVariable* WorldState::findVariable(std::string_view id) const {
    // Of two variables sharing an id, the later one is never reached. The pointer returned aims
    // into `variables`, so adding to or replacing that vector can leave it dangling.
    for (const WorldVariable& variable : variables)
        if (variable.id == id) return &variable;
    return nullptr;
}

void readWorldState(const ordered_json& value, WorldState& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readWorldVariableList(const ordered_json& value, std::vector<WorldVariable>& target, const ReadContext& context,
                           std::string_view path) {
    readArray(value, target, context, path);
}

void readWorldVariable(const ordered_json& value, WorldVariable& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

void readWorldRuleList(const ordered_json& value, std::vector<WorldRule>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readWorldRule(const ordered_json& value, WorldRule& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readVarType(const ordered_json& value, VarType& target, const ReadContext& context, std::string_view path) {
    // Enumerations go through readEnum, whose spellings stand in EnumNames in the order of the
    // enumerators, so the two lists must change together.
    readEnum(value, target, context, path);
}

void readRuleRepeat(const ordered_json& value, RuleRepeat& target, const ReadContext& context, std::string_view path) {
    readEnum(value, target, context, path);
}

}  // namespace bw
