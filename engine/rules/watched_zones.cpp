// Finding the watched zone a walker trespasses in, its best-placed watcher and the chance of being seen.
#include "engine/rules/watched_zones.hpp"

#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/watchers.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

const MapZone* trespassedZone(const GameState& state, const ContentDB& db, const MapDoc& map, const Entity& walker) {
    for (const MapZone& zone : map.zones) {
        if (zone.watchedBy.empty() || !zone.zoneContains(walker.pos)) continue;
        // A zone without `allowedWhen` is closed to everyone. One that grants leave doesn't end
        // the search, so a later zone overlapping the same cell can still be returned.
        if (!zone.allowedWhen || !evaluateCondition(*zone.allowedWhen, conditionContextOf(state, db, walker.id)))
            return &zone;
    }
    return nullptr;
}

}  // namespace

WatchCheck checkWatchedZone(const GameState& state, const ContentDB& db, const Entity& walker) {
    WatchCheck result;
    if (state.onWorldMap) return result;
    const MapView view = currentMapDoc(state, db);
    const MapDoc* map = view.map();
    if (!map) return result;
    const MapZone* zone = trespassedZone(state, db, *map, walker);
    if (!zone) return result;
    // Filled in before the watcher is looked for, so an unseen trespass still reports its zone and
    // faction.
    result.zone = zone->id;
    result.watchedBy = zone->watchedBy;

    const WatchRules& watch = db.config.watch;
    // A stat or skill id left empty in the watch rules is taken from the theft rules, each on its
    // own, so one can be overridden without the other.
    const std::string& witsStat = watch.witsStat.empty() ? db.config.theft.witsStat : watch.witsStat;
    const std::string& sneakSkill = watch.sneakSkill.empty() ? db.config.theft.stealthSkill : watch.sneakSkill;

    const Watcher watcher = bestWatcher(state, db, map, walker, zone->watchedBy, watch.watchRange, witsStat);
    // The chance stays at -1 here, which keeps "nobody watching" apart from a watcher whose chance
    // works out at 0.
    if (watcher.entity == 0) return result;
    result.watcher = watcher.entity;
    result.chance =
        noticeChance(db, walker, sneakSkill, watcher.wits, watch.perWits, watch.baseChance, watch.sneakDivisor);
    return result;
}

}  // namespace bw
