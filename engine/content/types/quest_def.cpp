// The readers of a quest, its stages, their transitions and their map markers.
#include "engine/content/types/quest_def.hpp"

namespace bw {

void readQuestDef(const ordered_json& value, QuestDef& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readQuestStageList(const ordered_json& value, std::vector<QuestStage>& target, const ReadContext& context,
                        std::string_view path) {
    readArray(value, target, context, path);
}

void readQuestStage(const ordered_json& value, QuestStage& target, const ReadContext& context, std::string_view path) {
    readObject(value, target, context, path);
}

void readStageTransitionList(const ordered_json& value, std::vector<StageTransition>& target,
                             const ReadContext& context, std::string_view path) {
    readArray(value, target, context, path);
}

void readStageTransition(const ordered_json& value, StageTransition& target, const ReadContext& context,
                         std::string_view path) {
    readObject(value, target, context, path);
}

void readStageTargetList(const ordered_json& value, std::vector<StageTarget>& target, const ReadContext& context,
                         std::string_view path) {
    readArray(value, target, context, path);
}

void readStageTarget(const ordered_json& value, StageTarget& target, const ReadContext& context,
                     std::string_view path) {
    readObject(value, target, context, path);
}

}  // namespace bw
