// Reading and storing world variables in the state's sorted `vars` list.
#include "engine/rules/world_variables.hpp"

#include <algorithm>
#include <string>

#include "engine/content/clamped_int32.hpp"

namespace bw {

namespace {

// A template so that getVar's const list and setVar's mutable one share the same search. It needs
// the list sorted by id and returns the first entry not below the id, which may be another entry
// or the end, so callers must compare the id themselves.
template <class Vars>
auto varPosition(Vars& vars, std::string_view id) {
    // Compared as two views: clang 14 rejects std::string < std::string_view here.
    return std::lower_bound(vars.begin(), vars.end(), id,
                            [](const VarValue& entry, std::string_view key) {
                                return std::string_view(entry.id) < key;
                            });
}

// The type's own rule comes first, then the declared bounds. A Bool given 5 becomes 1; an Enum of
// three values turns 7 into 2 and -1 into 0.
std::int32_t clampByDeclaration(const WorldVariable& variable, std::int32_t value) {
    switch (variable.type) {
        case VarType::Bool: value = value != 0 ? 1 : 0; break;
        case VarType::Enum: {
            // A list of fewer than two values leaves index 0 only.
            const std::size_t count = variable.values.size();
            const std::int32_t last = count < 2 ? 0 : clampedInt32(static_cast<std::int64_t>(count) - 1);
            value = std::clamp(value, 0, last);
            break;
        }
        case VarType::Int: break;
    }
    if (variable.min && value < *variable.min) value = *variable.min;
    // Applied last, so the maximum wins if the two bounds ever contradict each other.
    if (variable.max && value > *variable.max) value = *variable.max;
    return value;
}

}  // namespace

// The stored value comes first, then the declared default, then 0 for an id nobody declared. A
// null state reads the defaults.
std::int32_t getVar(const GameState* state, const ContentDB& db, std::string_view id) {
    if (state != nullptr && !state->vars.empty()) {
        const auto it = varPosition(state->vars, id);
        if (it != state->vars.end() && it->id == id) return it->value;
    }
    if (const WorldVariable* declared = db.worldState.findVariable(id)) return declared->default_;
    return 0;
}

bool setVar(GameState& state, const ContentDB& db, std::string_view id, std::int32_t value) {
    const WorldVariable* declared = db.worldState.findVariable(id);
    // An undeclared id is refused before the list is touched.
    if (declared == nullptr) return false;
    const std::int32_t stored = clampByDeclaration(*declared, value);
    const auto it = varPosition(state.vars, id);
    if (it != state.vars.end() && it->id == id) {
        it->value = stored;
    } else {
        // Inserting at the position the search returned keeps the list sorted, which later lookups
        // depend on.
        state.vars.insert(it, VarValue{std::string(id), stored});
    }
    // True means a value was stored, not that it is the one passed in: clamping may have changed
    // it.
    return true;
}

}  // namespace bw
