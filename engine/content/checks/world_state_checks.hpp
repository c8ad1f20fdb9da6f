// Checks of worldstate.json beyond its fields: what a variable's type asks of its default and its
// values, repeated variable and rule ids, and the shape of each rule's condition.
#pragma once

#include <string_view>

#include "engine/content/types/world_state.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// Every variable, then every rule; errors but one warning (values on a variable that isn't an enum).
void validateWorldState(const WorldState& worldState, Diagnostics& diagnostics, std::string_view file);

}  // namespace bw
