// The checks of the reputation tier list.
#include "engine/content/checks/reputation_checks.hpp"

#include <set>
#include <string>

#include "schema/key_path.hpp"

namespace bw {

// Takes the tiers in one pass, comparing each with the ids seen so far and with the tier just
// before it; a finding doesn't end the walk, so one run reports all breaks.
void validateReputationTiers(const std::vector<ReputationTier>& tiers, Diagnostics& diagnostics,
                             std::string_view file) {
    if (tiers.empty()) return;
    const std::string fileName(file);
    // front() needs an element, which the return on an empty list guarantees.
    if (tiers.front().min != -100) diagnostics.error(fileName, "reputation[0].min", "the first tier must start at -100");
    std::set<std::string, std::less<>> ids;
    for (std::size_t i = 0; i < tiers.size(); ++i) {
        const ReputationTier& tier = tiers[i];
        const std::string at = indexKeyPath("reputation", i);
        if (!ids.insert(tier.id).second)
            diagnostics.error(fileName, joinKeyPath(at, "id"), "duplicate tier id '" + tier.id + "'");
        // Equal minimums fail as well. With -100, 20, 10 the error lands on reputation[2].min, the
        // later tier of the pair.
        if (i > 0 && tiers[i - 1].min >= tier.min)
            diagnostics.error(fileName, joinKeyPath(at, "min"), "tiers must be sorted by 'min', lowest first");
        if (tier.refusesTalk && tier.refuseLine.empty())
            diagnostics.warning(fileName, joinKeyPath(at, "refuseLine"), "refuses to talk but has no line");
    }
}

}  // namespace bw
