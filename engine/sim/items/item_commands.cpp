// Dropping and giving: the numbers reported are the numbers moved, and a slot whose item is gone
// empties.
#include "engine/sim/items/item_commands.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/sim/command/command_checks.hpp"
#include "engine/state/ground_drops.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// Hands reach an arm's length and a step; a fixed rule, not the configured interaction range.
constexpr std::int32_t kGiveReach = 3;

}  // namespace

CommandVerdict validateDropItem(const CommandContext& context, const DropItem& command) {
    if (isBusy(context.state, context.player)) return CommandVerdict::refuse(refusal::kBusy);
    const Entity* character = context.character();
    if (!character || !character->inventory) return CommandVerdict::refuse(refusal::kNoInventory);
    if (!carries(*character->inventory, command.item, command.count))
        return CommandVerdict::refuse(refusal::kNotCarrying);
    return CommandVerdict::accept();
}

EventList applyDropItem(const ApplyContext& context, const DropItem& command) {
    GameState& state = context.state;
    Entity& character = *context.character();
    const std::int32_t moved = removeItems(character.inventory->items, command.item, command.count);
    unequipMissing(*character.inventory);
    dropOnGround(state, character.pos, {command.item, moved});
    return {ItemsMoved{character.id, command.item, moved, ItemsMovedReason::Dropped}};
}

CommandVerdict validateGiveItem(const CommandContext& context, const GiveItem& command) {
    const GameState& state = context.state;
    if (namesSelf(command.player, context.player)) return CommandVerdict::refuse(refusal::kThatsYou);
    const Entity* giver = context.character();
    const Entity* receiver = otherPlayerCharacter(state, command.player);
    if (!receiver || !giver || !receiver->inventory) return CommandVerdict::refuse(refusal::kNobodyToGiveTo);
    if (state.battle) return CommandVerdict::refuse(refusal::kNotDuringFight);
    if (isDead(*receiver)) return CommandVerdict::refuse(refusal::kTheyreDown);
    if (state.trade && (state.trade->player == context.player || state.trade->player == command.player))
        return CommandVerdict::refuse(refusal::kBusy);
    if (!withinReach(giver->pos, receiver->pos, kGiveReach)) return CommandVerdict::refuse(refusal::kTooFar);
    if (!giver->inventory) return CommandVerdict::refuse(refusal::kNoInventory);
    if (!carries(*giver->inventory, command.item, command.count)) return CommandVerdict::refuse(refusal::kNotCarrying);
    return CommandVerdict::accept();
}

EventList applyGiveItem(const ApplyContext& context, const GiveItem& command) {
    GameState& state = context.state;
    Entity& giver = *context.character();
    Entity& receiver = *state.playerCharacter(static_cast<std::uint8_t>(command.player));
    // A receiver can hold no more than the int32 limit of one item: what it can't take stays with
    // the giver rather than vanish between the two.
    const std::int64_t room = std::numeric_limits<std::int32_t>::max() -
                              std::max<std::int64_t>(0, countItem(receiver.inventory->items, command.item));
    const std::int32_t wanted = static_cast<std::int32_t>(std::min<std::int64_t>(command.count, room));
    const std::int32_t moved = removeItems(giver.inventory->items, command.item, wanted);
    unequipMissing(*giver.inventory);
    addItems(receiver.inventory->items, context.db, command.item, moved);
    return {ItemGiven{giver.id, receiver.id, command.item, moved}};
}

}  // namespace bw
