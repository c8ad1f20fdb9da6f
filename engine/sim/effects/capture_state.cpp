// Mirroring a capture into the template's world variable.
#include "engine/sim/effects/capture_state.hpp"

#include "engine/sim/effects/var_changes.hpp"

namespace bw {

// Follows an NPC template to the world variable its capture record names and sets it to one of
// that variable's declared values. Every lookup is tested before anything is written, and the
// change goes through runVarChanges, whose events join the caller's list.
void setCaptureState(GameState& state, const ContentDB& db, std::string_view npcTemplate, std::string_view value,
                     EventList& events) {
    const NpcTemplate* npc = db.findNpcTemplate(npcTemplate);  // without placement overrides
    if (npc == nullptr || !npc->capture || npc->capture->stateVar.empty()) return;
    const WorldVariable* variable = db.worldState.findVariable(npc->capture->stateVar);
    if (variable == nullptr || variable->enumIndex(value) < 0) return;
    VarChange change;
    change.var = npc->capture->stateVar;
    change.to = std::string(value);
    runVarChanges(state, db, {change}, events);
}

}  // namespace bw
