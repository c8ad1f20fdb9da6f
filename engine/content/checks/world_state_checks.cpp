// The checks of the world state's variables and rules.
#include "engine/content/checks/world_state_checks.hpp"

#include <set>
#include <string>

#include "engine/content/shared/condition_checks.hpp"

namespace bw {

// Goes through the variables and then the rules, each list with its own set of ids, and files
// every finding under the entry's key path. What a variable's default and values must look like
// depends on its type; a rule's condition is handed to the shared condition check. An entry with a
// finding doesn't stop the rest from being checked.
void validateWorldState(const WorldState& worldState, Diagnostics& diagnostics, std::string_view file) {
    const std::string fileName(file);
    std::set<std::string, std::less<>> variableIds;
    for (std::size_t i = 0; i < worldState.variables.size(); ++i) {
        const WorldVariable& variable = worldState.variables[i];
        const std::string at = indexKeyPath("variables", i);
        // The first holder of an id passes and each later one is reported, at its own index.
        if (!variableIds.insert(variable.id).second)
            diagnostics.error(fileName, joinKeyPath(at, "id"), "duplicate variable '" + variable.id + "'");
        // A bool's default is stored as a number, so 2 or -1 would fit the field and has to be
        // caught here.
        if (variable.type == VarType::Bool && (variable.default_ < 0 || variable.default_ > 1))
            diagnostics.error(fileName, joinKeyPath(at, "default"), "a bool default must be 0 or 1");
        if (variable.type == VarType::Enum) {
            // With no values no index could be valid, so the default isn't reported on top of
            // this.
            if (variable.values.empty()) {
                diagnostics.error(fileName, joinKeyPath(at, "values"), "an enum needs values");
            } else if (variable.default_ < 0 || static_cast<std::size_t>(variable.default_) >= variable.values.size()) {
                // Three values allow the defaults 0 to 2. The test for a negative default comes
                // before the cast to an unsigned type.
                diagnostics.error(fileName, joinKeyPath(at, "default"), "default is not an index into values");
            }
        } else if (!variable.values.empty()) {
            // Only a warning, and reached by every type other than enum.
            diagnostics.warning(fileName, joinKeyPath(at, "values"), "values are only used by enums");
        }
    }
    // A set apart from the variables' one, so a rule may have the same id as a variable.
    std::set<std::string, std::less<>> ruleIds;
    for (std::size_t i = 0; i < worldState.rules.size(); ++i) {
        const WorldRule& rule = worldState.rules[i];
        const std::string at = indexKeyPath("rules", i);
        if (!ruleIds.insert(rule.id).second)
            diagnostics.error(fileName, joinKeyPath(at, "id"), "duplicate rule '" + rule.id + "'");
        validateCondition(rule.when, diagnostics, file, joinKeyPath(at, "when"));
    }
}

}  // namespace bw
