// The drift of the current map.
#include "engine/rules/map_drift.hpp"

#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {

std::int32_t mapDriftSpeed(const GameState& state, const ContentDB& db) {
    const MapView view = currentMapDoc(state, db);  // holds the live copy while it is read
    const MapDoc* map = view.map();
    if (map == nullptr || !map->drift) return 0;
    return evaluateCondition(map->drift->when, conditionContext(state, db)) ? map->drift->speed : 0;
}

}  // namespace bw
