// Condition evaluation: the nested lists, then one subject in its fixed precedence, and the
// counting subjects (set down, carried of a kind, quest items shared in co-op) and the dead test.
#include "engine/rules/condition_evaluation.hpp"

#include <algorithm>
#include <iterator>

#include "engine/content/find_by_id.hpp"
#include "engine/rules/character_sheets.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/rules/reputation.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/state/day_clock.hpp"
#include "engine/state/item_stacks.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// In 64 bits: a variable's difference and the days since it stay exact, and so do counts.
bool compared(std::int64_t value, const Condition& condition) {
    // An absent bound passes, so with none of the three set any value holds. With `gte` 2 and
    // `lte` 5, 5 passes and 6 fails; `eq` is an extra test on top of the range, not a replacement
    // for it.
    return (!condition.gte || value >= *condition.gte) && (!condition.lte || value <= *condition.lte) &&
           (!condition.eq || value == *condition.eq);
}

bool hasTag(const ContentDB& db, std::string_view item, std::string_view tag) {
    // An item id the content does not know counts as having no tags, so the tag test is false.
    const ItemDef* def = db.findItem(item);
    return def && std::find(def->tags.begin(), def->tags.end(), tag) != def->tags.end();
}

// "north" .. "west"; empty for a value past the four.
std::string_view facingName(Facing facing) {
    const auto& names = EnumNames<Facing>::names;
    const auto index = static_cast<std::size_t>(facing);
    // The empty name equals no non-empty `is`, so decorationCounts leaves out a decoration with
    // such a facing when a facing is asked for.
    return index < std::size(names) ? names[index] : std::string_view();
}

// The steps build on each other: the variable, less `than` if given, and with `since` the day
// number less that result. On day 12 a variable of 9 gives 3 with `since` alone; with a `than` of
// 4 it gives 12 - (9 - 4) = 7.
bool varHolds(const Condition& condition, const ConditionContext& context) {
    const ContentDB& db = *context.db;
    std::int64_t value = getVar(context.state, db, condition.var);
    if (!condition.than.empty()) value -= getVar(context.state, db, condition.than);
    if (condition.since) value = std::int64_t{dayNumber(context.state, db)} - value;
    if (!condition.is.empty()) {
        const WorldVariable* variable = db.worldState.findVariable(condition.var);
        const std::int32_t index = variable ? variable->enumIndex(condition.is) : -1;
        // An unknown variable or name gives -1, and that is refused before the comparison, since a
        // value that is itself -1 would otherwise match it. A match does not finish the test: the
        // bounds below must hold too.
        if (index < 0 || index != value) return false;
    }
    return compared(value, condition);
}

// The filters are joined by "and", and an empty one lets every decoration through.
bool decorationCounts(const Decoration& decoration, const Condition& condition, const ContentDB& db) {
    if (!condition.placed.empty() && decoration.item != condition.placed) return false;
    if (!condition.placedTag.empty() && !hasTag(db, decoration.item, condition.placedTag)) return false;
    if (!condition.is.empty() && facingName(decoration.facing) != condition.is) return false;
    if (!condition.zone.empty()) {
        // The zone is looked up on the decoration's own map, not the one being played, so things
        // set down elsewhere can count. If that map or zone is unknown, the decoration does not
        // count.
        const MapDoc* map = db.findMap(decoration.map);
        const MapZone* zone = map ? findById(map->zones, condition.zone) : nullptr;
        if (!zone || !zone->zoneContains(decoration.pos)) return false;
    }
    return true;
}

std::int64_t placedCount(const Condition& condition, const ConditionContext& context) {
    // A missing game counts as nothing set down, and the caller still compares that 0: `lte` 0
    // holds, `gte` 1 does not.
    if (!context.state) return 0;
    return std::count_if(context.state->decor.begin(), context.state->decor.end(),
                         [&](const Decoration& d) { return decorationCounts(d, condition, *context.db); });
}

// Something without combat state is never dead.
bool isDeadNow(const std::optional<CombatState>& combat) { return combat && combat->dead; }

// The template id is that of the placement in the content map: no placement's overrides can change
// it, and asking the live view here would evaluate this very condition again while building it.
bool deadHolds(const Condition& condition, const GameState& state, const ContentDB& db) {
    // One dead NPC of the template is enough, even if others from the same template live. Entities
    // present in the state are tried first, then the stored NPC states.
    for (const Entity& entity : state.entities) {
        if (!isDeadNow(entity.combat)) continue;
        // An entity with no content placement, or whose template the content lacks, cannot match
        // and is passed over.
        const NpcPlacement* placement = contentPlacementOf(state, db, entity);
        const NpcTemplate* npc = placement ? db.findNpcTemplate(placement->template_) : nullptr;
        if (npc && npc->id == condition.dead) return true;
    }
    for (const NpcState& stored : state.npcStates) {
        if (!isDeadNow(stored.combat)) continue;
        // A stored state names its map and placement, so the template is found through that map's
        // content, which need not be the current map.
        const MapDoc* map = db.findMap(stored.map);
        const NpcPlacement* placement = map ? findById(map->npcs, stored.instance) : nullptr;
        if (placement && placement->template_ == condition.dead) return true;
    }
    return false;
}

bool playerInZone(const Condition& condition, const GameState& state, const ContentDB& db) {
    // The zone is sought on the current map only, so a zone id from another map is false. One
    // player standing inside is enough; slots without an entity are skipped.
    const MapDoc* map = db.findMap(state.map);
    const MapZone* zone = map ? findById(map->zones, condition.zone) : nullptr;
    if (!zone) return false;
    for (const PlayerSlot& slot : state.players) {
        const Entity* entity = state.findEntity(slot.entity);
        if (entity && zone->zoneContains(entity->pos)) return true;
    }
    return false;
}

bool factionHolds(const Condition& condition, const ConditionContext& context) {
    const std::int32_t value = reputationOf(context.state, *context.db, condition.faction);
    // The tier name and the bounds must both hold. A value that falls in no tier fails any `is`.
    if (!condition.is.empty()) {
        const ReputationTier* tier = tierForValue(*context.db, value);
        if (!tier || tier->id != condition.is) return false;
    }
    return compared(value, condition);
}

// The inventories of the players' characters, in slot order.
template <class Visit>
void forEachPlayerInventory(const GameState& state, Visit visit) {
    for (const PlayerSlot& slot : state.players) {
        const Entity* entity = state.findEntity(slot.entity);
        // Hands over the kit that lies in the state, not a copy, because itemCount recognises the
        // context's own inventory by its address.
        if (entity && entity->inventory) visit(*entity->inventory);
    }
}

// In co-op a quest item exists once for all players: their stacks count together, the context's
// own inventory once.
std::int64_t itemCount(const Condition& condition, const ConditionContext& context) {
    std::int64_t count = context.inventory ? countItem(context.inventory->items, condition.item) : 0;
    const GameState* state = context.state;
    if (state && state->isCoop() && isQuestItem(*context.db, condition.item)) {
        forEachPlayerInventory(*state, [&](const Kit& kit) {
            // The context's own kit was already counted above. With 1 in that kit and 2 in the
            // partner's the total is 3, not 4. This relies on `context.inventory` pointing into
            // the state: a copy of a player's kit would be counted twice.
            if (&kit != context.inventory) count += countItem(kit.items, condition.item);
        });
    }
    return count;
}

std::int64_t taggedCount(const Condition& condition, const ConditionContext& context) {
    const GameState* state = context.state;
    // Unlike itemCount, this adds up the kits of all players whether or not the game is co-op, and
    // the context's inventory gets no count of its own. It is used only when there is no game or
    // no player slot.
    if (state && !state->players.empty()) {
        std::int64_t count = 0;
        forEachPlayerInventory(*state, [&](const Kit& kit) { count += countTagged(*context.db, kit, condition.tag); });
        return count;
    }
    return context.inventory ? countTagged(*context.db, *context.inventory, condition.tag) : 0;
}

bool hasStat(const Condition& condition, ConditionStat stat) { return condition.stat && *condition.stat == stat; }

// The subjects read from the sheet, the last in the precedence.
bool sheetSubjectHolds(const Condition& condition, const ConditionContext& context) {
    // Needs a sheet: subjectHolds checks the pointer before calling.
    const CharacterSheet& sheet = *context.sheet;
    const ContentDB& db = *context.db;
    if (!condition.attribute.empty()) return compared(attributeValue(db, sheet, condition.attribute), condition);
    if (!condition.skill.empty()) {
        // The party's best needs the running game to find the other players; without it the test
        // falls back to the sheet's own skill.
        const std::int32_t value = context.partyBest && context.state
                                       ? partyBestSkill(*context.state, db, sheet, condition.skill)
                                       : skillValue(db, sheet, condition.skill);
        return compared(value, condition);
    }
    if (!condition.perk.empty()) return compared(perkRank(sheet, condition.perk), condition);
    // A yes or no subject: the bounds are not consulted.
    if (!condition.background.empty()) return sheet.background == condition.background;
    if (hasStat(condition, ConditionStat::Parched)) return compared(sheet.parched, condition);
    if (hasStat(condition, ConditionStat::Xp)) return compared(sheet.xp, condition);
    if (hasStat(condition, ConditionStat::Level)) return compared(sheet.level, condition);
    return false;  // a stat value past the table
}

// The order of these tests is behaviour. The first subject present returns, so a condition naming
// both an item and a skill is decided by the item alone, and moving a line changes such
// conditions. The set-down test also uses `zone` as a filter, so it has to come before the player
// zone test.
bool subjectHolds(const Condition& condition, const ConditionContext& context) {
    const ContentDB& db = *context.db;
    const GameState* state = context.state;
    if (!condition.var.empty()) return varHolds(condition, context);
    if (!condition.placed.empty() || !condition.placedTag.empty())
        return compared(placedCount(condition, context), condition);
    // The binary search needs `met` to be kept sorted; an id added out of order could be missed.
    // `visitedMaps` below is searched from end to end and may be in any order.
    if (!condition.met.empty())
        return state && std::binary_search(state->met.begin(), state->met.end(), condition.met);
    if (!condition.visited.empty())
        return state && std::find(state->visitedMaps.begin(), state->visitedMaps.end(), condition.visited) !=
                            state->visitedMaps.end();
    if (!condition.dead.empty()) return state && deadHolds(condition, *state, db);
    if (condition.isPlayerZoneCondition()) return state && playerInZone(condition, *state, db);
    if (!condition.faction.empty()) return factionHolds(condition, context);
    if (!condition.companion.empty()) {
        // Someone outside the party fails whatever the bounds are, and is not treated as approval
        // 0: `lte` 0 is false for them.
        const PartyMember* member = state ? state->findPartyMember(condition.companion) : nullptr;
        return member && compared(member->approval, condition);
    }
    if (hasStat(condition, ConditionStat::Day)) return compared(dayNumber(state, db), condition);
    if (hasStat(condition, ConditionStat::Hour)) return compared(hourOfDay(state, db), condition);
    if (hasStat(condition, ConditionStat::Clock)) return compared(clockTime(state, db), condition);
    // The stage must match exactly; `gte`, `lte` and `eq` play no part.
    if (!condition.quest.empty()) return questStage(state, condition.quest) == condition.stage;
    if (!condition.item.empty()) return compared(itemCount(condition, context), condition);
    if (!condition.tag.empty()) return compared(taggedCount(condition, context), condition);
    // No inventory means 0 water, so `lte` 0 holds, while the `equipped` test below is false
    // without one.
    if (hasStat(condition, ConditionStat::Water))
        return compared(context.inventory ? context.inventory->water : 0, condition);
    if (!condition.equipped.empty()) return context.inventory && context.inventory->isEquipped(condition.equipped);
    return context.sheet && sheetSubjectHolds(condition, context);
}

}  // namespace

bool evaluateCondition(const Condition& condition, const ConditionContext& context) {
    // Children get the same context, so every level of nesting is judged for the same character.
    const auto holds = [&](const Condition& child) { return evaluateCondition(child, context); };
    // The first non-empty list decides alone: with both `all` and `any` filled, `any` and the
    // condition's own subject are not looked at, so combining them takes nesting. The emptiness
    // checks matter, as any_of over an empty list is false.
    if (!condition.all.empty()) return std::all_of(condition.all.begin(), condition.all.end(), holds);
    if (!condition.any.empty()) return std::any_of(condition.any.begin(), condition.any.end(), holds);
    if (!condition.none.empty()) return std::none_of(condition.none.begin(), condition.none.end(), holds);
    // Must come before subjectHolds, which with no subject would run through to its last line and
    // give false.
    if (condition.subjectCount() == 0) return true;
    return subjectHolds(condition, context);
}

std::int32_t partyBestSkill(const GameState& state, const ContentDB& db, const CharacterSheet& sheet,
                            std::string_view skill, std::uint32_t* bestEntity) {
    // The given sheet sets the mark to beat, even if its character is dead or belongs to no player
    // slot.
    std::int32_t best = skillValue(db, sheet, skill);
    for (const PlayerSlot& slot : state.players) {
        const Entity* entity = state.findEntity(slot.entity);
        // The given sheet is recognised by address, so pass the one in the state rather than a
        // copy.
        if (!entity || !entity->sheet || &*entity->sheet == &sheet || isDeadNow(entity->combat)) continue;
        const std::int32_t value = skillValue(db, *entity->sheet, skill);
        // Given 40, with others at 40, 55 and 55, the result is 55 and the id of the first 55.
        // When nobody is better `bestEntity` is left untouched, so the caller should set it
        // beforehand.
        if (value > best) {
            best = value;
            if (bestEntity) *bestEntity = entity->id;
        }
    }
    return best;
}

}  // namespace bw
