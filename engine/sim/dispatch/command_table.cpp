// The command table. One line per command, in tag order: a built family registers its pair with
// commandEntry<Alternative, validateX, applyX>("X").
#include "engine/sim/dispatch/command_table.hpp"

#include <cassert>
#include <string>

#include "engine/sim/combat/attack_command.hpp"
#include "engine/sim/combat/end_turn_command.hpp"
#include "engine/sim/party/character_commands.hpp"
#include "engine/sim/items/container_commands.hpp"
#include "engine/sim/interaction/conversation_commands.hpp"
#include "engine/sim/items/decoration_commands.hpp"
#include "engine/sim/items/equipment_commands.hpp"
#include "engine/sim/interaction/interact_command.hpp"
#include "engine/sim/items/item_commands.hpp"
#include "engine/sim/interaction/pick_lock_command.hpp"
#include "engine/sim/ships/ship_orders.hpp"
#include "engine/sim/tables/table_play.hpp"
#include "engine/sim/tables/table_seat.hpp"
#include "engine/sim/interaction/task_commands.hpp"
#include "engine/sim/items/trade_commands.hpp"
#include "engine/sim/start/travel_command.hpp"
#include "engine/sim/items/use_item_command.hpp"
#include "engine/sim/start/walking_commands.hpp"

namespace bw {
namespace {

// Holds the dispatch array that the command pipeline goes through twice for an accepted command:
// validateCommand fetches the entry for its validator, then applyCommandUnchecked fetches it again
// for its applier. Both use the tag of the command itself, so both halves come from the same row.
// commandEntry wraps each typed pair in functions that take the whole Command and unpack the
// alternative with std::get, which throws if a row is reached with another kind. That is why the
// position of a row must equal its tag, which inTagOrder proves during compilation.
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
    // The tag test catches swapped, repeated and missing rows. If the last line were dropped, the
    // array would still have kCommandKinds entries, the final one default-made with tag 0 and no
    // name; at position 26 its tag 0 doesn't match. The name test also rejects a row registered
    // with an empty text.
    for (std::uint32_t tag = 0; tag < kCommandKinds; ++tag)
        if (kCommandTable[tag].tag != tag || kCommandTable[tag].name.empty()) return false;
    return true;
}
// The gates' masks in the pipeline header are built from the same tags, as one bit per kind, so
// renumbering the kinds moves both this order and those bits.
static_assert(inTagOrder(), "the command table lists every kind once, in tag order");

}  // namespace

const CommandHandlers& commandHandlers(std::uint32_t tag) {
    // A precondition rather than a handled error: there is no fallback entry for an unknown tag.
    assert(tag < kCommandKinds);
    // Returned by reference to a constant with static lifetime, so callers may keep it but can't
    // alter a row.
    return kCommandTable[tag];
}

}  // namespace bw
