// Decorations set down and taken back. Any player may take back any decoration of the current map,
// whoever set it down: the item goes to whoever picks it up.
#include "engine/sim/items/decoration_commands.hpp"

#include <algorithm>
#include <limits>
#include <string>

#include "engine/rules/decoration_rules.hpp"
#include "engine/rules/map_view.hpp"
#include "engine/sim/command/command_checks.hpp"
#include "engine/state/item_stacks.hpp"

namespace bw {
namespace {

// The hands-on checks both commands start with, up to being busy.
std::optional<std::string_view> decorHandsRefusal(const CommandContext& context, bool needsInventory) {
    const Entity* character = context.character();
    if (!character || !isStanding(*character) || (needsInventory && !character->inventory) ||
        context.state.onWorldMap)
        return refusal::kYouCant;
    if (context.state.battle) return refusal::kNotInFight;
    if (isBusy(context.state, context.player)) return refusal::kBusy;
    return std::nullopt;
}

// The decoration of the current map the command names; a number past the int32 ids names none.
const Decoration* decorationOnThisMap(const GameState& state, std::uint32_t id) {
    if (id > static_cast<std::uint32_t>(std::numeric_limits<std::int32_t>::max())) return nullptr;
    const Decoration* decoration = state.findDecoration(static_cast<std::int32_t>(id));
    return decoration && decoration->map == state.map ? decoration : nullptr;
}

}  // namespace

Facing decorationFacing(std::uint8_t code) {
    return code <= static_cast<std::uint8_t>(Facing::West) ? static_cast<Facing>(code) : Facing::South;
}

CommandVerdict validatePlaceDecoration(const CommandContext& context, const PlaceDecoration& command) {
    const GameState& state = context.state;
    if (const auto refusal = decorHandsRefusal(context, false)) return CommandVerdict::refuse(*refusal);
    const ItemDef* item = context.db.findItem(command.item);
    if (!item || item->decor.empty()) return CommandVerdict::refuse("that's not a decoration");
    const Entity& character = *context.character();
    if (!character.inventory || !carries(*character.inventory, command.item, 1))
        return CommandVerdict::refuse(refusal::kNotCarrying);
    const MapView view = currentMapDoc(state, context.db);
    if (!view.content || !view.map()) return CommandVerdict::refuse(refusal::kYouCant);
    if (const auto refusal =
            decorationRefusal(state, context.db, *view.content, *view.map(), item->decor, command.pos, character.pos))
        return CommandVerdict::refuse(*refusal);
    if (!zoneAcceptsDecoration(view.content->zones, command.pos, *item))
        return CommandVerdict::refuse("that doesn't go there");
    // A saved game may carry any next id: one that can't grow past itself would be handed out
    // again, and a negative one names a decoration that TakeDecoration can never ask for back.
    if (state.nextDecorId < 0 || state.nextDecorId == std::numeric_limits<std::int32_t>::max())
        return CommandVerdict::refuse(refusal::kYouCant);
    return CommandVerdict::accept();
}

EventList applyPlaceDecoration(const ApplyContext& context, const PlaceDecoration& command) {
    GameState& state = context.state;
    Entity& character = *context.character();
    Kit& kit = *character.inventory;
    removeItems(kit.items, command.item, 1);
    if (kit.isEquipped(command.item) && countItem(kit.items, command.item) == 0) {
        for (std::string* slot : {&kit.weapon, &kit.armor, &kit.head, &kit.trinket})
            if (*slot == command.item) slot->clear();
    }

    Facing facing = decorationFacing(command.facing);
    const ItemDef* item = context.db.findItem(command.item);
    const ObjectTemplate* object = context.db.findObject(item->decor);
    const MapDoc* contentMap = context.db.findMap(state.map);
    if (object && object->hitch && contentMap) facing = contentMap->hitchFacingAt(command.pos).value_or(facing);

    const std::int32_t id = state.nextDecorId++;
    state.decor.push_back(Decoration{id, state.map, command.item, command.pos, facing});
    return {DecorationChanged{character.id, id, command.item, true}};
}

CommandVerdict validateTakeDecoration(const CommandContext& context, const TakeDecoration& command) {
    if (const auto refusal = decorHandsRefusal(context, true)) return CommandVerdict::refuse(*refusal);
    if (!decorationOnThisMap(context.state, command.decoration)) return CommandVerdict::refuse("nothing of yours there");
    return CommandVerdict::accept();
}

EventList applyTakeDecoration(const ApplyContext& context, const TakeDecoration& command) {
    GameState& state = context.state;
    Entity& character = *context.character();
    const auto id = static_cast<std::int32_t>(command.decoration);
    const auto taken =
        std::find_if(state.decor.begin(), state.decor.end(), [&](const Decoration& d) { return d.id == id; });
    const std::string item = taken->item;
    state.decor.erase(taken);
    addItems(character.inventory->items, context.db, item, 1);
    return {DecorationChanged{character.id, id, item, false}};
}

}  // namespace bw
