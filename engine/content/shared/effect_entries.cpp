// Readers of the entries of an outcome: each record, its list or its optional part.
#include "engine/content/shared/effect_entries.hpp"

namespace bw {

void readVarChange(const ordered_json& value, VarChange& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readVarChangeList(const ordered_json& value, std::vector<VarChange>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readItemChange(const ordered_json& value, ItemChange& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readItemChangeList(const ordered_json& value, std::vector<ItemChange>& target, const ReadContext& context,
                        std::string_view path) {
    readArray(value, target, context, path);
}

void readQuestStageSet(const ordered_json& value, QuestStageSet& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

void readQuestStageSetList(const ordered_json& value, std::vector<QuestStageSet>& target, const ReadContext& context,
                           std::string_view path) {
    readArray(value, target, context, path);
}

void readTimerStart(const ordered_json& value, TimerStart& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readTimerStartList(const ordered_json& value, std::vector<TimerStart>& target, const ReadContext& context,
                        std::string_view path) {
    readArray(value, target, context, path);
}

void readReputationChange(const ordered_json& value, ReputationChange& target, const ReadContext& context,
                          std::string_view path) {
    readObject(value, target, context, path);
}

void readReputationChangeList(const ordered_json& value, std::vector<ReputationChange>& target,
                              const ReadContext& context, std::string_view path) {
    readArray(value, target, context, path);
}

void readKillOrder(const ordered_json& value, KillOrder& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readKillOrderList(const ordered_json& value, std::vector<KillOrder>& target, const ReadContext& context,
                       std::string_view path) {
    readArray(value, target, context, path);
}

void readApprovalChange(const ordered_json& value, ApprovalChange& target, const ReadContext& context,
                        std::string_view path) {
    readObject(value, target, context, path);
}

void readApprovalChangeList(const ordered_json& value, std::vector<ApprovalChange>& target, const ReadContext& context,
                            std::string_view path) {
    readArray(value, target, context, path);
}

void readTravelTarget(const ordered_json& value, TravelTarget& target, const ReadContext& context,
                      std::string_view path) {
    readObject(value, target, context, path);
}

void readOptionalTravelTarget(const ordered_json& value, std::optional<TravelTarget>& target,
                              const ReadContext& context, std::string_view path) {
    readOptional(value, target, context, path);
}

void readCaptureAction(const ordered_json& value, CaptureAction& target, const ReadContext& context,
                       std::string_view path) {
    readObject(value, target, context, path);
}

void readOptionalCaptureAction(const ordered_json& value, std::optional<CaptureAction>& target,
                               const ReadContext& context, std::string_view path) {
    readOptional(value, target, context, path);
}

void readShipAction(const ordered_json& value, ShipAction& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readOptionalShipAction(const ordered_json& value, std::optional<ShipAction>& target, const ReadContext& context,
                            std::string_view path) {
    readOptional(value, target, context, path);
}

}  // namespace bw
