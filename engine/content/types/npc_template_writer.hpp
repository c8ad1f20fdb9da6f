// An NPC template and the records it holds, written back as the JSON of a template file, so that
// reading the object again gives the same template (the NPC instancing writes a template, merges
// a placement's overrides in and reads it back). `writeKit` and `writeIdValues` also write the
// inventories and stat lists of the running game.
#pragma once

#include <vector>

#include "engine/content/shared/id_value.hpp"
#include "engine/content/shared/kit.hpp"
#include "engine/content/types/npc_roles.hpp"
#include "engine/content/types/npc_template.hpp"
#include "schema/schema.hpp"

namespace bw {

// These append to `out`, an object the caller made (empty, or null, which becomes one).
void writeNpcTemplate(const NpcTemplate& npc, ordered_json& out);
void writeKit(const Kit& kit, ordered_json& out);
void writeCompanionDef(const CompanionDef& companion, ordered_json& out);
void writeBossDef(const BossDef& boss, ordered_json& out);
void writeCaptureDef(const CaptureDef& capture, ordered_json& out);

ordered_json writeIdValue(const IdValue& entry);
ordered_json writeIdValues(const std::vector<IdValue>& entries);
ordered_json writeTraderTaste(const TraderTaste& taste);
ordered_json writeTraderTastes(const std::vector<TraderTaste>& tastes);
ordered_json writeCompanionReaction(const CompanionReaction& reaction);
ordered_json writeCompanionReactions(const std::vector<CompanionReaction>& reactions);
ordered_json writeBossPhase(const BossPhase& phase);
ordered_json writeBossPhases(const std::vector<BossPhase>& phases);

}  // namespace bw
