// The variable changes of an outcome (`VarChange` lists): each worked out from the variable's value,
// stored with the clamping its declaration asks for, and reported when the value moved. The effect
// runner's first step, and all that a capture state needs.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/shared/effect_entries.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Each change in order: the new value starts as `set` (else the current value), `today` makes it
// the day number, `add` is added, then `addVar`'s value x percent / 100, and a `to` that names one
// of the variable's values makes it that value's index. Worked out in 64 bits and clamped to int32
// before it is stored. A stored value that differs from the one before appends `VarChanged`;
// an undeclared variable changes nothing.
void runVarChanges(GameState& state, const ContentDB& db, const std::vector<VarChange>& changes, EventList& events);

// Stores one value with the variable's own clamping and appends `VarChanged` when the stored value
// moved. Nothing for an empty id or an undeclared variable.
void setVarReporting(GameState& state, const ContentDB& db, std::string_view var, std::int32_t value,
                     EventList& events);

}  // namespace bw
