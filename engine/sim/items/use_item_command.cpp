// Using an item: used up first, then its line, its effects, and last the chem's dose and habit.
#include "engine/sim/items/use_item_command.hpp"

#include <algorithm>
#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/dosed_bonuses.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/state/day_clock.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// A dose of this item, or of anything feeding the same habit, works already.
bool alreadyDosed(const ContentDB& db, const CharacterSheet& sheet, std::string_view item, const ChemDef& chem) {
    return std::any_of(sheet.chems.begin(), sheet.chems.end(), [&](const ChemDose& dose) {
        if (dose.item == item) return true;
        const ChemDef* other = chemOf(db, dose.item);
        // An empty addiction matches nothing; without that test, all chems that form no habit
        // would count as feeding the same one.
        return !chem.addiction.empty() && other && other->addiction == chem.addiction;
    });
}

// The chance a dose hooks: doubled on top of a working dose, less twice the constitution over 5.
std::int32_t habitChance(const ContentDB& db, const CharacterSheet& sheet, const ChemDef& chem, bool already) {
    const std::string& constitution = db.config.constitutionStat;
    // A constitution of 5 changes nothing, and lower values raise the chance. With addictionChance
    // 20, a constitution of 7 gives 20 - 4 = 16, or 40 - 4 = 36 on top of a working dose; a
    // constitution of 3 gives 24. Without a configured stat, grit is 0.
    const std::int64_t grit = constitution.empty() ? 0 : 2 * std::int64_t{attributeValue(db, sheet, constitution)} - 10;
    const std::int64_t chance = std::int64_t{chem.addictionChance} * (already ? 2 : 1) - grit;
    // The floor of 1 means no constitution rules a habit out. Chems with no addictionChance never
    // get this far, because takeDose tests for that first.
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(chance, 1, 100));
}

void takeDose(GameState& state, const ContentDB& db, CharacterSheet& sheet, const std::string& item,
              const ChemDef& chem, EventList& events) {
    const std::uint64_t now = state.clockTick();
    const std::int64_t ticksPerDay = chemDayTicks(db);
    // Multiplying before dividing keeps the part hours: 5 hours of a 1000-tick day give 5000 / 24
    // = 208 ticks, where 1000 / 24 first would give 205. Negative hours become 0, as the cast to
    // unsigned would otherwise turn them into a huge duration.
    const std::uint64_t until = now + static_cast<std::uint64_t>(std::max<std::int64_t>(0, chem.hours * ticksPerDay / 24));
    // Must be asked before the dose is recorded below, or the new dose would find itself and the
    // chance would be doubled every time.
    const bool already = alreadyDosed(db, sheet, item, chem);

    const auto dose = std::find_if(sheet.chems.begin(), sheet.chems.end(),
                                   [&](const ChemDose& working) { return working.item == item; });
    // Repeat doses of one item share an entry and don't add up: the later end wins. A 200-tick
    // dose at tick 100 and another at 150 end at 350, not 500.
    if (dose != sheet.chems.end())
        dose->until = std::max(dose->until, until);
    else
        sheet.chems.push_back({item, until});

    if (!chem.addiction.empty()) {
        const auto habit = std::find_if(sheet.habits.begin(), sheet.habits.end(),
                                        [&](const Habit& held) { return held.addiction == chem.addiction; });
        // Someone already hooked only has the time of the last dose renewed. No roll is made then,
        // nor for a chance of 0, so state.rng doesn't advance and later rolls are unaffected.
        if (habit != sheet.habits.end()) {
            habit->lastDose = now;
        } else if (chem.addictionChance > 0 && state.rng.chance(habitChance(db, sheet, chem, already))) {
            sheet.habits.push_back({chem.addiction, item, now});
            const std::string& name = chem.addictionName.empty() ? chem.addiction : chem.addictionName;
            events.push_back(LogLine{"You're hooked on " + name + ". It'll want feeding."});
        }
    }
    // Comes last, so that the rebuild sees both the new dose and any new habit.
    rebuildDosed(db, sheet);
}

}  // namespace

std::int32_t medicineHeal(const ContentDB& db, const CharacterSheet& sheet, std::int32_t heal) {
    const SkillUseRules& uses = db.config.skillUses;
    const std::int64_t above = std::int64_t{skillValue(db, sheet, uses.medicine)} - uses.medicinePivot;
    const std::int64_t bonus = above >= 1 ? saturatedProduct(uses.medicinePercent, above) : 0;
    // Both divisions drop the remainder. With medicinePercent 300 and a skill 15 above the pivot,
    // the bonus is 4500, the factor 45 + 100 = 145, and a heal of 10 becomes 1450 / 100 = 14.
    return clampedInt32(saturatedProduct(heal, bonus / 100 + 100) / 100);
}

CommandVerdict validateUseItem(const CommandContext& context, const UseItem& command) {
    if (isBusy(context.state, context.player)) return CommandVerdict::refuse(refusal::kBusy);
    const Entity* character = context.character();
    // Tested ahead of the inventory, so a dead character is told so whatever it carries.
    if (character && isDead(*character)) return CommandVerdict::refuse(refusal::kDead);
    if (!character || !character->inventory) return CommandVerdict::refuse(refusal::kNoInventory);
    if (!carries(*character->inventory, command.item, 1)) return CommandVerdict::refuse(refusal::kNotCarrying);
    const ItemDef* def = context.db.findItem(command.item);
    if (!def || !def->use) return CommandVerdict::refuse("nothing to use it for");
    return CommandVerdict::accept();
}

EventList applyUseItem(const ApplyContext& context, const UseItem& command) {
    GameState& state = context.state;
    const ContentDB& db = context.db;
    const ItemDef& def = *db.findItem(command.item);
    const ItemUse& use = *def.use;
    Entity& character = *context.character();
    const std::uint32_t actor = character.id;
    if (use.consumed) {
        removeItems(character.inventory->items, command.item, 1);
        // Using up the last piece may leave a slot naming an item no longer carried.
        unequipMissing(*character.inventory);
    }
    EventList events{ItemUsed{actor, command.item, use.message}};

    // The effects may move entities about; the character is looked up again after them.
    if (use.effects.heal > 0 && !db.config.skillUses.medicine.empty() && character.sheet) {
        // Works on a copy, because use.effects belongs to the shared content and must keep its
        // base heal for the next use.
        Effects treated = use.effects;
        treated.heal = medicineHeal(db, *character.sheet, use.effects.heal);
        runEffects(state, db, treated, actor, events);
    } else {
        runEffects(state, db, use.effects, actor, events);
    }

    Entity* user = state.findEntity(actor);
    // If the effects removed the user, or it has no sheet, the dose is skipped while the item
    // stays used up.
    if (def.chem && user && user->sheet) takeDose(state, db, *user->sheet, command.item, *def.chem, events);
    return events;
}

}  // namespace bw
