// Finding the watched zone a walker trespasses in, its best-placed watcher and the chance of being seen.
#include "engine/rules/watched_zones.hpp"

#include <algorithm>
#include <optional>

#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/state/line_of_sight.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

const MapZone* trespassedZone(const GameState& state, const ContentDB& db, const MapDoc& map, const Entity& walker) {
    for (const MapZone& zone : map.zones) {
        if (zone.watchedBy.empty() || !zone.zoneContains(walker.pos)) continue;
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
    result.zone = zone->id;
    result.watchedBy = zone->watchedBy;

    const WatchRules& watch = db.config.watch;
    const std::string& witsStat = watch.witsStat.empty() ? db.config.theft.witsStat : watch.witsStat;
    const std::string& sneakSkill = watch.sneakSkill.empty() ? db.config.theft.stealthSkill : watch.sneakSkill;

    std::int64_t bestWits = 0;
    std::int64_t bestDistance = 0;
    for (const Entity& npc : state.entities) {
        if (npc.instance.empty() || npc.id == walker.id || !isStanding(npc)) continue;
        const std::int64_t distance = chebyshevDistance(npc.pos, walker.pos);
        if (distance > watch.watchRange) continue;
        const std::optional<NpcTemplate> npcTemplate = npcTemplateFor(state, db, npc);
        if (!npcTemplate || npcTemplate->faction != zone->watchedBy) continue;
        if (!state.lineOfSight(db, *map, npc.pos, walker.pos)) continue;
        const std::int64_t wits = npc.sheet && !witsStat.empty() ? attributeValue(db, *npc.sheet, witsStat) : 0;
        if (result.watcher == 0 || wits > bestWits || (wits == bestWits && distance < bestDistance)) {
            result.watcher = npc.id;
            bestWits = wits;
            bestDistance = distance;
        }
    }
    if (result.watcher == 0) return result;

    const std::int64_t sneak = walker.sheet && !sneakSkill.empty() ? skillValue(db, *walker.sheet, sneakSkill) : 0;
    const std::int64_t chance =
        bestWits * watch.perWits + watch.baseChance - sneak / std::max<std::int64_t>(watch.sneakDivisor, 1);
    result.chance = static_cast<std::int32_t>(std::clamp<std::int64_t>(chance, 0, 100));
    return result;
}

}  // namespace bw
