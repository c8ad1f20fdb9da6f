// The watch check after a player character's step: the roll, the watcher's line, the cost and the
// ejection.
#include "engine/sim/tick/tick_watch_check.hpp"

#include <optional>
#include <string>

#include "engine/content/find_by_id.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/rules/reputation.hpp"
#include "engine/rules/text_templates.hpp"
#include "engine/rules/watched_zones.hpp"
#include "engine/sim/effects/effect_runner.hpp"

namespace bw {
namespace {

std::string watcherLine(const GameState& state, const ContentDB& db, const MapZone& zone, std::uint32_t watcher) {
    const Entity* entity = state.findEntity(watcher);
    const std::optional<NpcTemplate> npc = entity ? npcTemplateFor(state, db, *entity) : std::nullopt;
    const std::string said = zone.watchLine.empty() ? "You're not supposed to be in here." : zone.watchLine;
    const std::string line = (npc ? npc->name + ": \"" : std::string("\"")) + said + "\"";
    return replacePlayerToken(line, playerName(state, db, 0));
}

}  // namespace

bool runWatchCheck(GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t walker, EventList& events) {
    const Entity* character = state.findEntity(walker);
    if (!character || !isPlayerEntity(*character) || state.battle) return false;
    const WatchCheck seen = checkWatchedZone(state, db, *character);
    if (seen.zone.empty() || seen.watcher == 0) return false;
    if (!state.rng.chance(seen.chance)) return false;
    // A zone with nowhere to send the trespasser back to can't throw anyone out, so nobody is caught.
    const MapZone* zone = findById(map.zones, seen.zone);
    const SpawnPoint* spawn = zone ? map.findSpawn(zone->ejectTo) : nullptr;
    if (!spawn) return false;

    for (const ReputationShift& shift : changeReputation(state, db, seen.watchedBy, db.config.watch.reputation))
        events.push_back(ReputationChanged{shift.faction, shift.before, shift.after});
    events.push_back(LogLine{watcherLine(state, db, *zone, seen.watcher)});
    runEffects(state, db, zone->caughtEffects, walker, events);

    // The effects may have taken the character off the map; the catch stands all the same.
    if (Entity* caught = state.findEntity(walker)) {
        const TilePos from = caught->pos;
        caught->pos = spawn->pos;
        caught->path.clear();
        caught->interactTarget.clear();
        events.push_back(Moved{walker, from, spawn->pos});
        events.push_back(Arrived{walker, spawn->pos});
    }
    return true;
}

}  // namespace bw
