// Finishing a downed NPC where it lies: a death like any other, told first.
#include <optional>
#include <string>

#include "engine/rules/entity_template.hpp"
#include "engine/sim/deaths.hpp"
#include "engine/sim/morale_and_capture.hpp"

namespace bw {

void finishDowned(GameState& state, const ContentDB& db, std::uint32_t killer, std::uint32_t victim, EventList& events) {
    const Entity* entity = state.findEntity(victim);
    if (entity == nullptr || !isStanding(*entity)) return;
    const std::optional<NpcTemplate> npc = npcTemplateFor(state, db, *entity);
    events.push_back(LogLine{"You finish " + (npc ? npc->name : std::string("them")) + " where they lie."});
    killEntity(state, db, victim, killer, events, false);
}

}  // namespace bw
