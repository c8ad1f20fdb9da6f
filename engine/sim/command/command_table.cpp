// The command table. One line per command, in tag order: a built family registers its pair with
// commandEntry<Alternative, validateX, applyX>("X").
#include "engine/sim/command_table.hpp"

#include <cassert>
#include <string>

#include "engine/sim/attack_command.hpp"
#include "engine/sim/character_commands.hpp"
#include "engine/sim/container_commands.hpp"
#include "engine/sim/conversation_commands.hpp"
#include "engine/sim/decoration_commands.hpp"
#include "engine/sim/equipment_commands.hpp"
#include "engine/sim/interact_command.hpp"
#include "engine/sim/item_commands.hpp"
#include "engine/sim/pick_lock_command.hpp"
#include "engine/sim/ship_orders.hpp"
#include "engine/sim/table_play.hpp"
#include "engine/sim/table_seat.hpp"
#include "engine/sim/task_commands.hpp"
#include "engine/sim/trade_commands.hpp"
#include "engine/sim/travel_command.hpp"
#include "engine/sim/use_item_command.hpp"
#include "engine/sim/walking_commands.hpp"

namespace bw {
namespace {

// Builds, at compile time, the array that leads from a command's tag to the functions that
// validate and apply it. A row's position is its key: commandHandlers indexes the array directly
// and never searches, so the rows must stand in the order of the tags. inTagOrder walks the
// finished array and the static_assert turns a wrong order into a failed build. A new command kind
// therefore needs its row at the position of its tag, with a validator and an applier that take
// that same alternative.
constexpr std::array<CommandHandlers, kCommandKinds> kCommandTable = {
    commandEntry<MoveTo, validateMoveTo, applyMoveTo>("MoveTo"),
    commandEntry<PickPerk, validatePickPerk, applyPickPerk>("PickPerk"),
    commandEntry<Interact, validateInteract, applyInteract>("Interact"),
    commandEntry<ChooseReply, validateChooseReply, applyChooseReply>("ChooseReply"),
    commandEntry<DropItem, validateDropItem, applyDropItem>("DropItem"),
    commandEntry<Equip, validateEquip, applyEquip>("Equip"),
    commandEntry<Unequip, validateUnequip, applyUnequip>("Unequip"),
    commandEntry<UseItem, validateUseItem, applyUseItem>("UseItem"),
    commandEntry<TakeFromContainer, validateTakeFromContainer, applyTakeFromContainer>("TakeFromContainer"),
    commandEntry<PutInContainer, validatePutInContainer, applyPutInContainer>("PutInContainer"),
    commandEntry<Buy, validateBuy, applyBuy>("Buy"),
    commandEntry<Sell, validateSell, applySell>("Sell"),
    commandEntry<EndTrade, validateEndTrade, applyEndTrade>("EndTrade"),
    commandEntry<Attack, validateAttack, applyAttack>("Attack"),
    commandEntry<EndTurn, validateEndTurn, applyEndTurn>("EndTurn"),
    commandEntry<TalkTo, validateTalkTo, applyTalkTo>("TalkTo"),
    commandEntry<TravelTo, validateTravelTo, applyTravelTo>("TravelTo"),
    commandEntry<CreateCharacter, validateCreateCharacter, applyCreateCharacter>("CreateCharacter"),
    commandEntry<RaiseSkill, validateRaiseSkill, applyRaiseSkill>("RaiseSkill"),
    commandEntry<PlaceDecoration, validatePlaceDecoration, applyPlaceDecoration>("PlaceDecoration"),
    commandEntry<TakeDecoration, validateTakeDecoration, applyTakeDecoration>("TakeDecoration"),
    commandEntry<GiveItem, validateGiveItem, applyGiveItem>("GiveItem"),
    commandEntry<WorkAt, validateWorkAt, applyWorkAt>("WorkAt"),
    commandEntry<SendToTask, validateSendToTask, applySendToTask>("SendToTask"),
    commandEntry<PickLock, validatePickLock, applyPickLock>("PickLock"),
    commandEntry<ShipOrder, validateShipOrder, applyShipOrder>("ShipOrder"),
    commandEntry<TableAction, validateTableAction, applyTableAction>("TableAction"),
};

// A line in the wrong place would send commands to another kind's pair.
constexpr bool inTagOrder() {
    // Each row carries the tag of its own alternative, so position and content can be compared.
    // With Buy at 10 and Sell at 11, swapping the two lines puts tag 11 at position 10 and the
    // walk answers false there. A row left out shifts those after it and is caught the same way.
    for (std::uint32_t tag = 0; tag < kCommandKinds; ++tag)
        if (kCommandTable[tag].tag != tag || kCommandTable[tag].name.empty()) return false;
    return true;
}
// Evaluated by the compiler, so the order costs nothing at run time and can't go wrong in a
// running game.
static_assert(inTagOrder(), "the command table lists every kind once, in tag order");

}  // namespace

const CommandHandlers& commandHandlers(std::uint32_t tag) {
    // Checked only in builds that keep asserts; the index below does no test of its own, so the
    // caller answers for the range.
    assert(tag < kCommandKinds);
    // The table is static, so the reference stays valid for the whole run.
    return kCommandTable[tag];
}

}  // namespace bw
