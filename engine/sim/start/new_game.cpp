// Starting a game: the players' characters, then the first map entry.
#include "engine/sim/start/new_game.hpp"

#include <utility>

#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/sim/start/map_entry.hpp"

namespace bw {

// Checks the start map and the player count before building anything, then fills a local state:
// the generator, a character and a slot per player, the survey position, and last the entry onto
// the map. The state is handed out only on success; a refusal at any step returns its reason
// alone.
NewGame newGame(const ContentDB& db, std::string_view startMap, std::int32_t count, std::uint64_t seed) {
    if (!db.findMap(startMap)) return {std::nullopt, "unknown map '" + std::string(startMap) + "'"};
    if (count < 1 || count > kMaxPlayers)
        return {std::nullopt, "player count must be 1 to " + std::to_string(kMaxPlayers)};

    GameState state;
    state.rng.seed(seed, kGameRngSequence);
    for (std::int32_t index = 0; index < count; ++index) {
        Entity character;
        character.id = state.nextEntityId++;
        character.template_ = db.config.playerTemplate;
        character.facing = Facing::South;
        character.sheet = makeCharacterSheet(db.stats);
        character.inventory = db.config.startingKit;
        character.inventory->water = db.config.startingWater;
        // Comes after the sheet and the inventory, because it is worked out from the character as
        // filled in so far.
        character.combat = makeCombatState(db, character, false);
        state.players.push_back(PlayerSlot{static_cast<std::uint8_t>(index), character.id});
        state.entities.push_back(std::move(character));
    }
    if (db.surveyMap.start) state.worldPos = *db.surveyMap.start;
    // Needs the players and their characters in place, since the entry finds a cell for each.
    if (auto error = enterMap(state, db, startMap, db.config.playerSpawn)) return {std::nullopt, std::move(*error)};
    return {std::move(state), {}};
}

}  // namespace bw
