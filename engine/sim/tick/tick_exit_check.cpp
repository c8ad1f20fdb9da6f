// The exit check after a player character's step, and taking the party through an exit.
#include "engine/sim/tick/tick_exit_check.hpp"

#include <string>
#include <string_view>
#include <utility>

#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/start/map_entry.hpp"

namespace bw {
namespace {

// Any player's character will do: in co-op one key opens the way for everyone.
bool playersCarry(const GameState& state, std::string_view item) {
    for (const PlayerSlot& slot : state.players) {
        const Entity* character = state.findEntity(slot.entity);
        if (character && character->inventory && carries(*character->inventory, item, 1)) return true;
    }
    return false;
}

std::string lockedLine(const ContentDB& db, const std::string& item) {
    const ItemDef* def = db.findItem(item);
    return "Locked. It wants " + (def ? def->name : item) + ".";
}

std::string placeName(const ContentDB& db, const MapExit& exit) {
    if (exit.worldMap) return "the survey map";
    const MapDoc* target = db.findMap(exit.targetMap);
    return target && !target->name.empty() ? target->name : exit.targetMap;
}

void startWaiting(GameState& state, const ContentDB& db, const MapExit& exit, const PlayerSlot& slot,
                  EventList& events) {
    state.departure = Departure{slot.id, exit.pos, state.tick};
    events.push_back(LogLine{"Player " + std::to_string(slot.id + 1) + " wants to go to " + placeName(db, exit) +
                             ". Everyone goes in " + std::to_string(db.config.coopExitWait) +
                             " seconds, or once you're all at the exit."});
}

}  // namespace

bool takeExit(GameState& state, const ContentDB& db, const MapDoc& map, const MapExit& exit, EventList& events) {
    state.departure.reset();
    if (exit.worldMap) {
        state.enterSurveyMap(db);
        events.push_back(EnteredSurveyMap{});
        return true;
    }
    MapChanged changed{map.id, exit.targetMap, exit.targetSpawn};
    if (enterMap(state, db, changed.toMap, changed.spawn)) return false;
    events.push_back(std::move(changed));
    return true;
}

bool runExitCheck(GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t walker, EventList& events) {
    const Entity* character = state.findEntity(walker);
    if (!character || !isPlayerEntity(*character)) return false;
    const MapExit* exit = map.exitAt(character->pos);
    if (!exit) return false;
    if (!exit->requiresItem.empty() && !playersCarry(state, exit->requiresItem)) {
        // The walk goes on over the exit: the character may only be passing.
        events.push_back(LogLine{lockedLine(db, exit->requiresItem)});
        return false;
    }
    // Nobody to wait for, or no time to wait in a fight.
    if (state.players.size() == 1 || state.battle) return takeExit(state, db, map, *exit, events);
    if (state.allGatheredAt(db, exit->pos)) return takeExit(state, db, map, *exit, events);
    const PlayerSlot* slot = state.playerOf(walker);
    // Whoever started the wait at this exit keeps it: a second arrival changes nothing.
    if (!slot || (state.departure && state.departure->exit == exit->pos)) return false;
    startWaiting(state, db, *exit, *slot, events);
    return false;
}

}  // namespace bw
