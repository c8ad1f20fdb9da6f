// A running game for the command tests: the sample game's content and a state on its map with one
// or more players, each character made as a new game makes it (default sheet, an inventory, full
// HP); and the shorthand of running a command's validator and applier.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>

#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/sim/command/command_context.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/rules/rules_fixture.hpp"
#include "tests/engine/sim/actors_fixture.hpp"  // readable verdicts

namespace bw::test {

// Player p's character is entity p + 1, standing at (p, 1) on the sample map.
inline GameState gameWithPlayers(const ContentDB& db, std::uint8_t players = 1) {
    GameState state;
    state.map = "wells";
    for (std::uint8_t p = 0; p < players; ++p) {
        Entity character;
        character.id = p + 1u;
        character.template_ = "player";
        character.pos = {p, 1};
        character.sheet = makeCharacterSheet(db.stats);
        character.inventory.emplace();
        character.combat = makeCombatState(db, character, false);
        state.players.push_back({p, character.id});
        state.entities.push_back(std::move(character));
    }
    state.nextEntityId = players + 1u;
    return state;
}

inline Kit& kitOf(GameState& state, std::uint8_t player = 0) { return *state.playerCharacter(player)->inventory; }
inline CharacterSheet& sheetOf(GameState& state, std::uint8_t player = 0) {
    return *state.playerCharacter(player)->sheet;
}

}  // namespace bw::test
