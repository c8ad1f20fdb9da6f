// Hand-made actors on the sample content for the simulation's tests: player 0's character (entity 1)
// at the gate of "wells", the warden Osk (entity 2, placement "osk") by the pump; writers of more
// players, items and triggers for the case at hand.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <ostream>
#include <string>
#include <utility>

#include "engine/content/db/content_db.hpp"
#include "engine/sim/command/command_verdict.hpp"
#include "engine/state/game_state.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw {
// Readable failures: a verdict prints as its text.
inline void PrintTo(const CommandVerdict& verdict, std::ostream* out) {
    *out << (verdict.ok ? "accepted" : "refused: " + verdict.reason);
}
}  // namespace bw

namespace bw::test {

// A character that stands: a sheet, an inventory and 10 hp.
inline Entity standingCharacter(std::uint32_t id, TilePos pos, std::string instance = {}) {
    Entity entity;
    entity.id = id;
    entity.instance = std::move(instance);
    entity.template_ = entity.instance.empty() ? "player" : "warden";
    entity.pos = pos;
    entity.sheet.emplace();
    entity.sheet->name = "Char " + std::to_string(id);
    entity.inventory.emplace();
    entity.combat.emplace();
    entity.combat->hp = 10;
    return entity;
}

inline void addEntity(GameState& state, Entity entity) {
    const auto at = std::lower_bound(state.entities.begin(), state.entities.end(), entity.id,
                                     [](const Entity& held, std::uint32_t id) { return held.id < id; });
    state.entities.insert(at, std::move(entity));
    state.nextEntityId = std::max(state.nextEntityId, state.entities.back().id + 1);
}

// Another player, whose character is the given entity.
inline void addPlayer(GameState& state, std::uint8_t index, Entity character) {
    state.players.push_back(PlayerSlot{index, character.id});
    addEntity(state, std::move(character));
}

inline GameState wellsGame() {
    GameState state;
    state.map = "wells";
    addPlayer(state, 0, standingCharacter(1, {0, 1}));
    addEntity(state, standingCharacter(2, {4, 2}, "osk"));
    return state;
}

inline ItemDef itemDef(std::string id, std::vector<std::string> tags = {}) {
    ItemDef item;
    item.id = id;
    item.name = std::move(id);
    item.tags = std::move(tags);
    return item;
}

}  // namespace bw::test
