// The readers of a quest, its stages, their transitions and their map markers; the stage lookup.
#include "engine/content/types/quest_def.hpp"

namespace bw {

// Looks up a quest's stage by id and reads quests from JSON, with structs going to readObject and
// lists to readArray. The lookup scans in list order and returns a pointer into the quest's own
// vector, so the pointer is good only while the quest lives and its stages aren't added to or
// removed.
const QuestStage* QuestDef::findStage(std::string_view id) const {
    for (const QuestStage& stage : stages)
        if (stage.id == id) return &stage;
    // Reached for an unknown id or an empty stage list, so callers must test for null.
    return nullptr;
}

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

// The target stage is kept as an id, not a pointer; findStage on the same quest turns it into a
// stage.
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
