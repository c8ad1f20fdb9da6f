// Checks of the reputation tiers of config.json: a standing must fall into exactly one tier, so the
// list starts at -100 and rises strictly by `min`.
#pragma once

#include <string_view>
#include <vector>

#include "engine/content/config/reputation_day_cycle.hpp"
#include "schema/diagnostics.hpp"

namespace bw {

// Nothing for an empty list. Paths are reputation[i] and below, as the list stands in config.json.
void validateReputationTiers(const std::vector<ReputationTier>& tiers, Diagnostics& diagnostics,
                             std::string_view file);

}  // namespace bw
