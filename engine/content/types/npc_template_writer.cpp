// The named writers of NPC templates and their records: each is the field list walked by the
// generic writer, which leaves a flagged member out only while it equals the default-made record's.
#include "engine/content/types/npc_template_writer.hpp"

namespace bw {

void writeNpcTemplate(const NpcTemplate& npc, ordered_json& out) { writeFields(npc, out); }
void writeKit(const Kit& kit, ordered_json& out) { writeFields(kit, out); }
void writeCompanionDef(const CompanionDef& companion, ordered_json& out) { writeFields(companion, out); }
void writeBossDef(const BossDef& boss, ordered_json& out) { writeFields(boss, out); }
void writeCaptureDef(const CaptureDef& capture, ordered_json& out) { writeFields(capture, out); }

ordered_json writeIdValue(const IdValue& entry) { return writeRecord(entry); }
ordered_json writeIdValues(const std::vector<IdValue>& entries) { return writeRecordList(entries); }
ordered_json writeTraderTaste(const TraderTaste& taste) { return writeRecord(taste); }
ordered_json writeTraderTastes(const std::vector<TraderTaste>& tastes) { return writeRecordList(tastes); }
ordered_json writeCompanionReaction(const CompanionReaction& reaction) { return writeRecord(reaction); }
ordered_json writeCompanionReactions(const std::vector<CompanionReaction>& reactions) {
    return writeRecordList(reactions);
}
ordered_json writeBossPhase(const BossPhase& phase) { return writeRecord(phase); }
ordered_json writeBossPhases(const std::vector<BossPhase>& phases) { return writeRecordList(phases); }

}  // namespace bw
