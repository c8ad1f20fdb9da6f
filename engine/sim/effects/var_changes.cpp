// Variable changes of an outcome, with their `VarChanged` events.
#include "engine/sim/effects/var_changes.hpp"

#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/state/day_clock.hpp"

namespace bw {
namespace {

// Each change is computed here from the current state, then clamped and stored through
// setVarReporting, which reports only real movement. The steps build on each other in a fixed
// order: from 10, an add of 5 and 50 percent of a variable at 7 give 10 + 5 + 3 = 18, the half
// being dropped.
std::int64_t newValue(const GameState& state, const ContentDB& db, const VarChange& change, std::int32_t before) {
    std::int64_t value = change.set.value_or(before);
    if (change.today) value = dayNumber(&state, db);
    if (change.add) value += *change.add;
    if (!change.addVar.empty()) value += std::int64_t{getVar(&state, db, change.addVar)} * change.percent / 100;
    if (!change.to.empty()) {
        const WorldVariable* variable = db.worldState.findVariable(change.var);
        const std::int32_t index = variable ? variable->enumIndex(change.to) : -1;
        // An unknown name leaves the computed number in place.
        if (index >= 0) value = index;
    }
    return value;
}

}  // namespace

void runVarChanges(GameState& state, const ContentDB& db, const std::vector<VarChange>& changes, EventList& events) {
    // The value is read anew for each change, so later changes see what earlier ones stored.
    for (const VarChange& change : changes)
        setVarReporting(state, db, change.var,
                        clampedInt32(newValue(state, db, change, getVar(&state, db, change.var))), events);
}

void setVarReporting(GameState& state, const ContentDB& db, std::string_view var, std::int32_t value,
                     EventList& events) {
    if (var.empty()) return;
    const std::int32_t before = getVar(&state, db, var);
    if (!setVar(state, db, var, value)) return;
    // Read back because storing may clamp: the event must carry the stored value, not the
    // requested one.
    const std::int32_t after = getVar(&state, db, var);
    if (after != before) events.push_back(VarChanged{std::string(var), before, after});
}

}  // namespace bw
