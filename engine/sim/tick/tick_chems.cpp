// Doses wearing off and habits fading.
#include "engine/sim/tick/tick_chems.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "engine/rules/combat_values.hpp"
#include "engine/rules/dosed_bonuses.hpp"
#include "engine/state/day_clock.hpp"

namespace bw {
namespace {

// Counted in state.tick, while doses and habits are compared with clockTick(), so a dose already
// due stays on the sheet until the next pass.
constexpr std::uint64_t kChemTickEvery = 30;
constexpr std::int32_t kDefaultCleanDays = 5;

bool hasHabit(const CharacterSheet& sheet, std::string_view addiction) {
    return std::any_of(sheet.habits.begin(), sheet.habits.end(),
                       [&](const Habit& habit) { return habit.addiction == addiction; });
}

// A dose still works when it is neither gone nor due now: of two doses of one habit running out
// in the same pass, the first doesn't count on the second.
bool stillFed(const ContentDB& db, const CharacterSheet& sheet, std::uint64_t now, std::string_view addiction) {
    return std::any_of(sheet.chems.begin(), sheet.chems.end(), [&](const ChemDose& dose) {
        const ChemDef* chem = dose.until > now ? chemOf(db, dose.item) : nullptr;
        return chem != nullptr && chem->addiction == addiction;
    });
}

void wearOffDoses(const ContentDB& db, CharacterSheet& sheet, std::uint64_t now, bool playerCharacter,
                  EventList& events) {
    std::size_t i = 0;
    // The index moves on only past a dose that is kept: erasing shifts the next dose into the same
    // place, and advancing then would skip it.
    while (i < sheet.chems.size()) {
        // At now 600 a dose with until 600 goes and one with until 601 stays.
        if (sheet.chems[i].until > now) {
            ++i;
            continue;
        }
        const ItemDef* item = db.findItem(sheet.chems[i].item);
        if (item != nullptr && playerCharacter) {
            const std::string addiction = item->chem ? item->chem->addiction : std::string();
            std::string line = item->name + " wears off.";
            // The dose wearing off is still in the list here, but its until is not past now, so
            // stillFed doesn't count it as feeding its own habit.
            if (!addiction.empty() && hasHabit(sheet, addiction) && !stillFed(db, sheet, now, addiction))
                line += " The shakes start.";
            events.push_back(LogLine{std::move(line)});
        }
        sheet.chems.erase(sheet.chems.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace

bool habitFades(const ContentDB& db, const CharacterSheet& sheet, std::uint64_t now, bool playerCharacter,
                EventList& events, const Habit& habit) {
    const ChemDef* chem = chemOf(db, habit.item);
    const std::int32_t cleanDays = chem ? chem->cleanDays : kDefaultCleanDays;
    if (isDosedWith(db, sheet, habit.addiction)) return false;
    // A span or a last dose at the far end of the clock never comes round: no wrapping.
    const auto span = static_cast<std::uint64_t>(std::max<std::int64_t>(0, std::int64_t{cleanDays} * chemDayTicks(db)));
    std::uint64_t clean = 0;
    // With a last dose at 1000 and a span of 500 the habit can fade from 1500 on, not at 1499. A
    // sum too large for the counter becomes its highest value, so that a small wrapped sum can't
    // make the habit fade at once.
    if (__builtin_add_overflow(habit.lastDose, span, &clean)) clean = std::numeric_limits<std::uint64_t>::max();
    if (now < clean) return false;
    if (playerCharacter) {
        const std::string& name = chem && !chem->addictionName.empty() ? chem->addictionName : habit.addiction;
        events.push_back(LogLine{"You've gone " + std::to_string(cleanDays) + " days without " + name +
                                 ". The habit's gone quiet."});
    }
    return true;
}

void tickChems(GameState& state, const ContentDB& db, EventList& events) {
    if (state.tick % kChemTickEvery != 0) return;
    const std::uint64_t now = state.clockTick();
    for (Entity& entity : state.entities) {
        if (!entity.sheet || (entity.sheet->chems.empty() && entity.sheet->habits.empty())) continue;
        CharacterSheet& sheet = *entity.sheet;
        const bool playerCharacter = isPlayerEntity(entity);
        // Doses go first, so that a habit whose last dose ran out in this pass is weighed without
        // it.
        wearOffDoses(db, sheet, now, playerCharacter, events);
        std::vector<Habit> kept;
        kept.reserve(sheet.habits.size());
        for (const Habit& habit : sheet.habits)
            if (!habitFades(db, sheet, now, playerCharacter, events, habit)) kept.push_back(habit);
        // habitFades reads the sheet, so the list is left whole until every habit has been judged;
        // the kept ones stay in their old order.
        sheet.habits = std::move(kept);
        rebuildDosed(db, sheet);
    }
}

}  // namespace bw
