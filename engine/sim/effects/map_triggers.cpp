// Map triggers: collecting candidates from zones and events, then firing them.
#include "engine/sim/effects/map_triggers.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/map/map_doc.hpp"
#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// Triggers are handled in two passes: the first collects candidates, each a trigger with the
// entity that set it off, and the second fires them. Zone triggers compare who stands inside now
// with the occupancy stored by the previous call; the others search the event list through
// matchingActor. Because collecting ends before any effect runs, events appended by firing cannot
// add candidates in the same call. Conditions are tested only in the second pass, against the live
// state, so the effects of one trigger can decide whether a later one fires.
struct Candidate {
    const MapTrigger* trigger = nullptr;
    std::uint32_t actor = 0;
};

const MapZone* findZone(const MapDoc& map, std::string_view id) {
    for (const MapZone& zone : map.zones)
        if (zone.id == id) return &zone;
    return nullptr;
}

// The first player, in slot order, whose character stands inside the zone; 0 when nobody does.
std::uint32_t playerInZone(const GameState& state, const MapZone& zone) {
    for (const PlayerSlot& slot : state.players) {
        const Entity* character = state.findEntity(slot.entity);
        if (character != nullptr && isStanding(*character) && zone.zoneContains(character->pos)) return character->id;
    }
    return 0;
}

// The actor of the event when it is the one the trigger waits for; 0 otherwise.
std::uint32_t matchingActor(const GameState& state, const MapTrigger& trigger, const Event& event,
                            std::uint32_t firstPlayer) {
    // What the target names depends on the trigger: an NPC's placement id for talk and kill, an
    // item id for collect, an object's placement id for interact.
    const std::string& target = trigger.target;
    switch (trigger.on) {
        case TriggerEvent::Talk:
            if (const auto* reached = std::get_if<NpcReached>(&event); reached && reached->instance == target)
                return reached->actor;
            return 0;
        case TriggerEvent::Kill:
            if (const auto* died = std::get_if<Died>(&event)) {
                // The victim must still be there: one removed before the triggers ran tells nothing.
                const Entity* victim = state.findEntity(died->victim);
                // A kill without a killer returns 0 and so does not match.
                if (victim != nullptr && victim->instance == target) return died->killer;
            }
            return 0;
        case TriggerEvent::Collect:
            if (const auto* moved = std::get_if<ItemsMoved>(&event);
                moved && moved->item == target && countsForCollect(moved->reason))
                return moved->entity;
            return 0;
        case TriggerEvent::Interact: {
            // An event holds one alternative, so at most one of the three tests sets the pointer.
            // Opening and closing both count, as the open flag is not read.
            const std::string* object = nullptr;
            if (const auto* door = std::get_if<DoorToggled>(&event)) object = &door->object;
            if (const auto* container = std::get_if<ContainerToggled>(&event)) object = &container->object;
            if (const auto* sign = std::get_if<SignRead>(&event)) object = &sign->object;
            // These events do not say who used the object, so the first player stands in as the
            // actor.
            return object != nullptr && *object == target ? firstPlayer : 0;
        }
        case TriggerEvent::EnterZone:
            return 0;
    }
    return 0;
}

}  // namespace

TriggerState& triggerState(GameState& state, std::string_view map, std::string_view trigger) {
    // Map and trigger id are matched together, so equal trigger ids on two maps keep separate
    // states.
    for (TriggerState& entry : state.triggers)
        if (entry.map == map && entry.trigger == trigger) return entry;
    TriggerState& entry = state.triggers.emplace_back();
    entry.map = map;
    entry.trigger = trigger;
    return entry;
}

void runMapTriggers(GameState& state, const ContentDB& db, EventList& events) {
    // The view keeps the live copy, and so the triggers read below, alive while effects run.
    const MapView view = currentMapDoc(state, db);
    const MapDoc* map = view.map();
    if (map == nullptr || map->triggers.empty()) return;
    // A copy, so the entries and events below keep naming this map even if an effect changes
    // state.map.
    const std::string mapId = state.map;
    const PlayerSlot* first = state.findPlayer(0);
    const std::uint32_t firstPlayer = first != nullptr ? first->entity : 0;
    const std::size_t looked = events.size();

    std::vector<Candidate> candidates;
    for (const MapTrigger& trigger : map->triggers) {
        if (trigger.target.empty()) continue;
        if (trigger.on == TriggerEvent::EnterZone) {
            const MapZone* zone = findZone(*map, trigger.target);
            if (zone == nullptr) continue;
            const std::uint32_t actor = playerInZone(state, *zone);
            TriggerState& entry = triggerState(state, mapId, trigger.id);
            const bool wasOccupied = entry.occupied;
            // Occupancy is stored whether or not the trigger goes on to fire. If its condition
            // fails on entry, the zone must be seen empty and entered again before it gets another
            // try; a second player joining the first does not count as an entry.
            entry.occupied = actor != 0;
            if (actor != 0 && !wasOccupied) candidates.push_back({&trigger, actor});
            continue;
        }
        for (std::size_t i = 0; i < looked; ++i) {
            const std::uint32_t actor = matchingActor(state, trigger, events[i], firstPlayer);
            if (actor != 0) {
                candidates.push_back({&trigger, actor});
                // The first matching event is enough: two matching pickups in one call give one
                // candidate, with the actor of the first.
                break;
            }
        }
    }

    for (const Candidate& candidate : candidates) {
        const MapTrigger& trigger = *candidate.trigger;
        if (trigger.repeat == TriggerRepeat::Once && triggerState(state, mapId, trigger.id).fired) continue;
        // An actor that is no player's character, such as a companion who made the kill, is
        // replaced by the first player for both the condition and the effects.
        const std::uint32_t acting = state.playerOf(candidate.actor) != nullptr ? candidate.actor : firstPlayer;
        // A once-trigger stopped here is not marked as fired, so it can still fire in a later
        // call.
        if (trigger.when && !evaluateCondition(*trigger.when, conditionContextOf(state, db, acting))) continue;
        // Marked before the effects run, so they already see the trigger as fired.
        triggerState(state, mapId, trigger.id).fired = true;
        events.push_back(TriggerFired{mapId, trigger.id});
        runEffects(state, db, trigger.effects, acting, events);
    }
}

}  // namespace bw
