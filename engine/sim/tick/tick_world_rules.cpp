// World rules and timers.
#include "engine/sim/tick/tick_world_rules.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/condition_evaluation.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/state/day_clock.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// Entries are read by the rule's index, so when the counts differ the list is rebuilt in rule
// order, matching by id. With rules a, b, c and entries for a and c, those two keep their progress
// and b starts afresh; entries of rules that are gone are dropped.
void alignRuleEntries(std::vector<RuleState>& entries, const std::vector<WorldRule>& rules) {
    if (entries.size() == rules.size()) return;
    std::vector<RuleState> aligned;
    aligned.reserve(rules.size());
    for (const WorldRule& rule : rules) {
        const auto kept = std::find_if(entries.begin(), entries.end(),
                                       [&](const RuleState& entry) { return entry.rule == rule.id; });
        aligned.push_back(kept != entries.end() ? *kept : RuleState{rule.id, false, false, -1});
    }
    entries = std::move(aligned);
}

// Whether the rule fires now; moves its entry on either way.
bool stepRule(RuleState& entry, const WorldRule& rule, bool holds, std::int32_t today) {
    // A negative `pendingDay` means no firing is waiting. One set for day 7 is also due on day 9,
    // so skipped days don't lose it.
    const bool due = entry.pendingDay >= 0 && today >= entry.pendingDay;
    if (due) {
        // A delayed firing whose condition no longer holds is dropped, not kept waiting.
        entry.pendingDay = -1;
        // Recording the condition here keeps a rule that has just fired from starting again on the
        // next tick while it still holds.
        entry.lastTrue = holds;
        return holds;
    }
    // `fired` is set by `runRules` only when a rule really fires, so a once-only rule whose
    // delayed firing was dropped can still try again.
    const bool spent = rule.repeat == RuleRepeat::Once && entry.fired;
    // A rule starts only when its condition turns from false to true. While a firing is pending,
    // further changes neither restart nor cancel the delay.
    if (!holds || entry.pendingDay >= 0 || entry.lastTrue || spent) {
        entry.lastTrue = holds;
        return false;
    }
    entry.lastTrue = true;
    if (rule.delayDays >= 1) {
        // Turning true on day 5 with a delay of 2 waits for day 7. The sum is clamped because a
        // wrapped, negative day would read as nothing pending.
        entry.pendingDay = clampedSum(today, rule.delayDays);
        return false;
    }
    return true;
}

void runRules(GameState& state, const ContentDB& db, EventList& events) {
    const std::vector<WorldRule>& rules = db.worldState.rules;
    alignRuleEntries(state.rules, rules);
    const PlayerSlot* first = state.findPlayer(0);
    const std::uint32_t actor = first != nullptr ? first->entity : 0;
    for (std::size_t i = 0; i < rules.size(); ++i) {
        const WorldRule& rule = rules[i];
        // Evaluated inside the loop, so a rule sees what earlier rules' effects did in this tick,
        // while a change made by a later rule is seen on the next.
        const bool holds = evaluateCondition(rule.when, conditionContextOf(state, db, actor));
        // The clock is read per rule: an earlier rule's effects may have ended the day.
        if (!stepRule(state.rules[i], rule, holds, dayNumber(&state, db))) continue;
        state.rules[i].fired = true;
        events.push_back(RuleFired{rule.id});
        runEffects(state, db, rule.effects, actor, events);
    }
}

void runTimers(GameState& state, const ContentDB& db, EventList& events) {
    const std::int32_t today = dayNumber(&state, db);
    std::vector<Timer> running;
    // A timer is reported once, on the first run where its day is today or past, and then left out
    // of the rebuilt list; the others keep their order.
    for (Timer& timer : state.timers) {
        if (timer.dueDay > today)
            running.push_back(std::move(timer));
        else
            events.push_back(TimerDue{std::move(timer.id), std::move(timer.label)});
    }
    state.timers = std::move(running);
}

}  // namespace

void runWorldRules(GameState& state, const ContentDB& db, EventList& events) {
    // Rules go first, so the timers see a day that rule effects have ended and timers those
    // effects added.
    runRules(state, db, events);
    runTimers(state, db, events);
}

}  // namespace bw
