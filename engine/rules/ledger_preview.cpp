// The coming day's ledger, read without running it.
#include "engine/rules/ledger_preview.hpp"

#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {

std::string ledgerUnit(const ContentDB& db) {
    const std::string& unit = db.config.ui.moneyUnit;
    return unit.empty() ? "L" : unit;
}

// Only the plus sign is added by hand; to_string already writes the minus, and 0 gets neither.
std::string signedAmountText(std::string_view unit, std::int32_t amount) {
    std::string text = amount > 0 ? "+" : "";
    text += std::to_string(amount);
    text += ' ';
    text += unit;
    return text;
}

// Conditions are all judged against the state as it stands, so the water one line would bring
// can't switch a later line on or off.
std::vector<LedgerPreviewLine> ledgerPreview(const GameState& state, const ContentDB& db) {
    const ConditionContext context = conditionContext(state, db);
    std::vector<LedgerPreviewLine> lines;
    for (const DailyLine& line : db.config.daily)
        if (line.effects.water != 0 && evaluateCondition(line.when, context))
            lines.push_back({line.label, line.effects.water});
    const TownConfig& town = db.config.town;
    if (!town.treasury.empty() && !town.salary.empty()) {
        // The config holds the name of the salary variable, not the amount. Requiring a value
        // above 0 also keeps the negation below from overflowing.
        const std::int32_t salary = getVar(&state, db, town.salary);
        if (salary > 0) lines.push_back({"Your salary", -salary});
    }
    return lines;
}

// Complements ledgerPreview: the water test sends a daily line to one list or the other, never
// both. An unlabelled line is dropped here but still listed there, where its amount matters.
std::vector<std::string> ledgerOtherLines(const GameState& state, const ContentDB& db) {
    const ConditionContext context = conditionContext(state, db);
    std::vector<std::string> labels;
    for (const DailyLine& line : db.config.daily)
        if (line.effects.water == 0 && !line.label.empty() && evaluateCondition(line.when, context))
            labels.push_back(line.label);
    return labels;
}

}  // namespace bw
