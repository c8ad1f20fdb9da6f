// The game state's one serialised form: a JSON object with the keys of the state's field lists in
// list order, members at their default left out where their field says so, so that equal states
// give equal text. The pretty text is what a game program saves or shows; the hash is 64-bit
// FNV-1a over the compact text. Nothing reads a state back.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/state/game_state.hpp"
#include "schema/schema.hpp"

namespace bw {

// Appends the state's members to `out` (an empty object, or null, which becomes one).
void writeGameState(const GameState& state, ordered_json& out);

// The state's JSON with an indent of 2 and a final "\n"; invalid UTF-8 in a string becomes U+FFFD.
std::string stateToJsonText(const GameState& state);

// FNV-1a (64-bit) of the state's compact JSON text.
std::uint64_t stateHash(const GameState& state);

std::uint64_t fnv1a64(std::string_view bytes);

// The state's records, each as its own JSON object. The records of conversations, the ground,
// fights, quests, the party, triggers, timers, rules, decorations, departures, ship fights, tables
// and papers have no named writer: `writeRecord` writes any of them the same way.
ordered_json writeRng(const Rng& rng);
ordered_json writePlayerSlot(const PlayerSlot& slot);
ordered_json writeEntity(const Entity& entity);
ordered_json writeCharacterSheet(const CharacterSheet& sheet);
ordered_json writePerkHeld(const PerkHeld& perk);
ordered_json writeChemDose(const ChemDose& dose);
ordered_json writeHabit(const Habit& habit);
ordered_json writeCombatState(const CombatState& combat);
ordered_json writeObjectState(const ObjectState& object);
ordered_json writePersonalContents(const PersonalContents& contents);
ordered_json writeVarValue(const VarValue& var);

}  // namespace bw
