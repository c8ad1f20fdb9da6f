#include "engine/rules/barks.hpp"

#include <algorithm>
#include <vector>

#include "engine/rules/condition_evaluation.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

std::vector<const Rumour*> fittingRumours(const GameState& state, const ContentDB& db, const NpcTemplate& npc) {
    std::vector<const Rumour*> fitting;
    const std::vector<Rumour>& rumours = db.config.rumours;
    if (rumours.empty()) return fitting;
    const ConditionContext context = conditionContext(state, db);
    for (const Rumour& rumour : rumours) {
        const bool forFaction =
            rumour.factions.empty() || std::ranges::find(rumour.factions, npc.faction) != rumour.factions.end();
        if (forFaction && evaluateCondition(rumour.when, context)) fitting.push_back(&rumour);
    }
    return fitting;
}

}  // namespace

std::string chooseBark(const GameState& state, const ContentDB& db, const NpcTemplate& npc, std::uint64_t seed) {
    const std::vector<const Rumour*> rumours = fittingRumours(state, db, npc);
    if (!rumours.empty()) {
        // The seeds of neighbouring NPCs and moments lie close together; the hash spreads them so
        // that the rumour test and the rumour picked don't move in step.
        const std::uint64_t h = seed * 0x9e3779b1ULL;
        const auto percent = static_cast<std::uint64_t>(std::max(db.config.rumourPercent, 0));
        if (npc.barks.empty() || (h >> 7) % 100 < percent) return rumours[(h / 12800) % rumours.size()]->text;
    }
    if (npc.barks.empty()) return {};
    return npc.barks[seed % npc.barks.size()];
}

}  // namespace bw
