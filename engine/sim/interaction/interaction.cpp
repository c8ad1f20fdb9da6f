// The uses of things, by the kind of thing: a ground item, a corpse, a living NPC, an object.
#include "engine/sim/interaction/interaction.hpp"

#include <algorithm>
#include <optional>
#include <string>

#include "engine/content/clamped_int32.hpp"
#include "engine/content/find_by_id.hpp"
#include "engine/content/types/npc_instancing.hpp"
#include "engine/content/types/object_template.hpp"
#include "engine/rules/barks.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/rules/condition_evaluation.hpp"
#include "engine/rules/ground_item_visibility.hpp"
#include "engine/rules/reputation.hpp"
#include "engine/rules/task_allowed.hpp"
#include "engine/sim/interaction/conversation.hpp"
#include "engine/sim/interaction/locks.hpp"
#include "engine/sim/combat/morale_and_capture.hpp"
#include "engine/state/day_clock.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// The actor must have an inventory, which interactOnArrival checks first. The item is found by
// equality, and one entry is removed even if several are equal. A ground item can hold a stack,
// water or both, and each part is moved and reported separately.
void pickUp(GameState& state, const ContentDB& db, Entity& actor, const GroundItem& item, EventList& events) {
    const auto lying = std::ranges::find(state.ground, item);
    // Resolved in the same command or step, so it lies there; should it not, nothing is conjured up.
    if (lying == state.ground.end()) return;
    state.ground.erase(lying);
    Kit& kit = *actor.inventory;
    if (!item.stack.item.empty() && item.stack.count > 0) {
        addItems(kit.items, db, item.stack.item, item.stack.count);
        events.push_back(ItemsMoved{actor.id, item.stack.item, item.stack.count, ItemsMovedReason::PickedUp});
    }
    if (item.water > 0) {
        kit.water = clampedSum(kit.water, item.water);
        events.push_back(WaterChanged{actor.id, item.water});
    }
}

// Gathers what lies on the corpse's cell together with the water in the corpse's own inventory.
// Other goods still in that inventory are not touched here. The actor needs an inventory, as in
// pickUp.
void loot(GameState& state, const ContentDB& db, const MapDoc& map, Entity& actor, std::uint32_t corpseId,
          TilePos cell, EventList& events) {
    const PlayerSlot* slot = state.playerOf(actor.id);
    // Stays empty for an actor who is no player's character, and visibility is then judged for no
    // particular player.
    const std::optional<std::uint8_t> player = slot ? std::optional<std::uint8_t>(slot->id) : std::nullopt;
    // Decided over the whole list before it changes: visibility reads the state.
    std::vector<GroundItem> taken;
    // What is on another map or cell, or not visible to this player, goes back in its old order,
    // so items kept for another player stay for them.
    std::vector<GroundItem> left;
    for (const GroundItem& item : state.ground) {
        const bool takes = item.map == map.id && item.pos == cell && isGroundItemVisible(state, db, item, player);
        (takes ? taken : left).push_back(item);
    }
    state.ground = std::move(left);
    Kit& kit = *actor.inventory;
    // Added up in 64 bits because several int32 amounts may exceed that type; the total is brought
    // back into range once, when it joins the actor's own. Ground items with 5 and 0 and a corpse
    // with 3 give a single "Found 8" line.
    std::int64_t water = 0;
    for (const GroundItem& item : taken) {
        if (!item.stack.item.empty() && item.stack.count > 0) {
            addItems(kit.items, db, item.stack.item, item.stack.count);
            events.push_back(ItemsMoved{actor.id, item.stack.item, item.stack.count, ItemsMovedReason::PickedUp});
        }
        water += item.water;
    }
    Entity* corpse = state.findEntity(corpseId);
    if (corpse && corpse->inventory && corpse->inventory->water > 0) {
        water += corpse->inventory->water;
        // Emptied so that using the same corpse again does not yield the water twice.
        corpse->inventory->water = 0;
    }
    if (water >= 1) {
        kit.water = clampedInt32(std::int64_t{kit.water} + water);
        const std::string& noun = db.config.ui.moneyNoun;
        events.push_back(LogLine{"Found " + std::to_string(water) + " " + (noun.empty() ? "litres of water" : noun) +
                                 " on the body."});
    } else if (taken.empty()) {
        // Said only when there was neither an item nor water. Items without water are reported by
        // their ItemsMoved events alone.
        events.push_back(LogLine{"Nothing left on them worth taking."});
    }
}

// The tier's refusal, the first "{npc}" standing for the speaker, and whose tier it is after it.
std::string refusalLine(const ContentDB& db, const NpcTemplate& npc, const ReputationTier& tier) {
    // With the name Mara, faction Docks and tier Hated, "{npc} turns away." becomes "Mara turns
    // away. (Docks: Hated)". A faction the database lacks is shown by its id.
    std::string line = tier.refuseLine;
    constexpr std::string_view kToken = "{npc}";
    if (const std::size_t at = line.find(kToken); at != std::string::npos) line.replace(at, kToken.size(), npc.name);
    const FactionDef* faction = db.findFaction(npc.faction);
    return line + " (" + (faction ? faction->name : npc.faction) + ": " + tier.name + ")";
}

// A downed NPC is captured rather than spoken to, and only by a player's character. Otherwise the
// arrival is reported for whoever came, and the rest, a refusal, a conversation or a bark, is for
// players only.
void approach(GameState& state, const ContentDB& db, const MapDoc& map, const Entity& actor, std::uint32_t npcId,
              std::string_view targetId, EventList& events) {
    const Entity* npc = state.findEntity(npcId);
    if (!npc) return;
    const PlayerSlot* slot = state.playerOf(actor.id);
    if (npc->combat && (npc->combat->downed == kDownedOut || npc->combat->downed == kDownedHurt)) {
        if (slot) putInIrons(state, db, slot->id, npcId, events);
        return;
    }
    events.push_back(NpcReached{actor.id, npcId, std::string(targetId)});
    if (!slot) return;
    if (state.conversation) {
        // The player's own open conversation returns silently. Player ids count from 0, so id 0 is
        // shown as "Player 1".
        if (state.conversation->player != slot->id)
            events.push_back(LogLine{"Player " + std::to_string(state.conversation->player + 1) +
                                     " is talking. One conversation at a time."});
        return;
    }
    // The template is resolved from the map's placement under this target id, so an NPC without
    // one there is reached but says nothing.
    const NpcPlacement* placement = findById(map.npcs, targetId);
    if (!placement) return;
    Diagnostics scratch;
    const std::optional<NpcTemplate> npcTemplate = resolveNpcTemplate(db, *placement, scratch, "", "");
    if (!npcTemplate) return;
    // Barks are used only when there are some and no dialogue. The faction's refusal sits inside
    // this branch, so an NPC that only barks does so whatever its faction thinks of the player.
    if (!npcTemplate->dialogue.empty() || npcTemplate->barks.empty()) {
        const ReputationTier* tier = reputationTier(&state, db, npcTemplate->faction);
        if (tier && tier->refusesTalk && !npcTemplate->alwaysTalks) {
            events.push_back(NpcSays{npcId, refusalLine(db, *npcTemplate, *tier)});
            return;
        }
        startConversation(state, db, slot->id, npcId, npcTemplate->dialogue, events);
        return;
    }
    // The number changes every 7 ticks and differs between NPCs: for NPC 5, tick 20 gives 2 + 5 =
    // 7 and tick 21 gives 3 + 5 = 8. Asking again within the same 7 ticks passes the same number.
    events.push_back(Bark{npcId, chooseBark(state, db, *npcTemplate, state.tick / 7 + npcId)});
}

// Does not carry the task out: it stops the actor and appends a TaskPrompt. A required tool must
// be in the inventory but is not used up here, and an actor without an inventory counts as lacking
// it.
void useTask(const ContentDB& db, Entity& actor, const TaskDef& task, std::string_view targetId, EventList& events) {
    if (!task.tool.empty() && (!actor.inventory || countItem(actor.inventory->items, task.tool) < 1)) {
        const ItemDef* tool = db.findItem(task.tool);
        events.push_back(Refused{actor.id, std::string(targetId), "you'd need " + (tool ? tool->name : task.tool)});
        return;
    }
    actor.path.clear();
    events.push_back(TaskPrompt{actor.id, std::string(targetId)});
}

// Using one's own seat stands the actor up, and a seat held by another is refused with nothing
// changed. Moving from a different seat emits no event for the old one here, since applyInteract
// has already cleared and reported it.
void useSeat(GameState& state, Entity& actor, std::string_view targetId, EventList& events) {
    bool seated = false;
    if (actor.seat == targetId) {
        actor.seat.clear();
    } else if (isSeatTaken(state.entities, targetId)) {
        events.push_back(Refused{actor.id, std::string(targetId), "somebody's sitting there"});
        return;
    } else {
        actor.seat = std::string(targetId);
        seated = true;
    }
    actor.path.clear();
    events.push_back(SeatChanged{actor.id, std::string(targetId), seated});
}

// The first line whose condition holds is the one shown, and a line without a condition always
// holds. Conditional lines therefore have to stand before a general one to be seen. If none holds,
// nothing is reported.
void readSign(const GameState& state, const ContentDB& db, const Entity& actor, const SignDef& sign,
              std::string_view targetId, EventList& events) {
    const ConditionContext context{&db, actor.sheet ? &*actor.sheet : nullptr, &state,
                                   actor.inventory ? &*actor.inventory : nullptr, false};
    for (const SignLine& line : sign.lines) {
        if (line.when && !evaluateCondition(*line.when, context)) continue;
        events.push_back(SignRead{std::string(targetId), line.text});
        return;
    }
}

void rest(GameState& state, const ContentDB& db, Entity& actor, const RestDef& bed, std::string_view targetId,
          EventList& events) {
    // Tested here as well as in validateInteract, because a fight may have begun while the actor
    // was walking to the bed.
    if (state.battle) {
        events.push_back(Refused{actor.id, std::string(targetId), "not with a fight on"});
        return;
    }
    addClockTicks(state, ticksForHours(db, bed.hours));
    // Sets health to the maximum however short the rest. An actor lacking combat data or a sheet
    // only passes the time.
    if (actor.combat && actor.sheet) actor.combat->hp = maxHp(db, *actor.sheet);
    events.push_back(Rested{actor.id, bed.hours, bed.line});
}

// Flips the object between open and closed. Locks matter only when opening and the doorway only
// when closing a door, so a container can be shut with somebody on its cell.
void toggle(GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t actorId,
            const ObjectPlacement& placement, const ObjectTemplate& object, std::string_view targetId,
            EventList& events) {
    const bool open = state.isObjectOpen(db, map.id, placement);
    // The order matters: tryUnlock is reached only for a closed object whose lock has not been
    // opened yet. When it fails, the object stays shut.
    if (!open && placement.lock && !state.isObjectUnlocked(map.id, placement.id) &&
        !tryUnlock(state, db, map, actorId, *placement.lock, targetId, events))
        return;
    if (open && object.door) {
        // Whoever stands on the door's cell counts, the actor included.
        const bool inDoorway = std::ranges::any_of(state.entities, [&](const Entity& e) { return e.pos == placement.pos; });
        if (inDoorway) {
            events.push_back(Refused{actorId, std::string(targetId), "someone is in the doorway"});
            return;
        }
    }
    state.setObjectOpen(map.id, placement.id, !open);
    if (object.door)
        events.push_back(DoorToggled{std::string(targetId), !open});
    else
        events.push_back(ContainerToggled{std::string(targetId), !open});
}

// The first use that fits wins, in the order task, seat, sign, rest, then door or lid. A task not
// allowed to this player falls through, so a container with a task attached can still be opened.
void useObject(GameState& state, const ContentDB& db, const MapDoc& map, Entity& actor,
               const ObjectPlacement& placement, const ObjectTemplate& object, std::string_view targetId,
               EventList& events) {
    // Tasks and seats are the players' own: an NPC or a companion sent to one only opens it, or
    // does nothing.
    const bool player = isPlayerEntity(actor);
    if (object.task && player && taskAllowed(state, db, actor, *object.task))
        return useTask(db, actor, *object.task, targetId, events);
    if (object.seat && player) return useSeat(state, actor, targetId, events);
    if (object.sign) return readSign(state, db, actor, *object.sign, targetId, events);
    if (object.rest) return rest(state, db, actor, *object.rest, targetId, events);
    // A workbench or a bench without a door or a lid has nothing to open: using it as somebody
    // it is not meant for does nothing.
    if (object.door || object.container) toggle(state, db, map, actor.id, placement, object, targetId, events);
}

}  // namespace

// Sends the actor to the use that fits the target, whether called at once or after a walk. The
// actor is looked up by id and may be gone by now, in which case nothing happens.
void interactOnArrival(GameState& state, const ContentDB& db, const MapDoc& map, std::uint32_t actorId,
                       const InteractTarget& target, std::string_view targetId, EventList& events) {
    Entity* actor = state.findEntity(actorId);
    if (!actor) return;
    if (target.groundItem) {
        if (actor->inventory) pickUp(state, db, *actor, *target.groundItem, events);
    } else if (target.entity && target.dead) {
        if (actor->inventory) loot(state, db, map, *actor, *target.entity, target.pos, events);
    } else if (target.entity) {
        approach(state, db, map, *actor, *target.entity, targetId, events);
    } else if (target.placement && target.object) {
        useObject(state, db, map, *actor, *target.placement, *target.object, targetId, events);
    }
}

}  // namespace bw
