// The checks of a quest's stages and transitions.
#include "engine/content/checks/quest_checks.hpp"

#include <set>
#include <string>

#include "engine/content/shared/condition_checks.hpp"

namespace bw {

// Goes over the stages twice: the first pass gathers the stage ids while checking each stage by
// itself, and the second tests every transition against the gathered set. A flag raised in the
// first pass tells at the end whether some stage is final. Findings don't stop the walk, so one
// call reports all it can.
void validateQuest(const QuestDef& quest, Diagnostics& diagnostics, std::string_view file) {
    const std::string fileName(file);
    std::set<std::string, std::less<>> stageIds;
    bool anyFinal = false;
    for (std::size_t i = 0; i < quest.stages.size(); ++i) {
        const QuestStage& stage = quest.stages[i];
        const std::string at = indexKeyPath("stages", i);
        // The insert fails when the id is already in the set, so the first stage with an id passes
        // and each later one is reported at its own index.
        if (!stageIds.insert(stage.id).second)
            diagnostics.error(fileName, joinKeyPath(at, "id"), "duplicate stage '" + stage.id + "'");
        if (stage.id == kQuestNotStarted)
            diagnostics.error(fileName, joinKeyPath(at, "id"), "'" + std::string(kQuestNotStarted) + "' is reserved");
        if (stage.final && !stage.advanceWhen.empty())
            diagnostics.warning(fileName, joinKeyPath(at, "advanceWhen"), "a final stage never advances");
        if (stage.log.empty())
            diagnostics.warning(fileName, joinKeyPath(at, "log"),
                                "no log entry: the player won't see this stage in the journal");
        anyFinal = anyFinal || stage.final;
    }
    // Transitions may lead forward, so they are checked once every stage id is known.
    for (std::size_t i = 0; i < quest.stages.size(); ++i) {
        const std::string list = joinKeyPath(indexKeyPath("stages", i), "advanceWhen");
        const std::vector<StageTransition>& transitions = quest.stages[i].advanceWhen;
        for (std::size_t j = 0; j < transitions.size(); ++j) {
            const std::string at = indexKeyPath(list, j);
            validateCondition(transitions[j].when, diagnostics, file, joinKeyPath(at, "when"));
            // The set holds this quest's ids alone, so a transition can't lead into another quest.
            // A stage may name itself or an earlier stage without a finding.
            if (!stageIds.contains(transitions[j].to))
                diagnostics.error(fileName, joinKeyPath(at, "to"), "no stage '" + transitions[j].to + "'");
        }
    }
    // A quest with no stages gets this warning too, since neither loop runs and the flag stays
    // false.
    if (!anyFinal) diagnostics.warning(fileName, "stages", "no final stage: the quest can never end");
}

}  // namespace bw
