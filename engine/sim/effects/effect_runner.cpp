// The effect runner: each key of an outcome as its own step, run in a fixed order.
#include "engine/sim/effects/effect_runner.hpp"

#include <algorithm>
#include <limits>
#include <optional>
#include <vector>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/dosed_bonuses.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/rules/perk_effects.hpp"
#include "engine/rules/reputation.hpp"
#include "engine/rules/text_templates.hpp"
#include "engine/sim/interaction/conversation_end.hpp"
#include "engine/sim/combat/deaths.hpp"
#include "engine/sim/effects/experience.hpp"
#include "engine/sim/combat/morale_and_capture.hpp"
#include "engine/sim/party/party.hpp"
#include "engine/sim/effects/quest_stages.hpp"
#include "engine/sim/ships/ship_fight.hpp"
#include "engine/sim/tables/table_seat.hpp"
#include "engine/sim/effects/var_changes.hpp"
#include "engine/state/day_clock.hpp"
#include "engine/state/item_stacks.hpp"
#include "engine/state/state_queries.hpp"

namespace bw {
namespace {

// Carries out one outcome on the game state and adds what happened to the caller's event list.
// runEffects fixes the sequence: variables first, then rewards, items and health, later the clock
// and timers, and a trade at the very end. The steps share the state, so an earlier one shapes
// what a later one finds; the actor is passed by id and looked up afresh because entities may come
// and go. Steps that need the speaker read it from the open conversation, which the ship, table
// and trade steps can end. addToVar wraps a single change in an outcome and takes the same path.
void append(EventList& events, EventList more) {
    for (Event& event : more) events.push_back(std::move(event));
}

// Every player's character that has an inventory, in slot order.
template <class F>
void forEachPlayerInventory(GameState& state, F&& visit) {
    // The slots are walked in place, so a visitor must not add or remove players. A slot whose
    // entity is missing is passed over.
    for (const PlayerSlot& slot : state.players) {
        Entity* character = state.findEntity(slot.entity);
        if (character != nullptr && character->inventory) visit(*character);
    }
}

// Experience earned by a player's character is granted in full to every slot, not shared out: 50
// with three players means a grant of 50 for each. An actor who is no player's character is
// granted it alone.
void payXp(GameState& state, const ContentDB& db, std::int32_t xp, std::uint32_t actor, EventList& events) {
    if (xp <= 0) return;
    if (state.playerOf(actor) == nullptr) {
        append(events, grantXp(state, db, actor, xp));
        return;
    }
    // Copied: paying never changes the slots, but the list is walked while sheets change.
    const std::vector<PlayerSlot> slots = state.players;
    for (const PlayerSlot& slot : slots) append(events, grantXp(state, db, slot.entity, xp));
}

// The actor must have an inventory, and the count must not be 0; changeInventory tests both. A
// positive count adds, a negative one takes away.
void giveItem(GameState& state, const ContentDB& db, Entity& actor, const ItemChange& change, EventList& events) {
    Kit& kit = *actor.inventory;
    if (change.count > 0) {
        // Reported as added: a stack already at the int32 limit takes no more.
        const std::int32_t before = countItem(kit.items, change.item);
        addItems(kit.items, db, change.item, change.count);
        const std::int32_t added = countItem(kit.items, change.item) - before;
        if (added > 0) events.push_back(ItemsMoved{actor.id, change.item, added, ItemsMovedReason::GivenByEffects});
        return;
    }
    // Negated in 64 bits because the lowest int32 has no positive twin: -2147483648 becomes
    // 2147483648, which is then clamped to 2147483647.
    const std::int32_t asked = clampedInt32(-std::int64_t{change.count});
    std::int32_t taken = removeItems(kit.items, change.item, asked);
    if (taken > 0) events.push_back(ItemsMoved{actor.id, change.item, taken, ItemsMovedReason::TakenAway});
    // A quest item the story takes may sit with another player in co-op.
    if (taken >= asked || !state.isCoop() || !isQuestItem(db, change.item)) return;
    const std::uint32_t actorId = actor.id;
    forEachPlayerInventory(state, [&](Entity& other) {
        if (other.id == actorId || taken >= asked) return;
        // Other players cover only the shortfall. With 5 asked and 2 taken from the actor, a
        // second player holding 2 brings the total to 4, and a third is asked for just 1.
        const std::int32_t given = removeItems(other.inventory->items, change.item, asked - taken);
        if (given <= 0) return;
        taken += given;
        // Needed here because changeInventory tidies only the actor's kit when it is done.
        unequipMissing(*other.inventory);
        events.push_back(ItemsMoved{other.id, change.item, given, ItemsMovedReason::TakenAway});
    });
}

void changeInventory(GameState& state, const ContentDB& db, const Effects& effects, std::uint32_t actorId,
                     EventList& events) {
    Entity* actor = state.findEntity(actorId);
    if (actor == nullptr || !actor->inventory) return;
    for (const ItemChange& change : effects.items)
        if (change.count != 0) giveItem(state, db, *actor, change, events);
    // Run once after the whole list, so a piece that the same outcome takes and gives back is
    // judged by the final contents.
    unequipMissing(*actor->inventory);
    if (effects.water != 0) {
        std::int32_t& water = actor->inventory->water;
        // Water stops at 0 and the event tells the real move: 3 with a change of -5 ends at 0 and
        // reports -3.
        const std::int32_t after = std::max(0, clampedSum(water, effects.water));
        if (after != water) events.push_back(WaterChanged{actorId, clampedInt32(std::int64_t{after} - water)});
        water = after;
    }
}

// The actor must have combat values; heal and hurt test that before they call. An unchanged value
// leaves no event.
void changeHp(Entity& actor, std::int32_t after, EventList& events) {
    const std::int32_t before = actor.combat->hp;
    if (after == before) return;
    actor.combat->hp = after;
    events.push_back(HpChanged{actor.id, clampedInt32(std::int64_t{after} - before)});
}

void heal(const ContentDB& db, Entity* actor, std::int32_t amount, EventList& events) {
    if (amount <= 0 || actor == nullptr || !actor->combat || !actor->sheet || actor->combat->dead) return;
    const std::int64_t percent = std::int64_t{perkTotals(db, *actor->sheet, "").healPercent} + 100;
    // Integer division rounds down: an amount of 5 with a bonus of 50 percent gives 5 * 150 / 100
    // = 7. The floor of 1 keeps a small heal from rounding away to nothing.
    const std::int64_t healed = std::max<std::int64_t>(1, saturatedProduct(amount, percent) / 100);
    const std::int64_t hp = actor->combat->hp;
    // A heal never takes away what a character has above its maximum.
    const std::int64_t after = std::max(hp, std::min(saturatedSum(hp, healed), std::int64_t{maxHp(db, *actor->sheet)}));
    // With a maximum of 10, someone at 8 healed by 7 ends at 10, while someone at 12 stays at 12
    // and no event follows.
    changeHp(*actor, clampedInt32(after), events);
}

void hurt(Entity* actor, std::int32_t amount, EventList& events) {
    if (amount <= 0 || actor == nullptr || !actor->combat || actor->combat->dead) return;
    // An accident never kills, and never lifts someone already lower than 1.
    const std::int64_t hp = actor->combat->hp;
    // At 5 hit points a hurt of 9 gives max(-4, 1) = 1. At -2 the inner maximum is again 1, but
    // the outer minimum keeps -2.
    changeHp(*actor, clampedInt32(std::min(hp, std::max<std::int64_t>(hp - amount, 1))), events);
}

void cure(const ContentDB& db, Entity* actor, const std::vector<std::string>& habits, EventList& events) {
    if (habits.empty() || actor == nullptr || !actor->sheet) return;
    // The word "all" anywhere in the list clears every habit, whatever else is named.
    const bool all = std::find(habits.begin(), habits.end(), "all") != habits.end();
    std::vector<Habit>& held = actor->sheet->habits;
    const auto kept = std::remove_if(held.begin(), held.end(), [&](const Habit& habit) {
        return all || std::find(habits.begin(), habits.end(), habit.addiction) != habits.end();
    });
    // Nothing matched, so the bonuses stay as they are and no log line claims a cure.
    if (kept == held.end()) return;
    held.erase(kept, held.end());
    // Rebuilt after the erase, so that it works from the sheet without the lost habits.
    rebuildDosed(db, *actor->sheet);
    events.push_back(LogLine{"The craving lets go. For now."});
}

bool hasAnyTag(const ItemDef& item, const std::vector<std::string>& tags) {
    return std::any_of(item.tags.begin(), item.tags.end(),
                       [&](const std::string& tag) { return std::find(tags.begin(), tags.end(), tag) != tags.end(); });
}

// Searches every player's inventory, not just the actor's, and takes whole stacks. One matching
// tag is enough; an item without a definition has no tags to match and stays.
void confiscate(GameState& state, const ContentDB& db, const std::vector<std::string>& tags, EventList& events) {
    if (tags.empty()) return;
    forEachPlayerInventory(state, [&](Entity& character) {
        std::vector<KitItem>& items = character.inventory->items;
        std::vector<KitItem> kept;
        for (KitItem& stack : items) {
            const ItemDef* def = db.findItem(stack.item);
            if (def != nullptr && hasAnyTag(*def, tags))
                events.push_back(ItemsMoved{character.id, stack.item, stack.count, ItemsMovedReason::TakenAway});
            else
                kept.push_back(std::move(stack));
        }
        // The kept stacks were moved out of the old list, which is unusable until this replaces
        // it. Only then can worn items be checked against what is left.
        items = std::move(kept);
        unequipMissing(*character.inventory);
    });
}

// Removes every decal of the shape wherever it lies, and reports no event.
void regrow(GameState& state, const std::string& shape) {
    if (shape.empty()) return;
    std::erase_if(state.decals, [&](const Decal& decal) { return decal.shape == shape; });
}

// These keys change nothing in the state; they only queue events, in this order.
void presentation(const Effects& effects, EventList& events) {
    if (!effects.cinematic.empty()) events.push_back(CinematicPlayed{effects.cinematic});
    if (!effects.sound.empty()) events.push_back(SoundPlayed{effects.sound});
    if (!effects.flash.empty()) events.push_back(ScreenFlashed{effects.flash, effects.flashMs});
    if (effects.ending) events.push_back(EndingRolled{});
}

void kill(GameState& state, const ContentDB& db, const std::vector<KillOrder>& orders, EventList& events) {
    for (const KillOrder& order : orders) {
        // Players and companions have no instance: an order without one names nobody.
        if (order.instance.empty()) continue;
        // Ids first: a death's own effects may add or remove entities while the list is walked.
        std::vector<std::uint32_t> named;
        for (const Entity& entity : state.entities)
            if (entity.instance == order.instance) named.push_back(entity.id);
        // Every entity that carries the instance is killed, not just the first one found.
        for (const std::uint32_t id : named) killWithStyle(state, db, id, order.style, events);
    }
}

void reveal(GameState& state, const ContentDB& db, const std::vector<std::string>& locations, EventList& events) {
    for (const std::string& id : locations) {
        const SurveyLocation* location = db.surveyMap.findLocation(id);
        if (location == nullptr) continue;
        // Asked before charting, since afterwards the location would count as known and the log
        // line would never appear. A known location still has its surroundings charted, but
        // silently.
        const bool known = state.isCharted(db.surveyMap, location->pos);
        state.chartAround(db.surveyMap, location->pos, 1);
        if (!known) events.push_back(LogLine{"Marked on your survey map: " + location->name + "."});
    }
}

// Turns the speaker of the open conversation and everyone of the same faction. A speaker without a
// template or a faction turns alone. No event is reported.
void turnHostile(GameState& state, const ContentDB& db) {
    if (!state.conversation) return;
    const Entity* speaker = state.findEntity(state.conversation->npc);
    if (speaker == nullptr) return;
    const std::uint32_t speakerId = speaker->id;
    const std::optional<NpcTemplate> speakerTemplate = npcTemplateFor(state, db, *speaker);
    const std::string faction = speakerTemplate ? speakerTemplate->faction : std::string();
    for (Entity& entity : state.entities) {
        // The speaker passes this filter as well: a companion, someone not standing or someone
        // without an instance is left as they were.
        if (entity.companion || !isStanding(entity) || entity.instance.empty()) continue;
        bool turns = entity.id == speakerId;
        if (!turns && !faction.empty()) {
            const std::optional<NpcTemplate> own = npcTemplateFor(state, db, entity);
            turns = own && own->faction == faction;
        }
        if (turns) entity.combat->hostile = true;
    }
}

// The order counts: whole days are added first, then the current day is run out, and the hours are
// added from there. Ending the day and passing 8 hours thus lands 8 hours into the next day.
void moveClock(GameState& state, const ContentDB& db, const Effects& effects) {
    const std::int32_t ticksPerDay = db.config.ticksPerDay;
    if (effects.passDays > 0) state.dayOffset = clampedSum(state.dayOffset, effects.passDays);
    if (effects.endDay) {
        // A day without ticks can't divide the clock, so the day offset moves by one instead.
        // Otherwise the clock gets what is left of the day: with 1000 ticks a day, tick 2300 gains
        // 700, and tick 3000, right on the boundary, gains a full 1000.
        if (ticksPerDay < 1)
            state.dayOffset = clampedSum(state.dayOffset, 1);
        else
            addClockTicks(state, static_cast<std::uint64_t>(ticksPerDay) - state.clockTick() % ticksPerDay);
    }
    // An outcome without a talk leaves one that is already pending in place.
    if (!effects.talk.empty()) state.pendingTalk = effects.talk;
    addClockTicks(state, ticksForHours(db, effects.passHours));
}

void runTimers(GameState& state, const Effects& effects, std::int32_t day) {
    const auto stop = [&](const std::string& id) {
        std::erase_if(state.timers, [&](const Timer& timer) { return timer.id == id; });
    };
    // Stops come before starts, so an id in both lists ends up running afresh.
    for (const std::string& id : effects.stopTimers) stop(id);
    for (const TimerStart& start : effects.startTimers) {
        // Starting a timer replaces any with the same id, also one started earlier in this list.
        stop(start.id);
        // Stored as a day number, not a countdown: 3 days started on day 12 is kept as 15.
        state.timers.push_back(Timer{start.id, start.label, clampedSum(start.days, day)});
    }
}

// Starting a fight puts the crew at their stations: whoever was talking is cut off. A settling
// step (strike, peace) inside a fight's conversation leaves the talk open.
void runShip(GameState& state, const ContentDB& db, const ShipAction& action, std::uint32_t actor, EventList& events) {
    // A ship battle whose outcome is already decided doesn't count as going on, so ordering a new
    // one still ends the talk.
    const bool fightGoingOn = state.shipBattle && state.shipBattle->over == ShipFightOutcome::None;
    if (!action.battle.empty() && state.conversation && !fightGoingOn) endConversation(state, events);
    runShipAction(state, db, action, actor, events);
}

// The player whose character is the actor takes the seat; player 0 when the actor is nobody's.
void sitDown(GameState& state, const ContentDB& db, const std::string& table, std::uint32_t actor, EventList& events) {
    // The state holds a single table: while anyone is seated, a further order to sit does nothing.
    if (table.empty() || state.table) return;
    const PlayerSlot* slot = state.playerOf(actor);
    const std::uint8_t player = slot != nullptr ? slot->id : 0;
    if (state.conversation) endConversation(state, events);
    sitAtTable(state, db, table, player, events);
}

void openTrade(GameState& state, const ContentDB& db, EventList& events) {
    if (!state.conversation) return;
    // Both are copied out before endConversation closes the session they are read from.
    const std::uint8_t player = state.conversation->player;
    const std::uint32_t npc = state.conversation->npc;
    endConversation(state, events);
    const Entity* trader = state.findEntity(npc);
    if (trader == nullptr) return;
    const std::optional<NpcTemplate> def = npcTemplateFor(state, db, *trader);
    // The talk is already over by now: with an NPC who doesn't trade, the conversation ends and no
    // trade opens.
    if (!def || !def->trader) return;
    state.trade = TradeSession{player, npc};
    events.push_back(TradeStarted{player, npc});
}

}  // namespace

void addToVar(GameState& state, const ContentDB& db, std::string_view var, std::int32_t amount, std::uint32_t actor,
              EventList& events) {
    // Nothing to add means no outcome is run at all, so none of its steps touch the state.
    if (var.empty() || amount == 0) return;
    VarChange change;
    change.var = std::string(var);
    change.add = amount;
    change.percent = 100;
    Effects effects;
    effects.vars.push_back(std::move(change));
    runEffects(state, db, effects, actor, events);
}

void runEffects(GameState& state, const ContentDB& db, const Effects& effects, std::uint32_t actor, EventList& events) {
    // Variables come first, so quest stages and all later steps work with the new values.
    runVarChanges(state, db, effects.vars, events);
    payXp(state, db, effects.xp, actor, events);
    changeInventory(state, db, effects, actor, events);
    for (const QuestStageSet& set : effects.quests) setQuestStage(state, db, set.quest, set.stage, actor, events);
    for (const ReputationChange& change : effects.reputation)
        for (const ReputationShift& shift : changeReputation(state, db, change.faction, change.add))
            events.push_back(ReputationChanged{shift.faction, shift.before, shift.after});
    // Entities are looked up again at each step: an earlier step may have changed the list.
    heal(db, state.findEntity(actor), effects.heal, events);
    // Hurt follows heal, so an outcome with both heals up to the maximum before it takes the
    // damage away.
    hurt(state.findEntity(actor), effects.hurt, events);
    cure(db, state.findEntity(actor), effects.cure, events);
    if (effects.recruit) recruitSpeaker(state, db, events);
    confiscate(state, db, effects.confiscate, events);
    regrow(state, effects.regrow);
    if (effects.ship) runShip(state, db, *effects.ship, actor, events);
    sitDown(state, db, effects.table, actor, events);
    if (effects.capture) runCaptureAction(state, db, *effects.capture, events);
    runPartyEffects(state, db, effects, events);
    // The name put into the text is that of player 0, whoever the actor is.
    if (!effects.log.empty()) events.push_back(LogLine{replacePlayerToken(effects.log, playerName(state, db, 0))});
    presentation(effects, events);
    kill(state, db, effects.kill, events);
    reveal(state, db, effects.reveal, events);
    if (effects.turnHostile) turnHostile(state, db);
    moveClock(state, db, effects);
    // The day is read after moveClock, so a timer started by an outcome that also passes days
    // counts from the new day.
    runTimers(state, effects, dayNumber(&state, db));
    // Kept last because it ends the conversation, in which turnHostile above must still find its
    // speaker.
    if (effects.openTrade) openTrade(state, db, events);
}

}  // namespace bw
