// The condition of a task.
#include "engine/rules/task_allowed.hpp"

#include "engine/rules/condition_evaluation.hpp"
#include "engine/state/condition_context.hpp"

namespace bw {

bool taskAllowed(const GameState& state, const ContentDB& db, const Entity& actor, const TaskDef& task) {
    if (!task.when) return true;
    // The context borrows pointers into the actor, so it must not outlive this call. A missing
    // sheet or inventory goes in as null and the condition is still evaluated.
    const ConditionContext context{&db, actor.sheet ? &*actor.sheet : nullptr, &state,
                                   actor.inventory ? &*actor.inventory : nullptr, false};
    return evaluateCondition(*task.when, context);
}

}  // namespace bw
