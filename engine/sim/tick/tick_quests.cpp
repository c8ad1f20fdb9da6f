// Quests moving on by their stage conditions.
#include "engine/sim/tick/tick_quests.hpp"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/types/quest_def.hpp"
#include "engine/rules/condition_evaluation.hpp"
#include "engine/sim/effects/quest_stages.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {

void advanceQuests(GameState& state, const ContentDB& db, EventList& events) {
    if (state.playerCharacter(0) == nullptr) return;
    // A stage's effects may start or move quests; the walk keeps to the list as it stood. Until the
    // first quest moves the list is as it stood, so what is left of it is copied only then.
    const std::size_t count = state.quests.size();
    std::vector<QuestProgress> rest;  // entries `count - rest.size()` on, as they stood
    for (std::size_t at = 0; at < count; ++at) {
        const QuestProgress& progress = rest.empty() ? state.quests[at] : rest[at - (count - rest.size())];
        const QuestDef* quest = db.findQuest(progress.quest);
        const QuestStage* stage = quest != nullptr ? quest->findStage(progress.stage) : nullptr;
        if (stage == nullptr || stage->final) continue;
        // A quest an earlier quest's effects already moved this tick is left for the next: the
        // transitions of the stage it was at no longer apply to it.
        if (questStage(&state, progress.quest) != progress.stage) continue;
        // Earlier quests' effects may have changed, moved or removed the character.
        const PlayerSlot* first = state.findPlayer(0);
        const std::uint32_t actor = first != nullptr ? first->entity : 0;
        const ConditionContext context = conditionContextOf(state, db, actor);
        for (const StageTransition& transition : stage->advanceWhen) {
            if (!evaluateCondition(transition.when, context)) continue;
            const std::string id = progress.quest;
            if (rest.empty() && at + 1 < count) rest.assign(state.quests.begin() + static_cast<std::ptrdiff_t>(at + 1), state.quests.end());
            setQuestStage(state, db, id, transition.to, actor, events);
            break;
        }
    }
}

}  // namespace bw
