// The day's ledger, its events and its papers.
#include "engine/sim/tick/tick_day_ledger.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/ledger_preview.hpp"
#include "engine/rules/text_templates.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/state/day_clock.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// Effects may move entities about, so every condition looks the actor up afresh.
bool holdsFor(const GameState& state, const ContentDB& db, const Condition& condition, std::uint32_t actor) {
    return evaluateCondition(condition, conditionContextOf(state, db, actor));
}

void runWater(GameState& state, const ContentDB& db, std::int32_t litres, std::uint32_t actor, EventList& events) {
    Effects effects;
    effects.water = litres;
    runEffects(state, db, effects, actor, events);
}

void appendItem(std::string& text, std::string_view item) {
    if (!text.empty()) text += ", ";
    text += item;
}

void runLedger(GameState& state, const ContentDB& db, std::int32_t day, std::uint32_t actor,
               const std::string& unit, EventList& events) {
    const GameConfig& config = db.config;
    std::string text;
    std::int32_t sum = 0;
    // Conditions are checked as the loop reaches them, so the effects of an earlier line can
    // decide whether a later one applies.
    for (const DailyLine& line : config.daily) {
        if (!holdsFor(state, db, line.when, actor)) continue;
        // The line's water is the ledger's to settle, together with the others'.
        Effects rest = line.effects;
        rest.water = 0;
        runEffects(state, db, rest, actor, events);
        if (line.effects.water == 0) continue;
        appendItem(text, line.label + " " + signedAmountText(unit, line.effects.water));
        sum = clampedSum(sum, line.effects.water);
    }

    const TownConfig& town = config.town;
    const bool withTreasury = !town.treasury.empty();
    std::int32_t net = sum;
    // The salary is read after the daily lines have had their effects. It goes to the actor as
    // water at once and comes off the net, so with lines summing to 20 and a salary of 5 the
    // treasury gets 15.
    if (withTreasury && !town.salary.empty()) {
        const std::int32_t salary = getVar(&state, db, town.salary);
        if (salary > 0) {
            appendItem(text, "Your salary " + signedAmountText(unit, -salary));
            runWater(state, db, salary, actor, events);
            net = clampedSum(sum, -salary);
        }
    }

    std::int64_t shortfall = 0;
    if (net != 0 && withTreasury) {
        addToVar(state, db, town.treasury, net, actor, events);
    } else if (net != 0) {
        const Entity* payer = state.findEntity(actor);
        // Widened before the sign is turned, since the lowest 32-bit net has no positive
        // counterpart.
        const std::int64_t owed = -std::int64_t{net};
        const std::int32_t held = payer && payer->inventory ? payer->inventory->water : 0;
        // With a net of -12 and 5 held, the 5 are paid and the shortfall is 7; with 12 or more
        // held, the whole net is taken below. A held amount under zero counts as nothing, so it
        // can't make the debt larger than what was owed.
        if (net < 0 && payer && payer->inventory && held < owed) {
            if (held > 0) runWater(state, db, -held, actor, events);
            shortfall = owed - std::max(held, 0);
        } else {
            runWater(state, db, net, actor, events);
        }
        if (shortfall > 0 && !config.ledger.debt.empty())
            addToVar(state, db, config.ledger.debt, clampedInt32(shortfall), actor, events);
    }

    // Every water line and a paid salary add to the text, so an empty one also means that the net
    // is zero and nothing was settled.
    if (text.empty()) return;
    std::string line = "Day " + std::to_string(day) + ": " + text + ". Net " + signedAmountText(unit, net) + ".";
    // Read after the day's net went in, so it shows the closing balance.
    if (withTreasury)
        line += " Treasury " + std::to_string(getVar(&state, db, town.treasury)) + " " + unit + ".";
    if (shortfall > 0) line += " Short " + std::to_string(shortfall) + " " + unit + ": owed.";
    events.push_back(LogLine{std::move(line)});
}

void rollDayEvents(GameState& state, const ContentDB& db, std::uint32_t actor, EventList& events) {
    const GameConfig& config = db.config;
    if (config.events.empty() || config.eventsPerDay <= 0) return;
    std::int32_t fired = 0;
    for (const DayEvent& event : config.events) {
        // Events are tried in config order, so once the day's limit is reached the later ones get
        // neither a check nor a roll.
        if (fired >= config.eventsPerDay) break;
        auto& happened = state.eventsHappened;
        const bool seen = std::find(happened.begin(), happened.end(), event.id) != happened.end();
        if (seen && event.once) continue;
        // The roll comes second: an event whose condition fails leaves the random generator alone,
        // and swapping the two would change later rolls.
        if (!holdsFor(state, db, event.when, actor) || !state.rng.chance(event.chance)) continue;
        if (!seen) happened.push_back(event.id);
        runEffects(state, db, event.effects, actor, events);
        ++fired;
    }
}

void printPapers(GameState& state, const ContentDB& db, std::int32_t day, std::uint32_t actor) {
    const CourtConfig& court = db.config.court;
    DayPapers page{day, {}};
    for (const ReportSection& section : court.report)
        if (holdsFor(state, db, section.when, actor))
            page.lines.push_back({section.section, fillVariableTokens(section.text, state, db)});
    state.papers.push_back(std::move(page));
    // A keep of less than a day would still leave today's page to read.
    const std::size_t keep = static_cast<std::size_t>(std::max(court.keepDays, 1));
    // With 3 to keep and 4 pages stored, the first one goes: new pages are added at the end, so
    // the oldest are at the front.
    if (state.papers.size() > keep)
        state.papers.erase(state.papers.begin(), state.papers.end() - static_cast<std::ptrdiff_t>(keep));
    state.papersUnread = true;
}

}  // namespace

void tickDayLedger(GameState& state, const ContentDB& db, EventList& events) {
    const GameConfig& config = db.config;
    if (config.daily.empty() && config.events.empty() && config.court.report.empty()) return;
    const std::int32_t today = dayNumber(&state, db);
    // With today 12, a ledgerDay of 0 or 13 is set to 12 and nothing is run; a ledgerDay of 9 goes
    // on to close days 10, 11 and 12.
    if (state.ledgerDay < 1 || state.ledgerDay > today) {
        state.ledgerDay = today;
        return;
    }
    const PlayerSlot* first = state.findPlayer(0);
    const std::uint32_t actor = first ? first->entity : 0;
    const std::string unit = ledgerUnit(db);
    while (state.ledgerDay < today) {
        const std::int32_t day = ++state.ledgerDay;
        runLedger(state, db, day, actor, unit, events);
        rollDayEvents(state, db, actor, events);
        // The papers come after the ledger and the events, so that their conditions and texts see
        // the day's results.
        if (day == today && !config.court.report.empty()) printPapers(state, db, day, actor);
    }
}

}  // namespace bw
