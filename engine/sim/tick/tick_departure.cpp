// The co-op departure stage: the wait at an exit, and the party leaving once it is over.
#include "engine/sim/tick/tick_departure.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/sim/tick/tick_exit_check.hpp"

namespace bw {
namespace {

// Measured from the start of the wait rather than by adding to it: a `since` near the top of the
// counter (a hand-edited save) must not wrap round into "long over".
bool waitIsOver(const GameState& state, const ContentDB& db, std::uint64_t since) {
    const auto seconds = static_cast<std::uint64_t>(std::max(db.config.coopExitWait, 0));
    const auto hz = static_cast<std::uint64_t>(std::max(db.config.simHz, 1));
    return state.tick >= since && state.tick - since >= seconds * hz;
}

}  // namespace

bool runCoopDeparture(GameState& state, const ContentDB& db, const MapDoc& map, EventList& events) {
    if (!state.departure) return false;
    const Departure wait = *state.departure;
    const PlayerSlot* slot = state.findPlayer(wait.player);
    const Entity* character = slot ? state.findEntity(slot->entity) : nullptr;
    if (!character) {
        state.departure.reset();
        return false;
    }
    if (character->pos != wait.exit) {
        state.departure.reset();
        events.push_back(LogLine{"Player " + std::to_string(wait.player + 1) + " stays."});
        return false;
    }
    if (isDead(*character) || state.battle) {
        state.departure.reset();
        return false;
    }
    if (state.conversation || state.trade) return false;
    if (!waitIsOver(state, db, wait.since) && !state.allGatheredAt(db, wait.exit)) return false;
    const MapExit* exit = map.exitAt(wait.exit);
    if (!exit) {
        state.departure.reset();
        return false;
    }
    return takeExit(state, db, map, *exit, events);
}

}  // namespace bw
