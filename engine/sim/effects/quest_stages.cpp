// Quest stages.
#include "engine/sim/effects/quest_stages.hpp"

#include <algorithm>
#include <string>

#include "engine/content/types/quest_def.hpp"
#include "engine/sim/effects/effect_runner.hpp"

namespace bw {
namespace {

// Stage effects may set stages, and content can make two stages set each other: past this many
// stage changes nested in one another the next is dropped, so such a loop ends instead of
// overflowing the stack. Real chains are a few stages long.
constexpr int kMaxNestedStageChanges = 32;
thread_local int nestedStageChanges = 0;

}  // namespace

void setQuestStage(GameState& state, const ContentDB& db, std::string_view quest, std::string_view stage,
                   std::uint32_t actor, EventList& events) {
    const QuestDef* def = db.findQuest(quest);
    const QuestStage* to = def != nullptr ? def->findStage(stage) : nullptr;
    if (to == nullptr || nestedStageChanges >= kMaxNestedStageChanges) return;
    auto at = std::lower_bound(state.quests.begin(), state.quests.end(), quest,
                               [](const QuestProgress& progress, std::string_view id) { return progress.quest < id; });
    std::string from = "not_started";
    if (at != state.quests.end() && at->quest == quest) {
        const QuestStage* current = def->findStage(at->stage);
        if (at->stage == stage || (current != nullptr && current->final) || def->stages.front().id == stage) return;
        from = at->stage;
        at->stage = stage;
        at->history.emplace_back(stage);
    } else {
        state.quests.insert(at, QuestProgress{std::string(quest), std::string(stage), {std::string(stage)}});
    }
    events.push_back(QuestStageChanged{def->id, std::move(from), to->id, to->final});
    // The stage is content: it outlives the state changes its own effects make.
    ++nestedStageChanges;
    runEffects(state, db, to->effects, actor, events);
    --nestedStageChanges;
}

}  // namespace bw
