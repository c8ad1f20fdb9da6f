// Containers: what a take moves into the hold, the stacks moved either way, and the theft check
// after a take from a container a faction owns.
#include "engine/sim/items/container_commands.hpp"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/content/clamped_int32.hpp"
#include "engine/rules/container_reach.hpp"
#include "engine/rules/hold_space.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/rules/reputation.hpp"
#include "engine/rules/watchers.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/state/item_stacks.hpp"
#include "engine/state/object_states.hpp"

namespace bw {
namespace {

// The cargo units a take would bring aboard: only what actually moves counts, so 8 taken from
// stacks of 10 and 5 count 8, and a take of a negative count counts nothing.
std::int64_t cargoTaken(const ContentDB& db, const std::vector<KitItem>& contents, const TakeFromContainer& command,
                        std::int32_t have) {
    if (!command.item.empty()) {
        if (!isCargo(db, command.item) || command.count < 0) return 0;
        return command.count > 0 ? command.count : have;
    }
    std::int64_t moving = 0;
    for (const KitItem& stack : contents)
        if (isCargo(db, stack.item)) moving = saturatedSum(moving, stack.count);
    return moving;
}

// The owner's best-placed witness may catch the thief: the roll, its report and, when caught, the
// owner's displeasure (spreading to allies and rivals). Unseen, nothing happens and nothing is said.
void checkTheft(GameState& state, const ContentDB& db, std::uint32_t thiefId, const std::string& owner,
                EventList& events) {
    const TheftRules& theft = db.config.theft;
    const Entity& thief = *state.findEntity(thiefId);
    const MapView view = currentMapDoc(state, db);  // held while the sight lines are read
    const Watcher witness = bestWatcher(state, db, view.map(), thief, owner, theft.watchRange, theft.witsStat);
    if (witness.entity == 0) return;
    const std::int32_t chance = noticeChance(db, thief, theft.stealthSkill, witness.wits, theft.perWits,
                                             theft.baseChance, theft.stealthDivisor);
    const bool caught = state.rng.chance(chance);
    events.push_back(TheftSeen{thiefId, witness.entity, owner, chance, caught});
    if (!caught) return;
    for (const ReputationShift& shift : changeReputation(state, db, owner, theft.reputation))
        events.push_back(ReputationChanged{shift.faction, shift.before, shift.after});
}

}  // namespace

CommandVerdict validateTakeFromContainer(const CommandContext& context, const TakeFromContainer& command) {
    const GameState& state = context.state;
    const Entity* character = context.character();
    if (!character || !character->inventory) return CommandVerdict::refuse(refusal::kNoInventory);
    const std::optional<ObjectPlacement> placement =
        findOpenContainerInReach(state, context.db, *character, command.container);
    if (!placement) return CommandVerdict::refuse(refusal::kNoOpenContainer);
    const std::vector<KitItem> contents = containerContents(state, context.db, state.map, *placement, context.player);
    if (contents.empty()) return CommandVerdict::refuse(refusal::kItsEmpty);
    const std::int32_t have = command.item.empty() ? 0 : countItem(contents, command.item);
    if (!command.item.empty() && have < std::max(command.count, 1)) return CommandVerdict::refuse(refusal::kNotInThere);
    if (cargoTaken(context.db, contents, command, have) > holdSpaceLeft(state, context.db))
        return CommandVerdict::refuse(refusal::kHoldFull);
    return CommandVerdict::accept();
}

EventList applyTakeFromContainer(const ApplyContext& context, const TakeFromContainer& command) {
    GameState& state = context.state;
    const ContentDB& db = context.db;
    Entity& character = *context.character();
    const ObjectPlacement placement = *findOpenContainerInReach(state, db, character, command.container);
    std::vector<KitItem> contents = containerContents(state, db, state.map, placement, context.player);

    // What the character can't hold of an item stays in the container.
    std::vector<KitItem>& carried = character.inventory->items;
    EventList events;
    const auto takeStack = [&](const std::string& item, std::int32_t count) {
        addItems(carried, db, item, count);
        events.push_back(ItemsMoved{character.id, item, count, ItemsMovedReason::TakenFromContainer});
    };
    if (!command.item.empty()) {
        const std::int32_t wanted = command.count == 0 ? countItem(contents, command.item) : command.count;
        const std::int32_t removed =
            removeItems(contents, command.item, std::min(wanted, roomFor(carried, command.item)));
        if (removed > 0) takeStack(command.item, removed);
    } else {
        std::vector<KitItem> left;
        for (KitItem& stack : contents) {
            const std::int32_t moved = std::min(stack.count, roomFor(carried, stack.item));
            if (moved > 0) takeStack(stack.item, moved);
            if (stack.count > moved) left.push_back(KitItem{std::move(stack.item), stack.count - moved});
        }
        contents = std::move(left);
    }
    // A take that moves nothing (a negative count, or no room) is no take: no report, no stored
    // contents, and nobody to see a theft.
    if (events.empty()) return events;

    state.setContainerContents(db, state.map, placement, context.player, contents);
    if (!placement.owner.empty()) checkTheft(state, db, character.id, placement.owner, events);
    return events;
}

CommandVerdict validatePutInContainer(const CommandContext& context, const PutInContainer& command) {
    const Entity* character = context.character();
    if (!character || !character->inventory) return CommandVerdict::refuse(refusal::kNoInventory);
    if (!carries(*character->inventory, command.item, command.count))
        return CommandVerdict::refuse(refusal::kNotCarrying);
    if (!findOpenContainerInReach(context.state, context.db, *character, command.container))
        return CommandVerdict::refuse(refusal::kNoOpenContainer);
    return CommandVerdict::accept();
}

EventList applyPutInContainer(const ApplyContext& context, const PutInContainer& command) {
    GameState& state = context.state;
    const ContentDB& db = context.db;
    Entity& character = *context.character();
    const ObjectPlacement placement = *findOpenContainerInReach(state, db, character, command.container);
    std::vector<KitItem> contents = containerContents(state, db, state.map, placement, context.player);
    // What the container can't hold of the item stays with the character; a put that moves nothing
    // is no put.
    const std::int32_t removed =
        removeItems(character.inventory->items, command.item, std::min(command.count, roomFor(contents, command.item)));
    if (removed == 0) return {};
    unequipMissing(*character.inventory);
    addItems(contents, db, command.item, removed);
    state.setContainerContents(db, state.map, placement, context.player, contents);
    return {ItemsMoved{character.id, command.item, removed, ItemsMovedReason::PutInContainer}};
}

}  // namespace bw
