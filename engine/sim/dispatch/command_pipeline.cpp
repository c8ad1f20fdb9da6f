// Command validation and application through the command table.
#include "engine/sim/dispatch/command_pipeline.hpp"

#include "engine/sim/dispatch/command_table.hpp"
#include "engine/sim/effects/map_triggers.hpp"

namespace bw {
namespace {

static_assert(kShipFightRefused == 0x149a005 && kAtTableRefused == 0x141a005,
              "the gates' masks are part of the game program's interface");

bool inMask(CommandMask mask, std::uint32_t tag) { return tag < 32 && (mask >> tag & 1) != 0; }

}  // namespace

CommandVerdict validateCommand(const GameState& state, const ContentDB& db, const Command& command,
                               std::uint8_t player) {
    const std::uint32_t tag = commandTag(command);
    // A fight between ships can start on the road (a world rule, an item's effects); it is fought
    // there as anywhere, or the party could neither play it nor leave it.
    const bool shipFightOrder = state.shipBattle && tag == kCommandTag<ShipOrder>;
    if (state.onWorldMap && !inMask(kOnTheRoadAllowed, tag) && !shipFightOrder)
        return CommandVerdict::refuse(refusal::kOnTheRoad);
    if (state.shipBattle && inMask(kShipFightRefused, tag)) return CommandVerdict::refuse(refusal::kShipInFight);
    if (state.table && state.table->player == player && inMask(kAtTableRefused, tag))
        return CommandVerdict::refuse(refusal::kAtTable);
    return commandHandlers(tag).validate(CommandContext{state, db, player}, command);
}

EventList applyCommandUnchecked(GameState& state, const ContentDB& db, const Command& command, std::uint8_t player) {
    return commandHandlers(commandTag(command)).apply(ApplyContext{state, db, player}, command);
}

EventList applyCommand(GameState& state, const ContentDB& db, const Command& command, std::uint8_t player,
                       CommandVerdict* verdict) {
    CommandVerdict checked = validateCommand(state, db, command, player);
    const bool ok = checked.ok;
    if (verdict != nullptr) *verdict = std::move(checked);
    if (!ok) return {};
    EventList events = applyCommandUnchecked(state, db, command, player);
    state.updateWornBonuses(db);
    runMapTriggers(state, db, events);
    return events;
}

}  // namespace bw
