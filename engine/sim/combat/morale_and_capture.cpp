// Morale, downing, irons and the capture effects key.
#include "engine/sim/combat/morale_and_capture.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/rules/combat_values.hpp"
#include "engine/rules/entity_template.hpp"
#include "engine/sim/combat/battle_turns.hpp"
#include "engine/sim/effects/capture_state.hpp"
#include "engine/sim/combat/deaths.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// hp is below the percent of the maximum (a maximum below 1 counting as 1).
bool below(const ContentDB& db, const Entity& entity, std::int32_t percent) {
    // The caller must have checked the sheet. Cross-multiplying in 64 bits avoids rounding: at 25
    // percent of 30 HP, 7 HP is below (700 < 750) and 8 is not.
    const std::int64_t most = std::max(1, maxHp(db, *entity.sheet));
    return std::int64_t{entity.combat->hp} * 100 < std::int64_t{percent} * most;
}

// The template's own yield line is used only for yielding; any kind other than yielding or out
// gets the bleeding line.
std::string downedLine(const std::optional<NpcTemplate>& def, std::int32_t kind) {
    if (kind == kDownedYields && def && def->capture && !def->capture->yieldLine.empty()) return def->capture->yieldLine;
    const std::string name = def ? def->name : std::string("They");
    if (kind == kDownedYields) return name + " drops the weapon and puts both hands up.";
    if (kind == kDownedOut) return name + " goes down and stays down. Breathing.";
    return name + " goes down, bleeding, alive. Mostly.";
}

// Falls through like downedLine, so the spoken line and the recorded capture state agree for every
// kind.
const char* captureValue(std::int32_t kind) {
    if (kind == kDownedYields) return "yielded";
    if (kind == kDownedOut) return "out";
    return "wounded";
}

void takeOneFromFirstStack(std::vector<KitItem>& items, const std::string& item) {
    const auto stack = std::find_if(items.begin(), items.end(), [&](const KitItem& held) { return held.item == item; });
    if (stack == items.end()) return;
    // The last piece takes its stack with it, so no stack with a count of 0 is left behind.
    if (stack->count <= 1)
        items.erase(stack);
    else
        --stack->count;
}

void deliverPrisoner(GameState& state, const ContentDB& db, const std::string& npc, EventList& events) {
    // Only an active prisoner entry counts. Once handed over it is marked Left, so a second
    // delivery finds nothing and says nothing, though putInIrons can revive the entry later.
    const auto member = std::find_if(state.party.begin(), state.party.end(), [&](const PartyMember& held) {
        return held.npc == npc && held.prisoner && held.status == PartyStatus::Active;
    });
    if (member == state.party.end()) return;
    member->status = PartyStatus::Left;
    removeFromBattle(state, db, member->entity, events);
    const NpcTemplate* def = db.findNpcTemplate(npc);
    events.push_back(LogLine{(def ? def->name : npc) + " is handed over, irons and all."});
    events.push_back(PrisonerDelivered{npc});
    setCaptureState(state, db, npc, "delivered", events);
}

}  // namespace

void checkMorale(GameState& state, const ContentDB& db, std::uint32_t entityId, EventList& events) {
    Entity* entity = state.findEntity(entityId);
    if (entity == nullptr || !isStanding(*entity) || entity->instance.empty() || !entity->sheet) return;
    // Morale gives way once: an NPC that has already broken no longer yields here, however low its
    // HP fall.
    if (entity->combat->broken || entity->combat->downed != 0) return;
    const std::optional<NpcTemplate> def = npcTemplateFor(state, db, *entity);
    if (!def) return;
    // Yielding is tested before breaking. With 50 HP, yield at 20 percent and break at 40, a hit
    // down to 9 HP makes it yield, while one down to 15 makes it run. A percent of 0 turns the
    // outcome off.
    if (def->capture && def->capture->yieldAtPercent > 0 && below(db, *entity, def->capture->yieldAtPercent)) {
        downEntity(state, db, entityId, kDownedYields, events);
        return;
    }
    if (def->breakAtPercent > 0 && below(db, *entity, def->breakAtPercent)) {
        entity->combat->broken = true;
        events.push_back(LogLine{def->name + " breaks and runs."});
    }
}

void downEntity(GameState& state, const ContentDB& db, std::uint32_t entityId, std::int32_t kind, EventList& events) {
    Entity* entity = state.findEntity(entityId);
    if (entity == nullptr || !isStanding(*entity) || isPlayerEntity(*entity)) return;
    CombatState& combat = *entity->combat;
    combat.downed = kind;
    // A downed body must stay alive, since putInIrons and finishDowned both refuse a target that
    // is not standing.
    combat.hp = std::max(1, combat.hp);
    combat.hostile = false;
    combat.broken = false;
    entity->path.clear();
    const std::optional<NpcTemplate> def = npcTemplateFor(state, db, *entity);
    // Leaves the order before checkBattleEnd runs below, so the downed NPC no longer counts among
    // the combatants; the check comes last so that its events follow the downing's own.
    removeFromBattle(state, db, entityId, events);
    events.push_back(LogLine{downedLine(def, kind)});
    events.push_back(Downed{entityId, kind});
    if (def && def->capture) setCaptureState(state, db, def->id, captureValue(kind), events);
    checkBattleEnd(state, events);
}

bool putInIrons(GameState& state, const ContentDB& db, std::uint8_t player, std::uint32_t targetId, EventList& events) {
    Entity* character = state.playerCharacter(player);
    Entity* target = state.findEntity(targetId);
    if (character == nullptr || !character->inventory || target == nullptr || !isStanding(*target) ||
        target->prisoner)
        return false;
    const std::optional<NpcTemplate> def = npcTemplateFor(state, db, *target);
    const std::string& restraint = db.config.combat.restraint;
    if (!def || restraint.empty()) return false;
    if (countItem(character->inventory->items, restraint) < 1) {
        const ItemDef* item = db.findItem(restraint);
        events.push_back(LogLine{"You'll need " + (item ? item->name : restraint) + " for that."});
        return false;
    }
    // The restraint is spent only after every refusal has been passed, so a failed attempt costs
    // nothing.
    takeOneFromFirstStack(character->inventory->items, restraint);
    // A target that was knocked out or wounded keeps that kind; only one not yet downed counts as
    // yielding.
    if (target->combat->downed == 0) target->combat->downed = kDownedYields;
    target->combat->hostile = false;
    target->seat.clear();
    // Matched by template id whatever the entry's status, so someone who left the party gets the
    // old entry back instead of a second one.
    const auto member = std::find_if(state.party.begin(), state.party.end(),
                                     [&](const PartyMember& held) { return held.npc == def->id; });
    if (member != state.party.end()) {
        member->entity = targetId;
        member->leader = player;
        member->status = PartyStatus::Active;
        member->prisoner = true;
    } else {
        // The entry records the instance id, so it has to be made before the instance is cleared
        // below.
        state.party.push_back(
            PartyMember{def->id, state.map, target->instance, targetId, player, 0, PartyStatus::Active, true});
    }
    target->companion = true;
    target->prisoner = true;
    // With an empty instance the prisoner no longer counts as an NPC: checkMorale skips it and
    // foesOf places it on the party's side.
    target->instance.clear();
    events.push_back(LogLine{"Irons on " + def->name + "."});
    events.push_back(Ironed{targetId, def->id});
    return true;
}

void finishDowned(GameState& state, const ContentDB& db, std::uint32_t killer, std::uint32_t victimId,
                  EventList& events) {
    const Entity* victim = state.findEntity(victimId);
    if (victim == nullptr || !isStanding(*victim)) return;
    const std::optional<NpcTemplate> def = npcTemplateFor(state, db, *victim);
    // The name is read and the line logged before the kill, so the announcement precedes whatever
    // events the death adds.
    events.push_back(LogLine{"You finish " + (def ? def->name : std::string("them")) + " where they lie."});
    killEntity(state, db, victimId, killer, events, false);
}

void runCaptureAction(GameState& state, const ContentDB& db, const CaptureAction& action, EventList& events) {
    if (state.conversation && state.findEntity(state.conversation->npc) != nullptr) {
        // Speaker and player are copied, so the steps below do not depend on the conversation
        // staying open.
        const std::uint32_t speaker = state.conversation->npc;
        const std::uint8_t player = state.conversation->player;
        const Entity* entity = state.findEntity(speaker);
        if (action.surrender && entity->combat && entity->combat->downed == 0 && !entity->prisoner)
            downEntity(state, db, speaker, kDownedYields, events);
        // Downing can end the battle and change the entities, so the pointer is fetched anew
        // before the irons.
        entity = state.findEntity(speaker);
        if (action.restrain && entity != nullptr && !entity->prisoner) putInIrons(state, db, player, speaker, events);
    }
    // Needs no conversation, and runs last so that one action can put the speaker in irons and
    // hand them over: putInIrons leaves the active prisoner entry that deliverPrisoner looks for.
    if (!action.deliver.empty()) deliverPrisoner(state, db, action.deliver, events);
}

}  // namespace bw
