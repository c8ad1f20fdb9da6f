// The numbers the game program reads commands and events by: pinned against numbers it knows
// independently (the pipeline's gate masks, the reason codes of moved items, the ship outcomes), so
// a reordered alternative fails to compile.
#include <gtest/gtest.h>

#include <vector>

#include "engine/sim/command/command.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/sim/event.hpp"

namespace bw {
namespace {

template <class... C>
constexpr std::uint32_t commandBits() {
    return ((std::uint32_t{1} << kCommandTag<C>) | ...);
}

static_assert(kCommandKinds == 27);
// An applier may hand its context on to anything that only reads; a validator can never write.
static_assert(std::is_convertible_v<ApplyContext, CommandContext>);
static_assert(!std::is_convertible_v<CommandContext, ApplyContext>);
static_assert(std::variant_size_v<Event> == 79);

// Refused during a fight between ships, and at one's own gambling table.
static_assert(commandBits<MoveTo, Interact, Attack, TalkTo, TravelTo, PlaceDecoration, WorkAt, PickLock>() == 0x149a005);
static_assert(commandBits<MoveTo, Interact, Attack, TalkTo, TravelTo, WorkAt, PickLock>() == 0x141a005);
// Allowed on the survey map.
static_assert(commandBits<PickPerk, Equip, Unequip, UseItem, TravelTo, CreateCharacter>() == 0x300e2);
static_assert(kCommandTag<ShipOrder> == 25 && kCommandTag<TableAction> == 26);

static_assert(kEventTag<MoveStarted> == 0 && kEventTag<VarChanged> == 15 && kEventTag<ItemsMoved> == 16);
static_assert(kEventTag<Died> == 29 && kEventTag<LogLine> == 34 && kEventTag<TriggerFired> == 43);
static_assert(kEventTag<ShipFightEnded> == 74 && kEventTag<LeftTable> == 78);
static_assert(static_cast<int>(ShipFightOutcome::Destroyed) == 1 && static_cast<int>(ShipFightOutcome::Peace) == 9);
static_assert(static_cast<int>(EquipSlot::Trinket) == 3);

TEST(ItemsMovedReason, CodesAndTheOnesACollectTriggerCounts) {
    static_assert(static_cast<int>(ItemsMovedReason::TakenAway) == 7);
    std::vector<int> collected;
    for (int code = 0; code <= 7; ++code)
        if (countsForCollect(static_cast<ItemsMovedReason>(code))) collected.push_back(code);
    EXPECT_EQ(collected, (std::vector<int>{0, 2, 4})) << "picked up, taken from a container, bought";
}

}  // namespace
}  // namespace bw
