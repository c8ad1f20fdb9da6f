// The named readers of an NPC template's trading and role records.
#include "engine/content/types/npc_roles.hpp"

namespace bw {

// Read straight into a vector with no optional around it: a trader without special tastes is
// simply an empty list.
void readTraderTasteList(const ordered_json& value, std::vector<TraderTaste>& target, const ReadContext& context,
                         std::string_view path) {
    readArray(value, target, context, path);
}

void readTraderTaste(const ordered_json& value, TraderTaste& target, const ReadContext& context,
                     std::string_view path) {
    readObject(value, target, context, path);
}

// The optional keeps "no companion" apart from a companion made of defaults, which would be a
// working one that starts at 0 and leaves at -50.
void readOptionalCompanionDef(const ordered_json& value, std::optional<CompanionDef>& target,
                              const ReadContext& context, std::string_view path) {
    readOptional(value, target, context, path);
}

void readCompanionDef(const ordered_json& value, CompanionDef& target, const ReadContext& context,
                      std::string_view path) {
    readObject(value, target, context, path);
}

// Reactions are a plain list inside CompanionDef; having none needs no separate state.
void readCompanionReactionList(const ordered_json& value, std::vector<CompanionReaction>& target,
                               const ReadContext& context, std::string_view path) {
    readArray(value, target, context, path);
}

void readCompanionReaction(const ordered_json& value, CompanionReaction& target, const ReadContext& context,
                           std::string_view path) {
    readObject(value, target, context, path);
}

// An absent boss and a boss without phases are different results: the first is an empty optional,
// the second a BossDef with an empty vector.
void readOptionalBossDef(const ordered_json& value, std::optional<BossDef>& target, const ReadContext& context,
                         std::string_view path) {
    readOptional(value, target, context, path);
}

void readBossDef(const ordered_json& value, BossDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// Adds no sorting and no test for repeated thresholds of its own; code that depends on the order
// of phases has to see to it.
void readBossPhaseList(const ordered_json& value, std::vector<BossPhase>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readBossPhase(const ordered_json& value, BossPhase& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

// As with the other two roles, whether the NPC has this one is told by the optional, not by a
// member such as an empty stateVar.
void readOptionalCaptureDef(const ordered_json& value, std::optional<CaptureDef>& target, const ReadContext& context,
                            std::string_view path) {
    readOptional(value, target, context, path);
}

void readCaptureDef(const ordered_json& value, CaptureDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
