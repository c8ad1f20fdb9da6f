// New games: which error wins, the players' characters from the template and the starting kit,
// and the whole state of a new game on the sample content pinned by its hash.
#include "engine/sim/start/new_game.hpp"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/rules/character_sheets.hpp"
#include "engine/rules/combat_values.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

TEST(NewGame, RefusesAnUnknownMapFirstThenABadPlayerCountThenAStartMapWithNoRoom) {
    const auto db = sampleGame();
    db->maps["void"] = MapDoc("void", "Void", 0, 0, "land");
    struct Case {
        std::string map;
        std::int32_t count;
        std::string error;
    };
    const std::vector<Case> cases = {
        {"x", 9, "unknown map 'x'"},
        {"x", 1, "unknown map 'x'"},
        {"wells", 0, "player count must be 1 to 4"},
        {"wells", 5, "player count must be 1 to 4"},
        {"wells", -1, "player count must be 1 to 4"},
        {"void", 0, "player count must be 1 to 4"},
        {"void", 2, "no walkable tile for player 1 on map 'void'"},
    };
    for (const Case& c : cases) {
        const NewGame made = newGame(*db, c.map, c.count, 1);
        EXPECT_EQ(made.error, c.error) << c.map << " " << c.count;
        EXPECT_FALSE(made.state.has_value()) << c.map << " " << c.count;
    }
}

TEST(NewGame, EachPlayerGetsACharacterWithTheStartingKit) {
    auto db = sampleGame();
    db->surveyMap.start = TilePos{3, 2};
    const NewGame made = newGame(*db, "wells", 2, 99);
    ASSERT_EQ(made.error, "");
    const GameState& state = *made.state;
    EXPECT_EQ(state.players, (std::vector<PlayerSlot>{{0, 1}, {1, 2}}));
    EXPECT_EQ(state.worldPos, (TilePos{3, 2}));
    Kit kit = db->config.startingKit;
    kit.water = db->config.startingWater;
    std::set<std::pair<std::int32_t, std::int32_t>> cells;
    for (const std::uint32_t id : {1u, 2u}) {
        const Entity& character = *state.findEntity(id);
        EXPECT_EQ(character.template_, "player");
        EXPECT_EQ(character.instance, "");
        EXPECT_EQ(character.facing, Facing::South);
        EXPECT_EQ(character.sheet, makeCharacterSheet(db->stats));
        EXPECT_EQ(character.inventory, kit);
        EXPECT_EQ(character.combat, makeCombatState(*db, character, false));
        EXPECT_NE(character.pos, (TilePos{4, 2})) << "Osk's placement";
        cells.insert({character.pos.x, character.pos.y});
    }
    EXPECT_EQ(cells.size(), 2u);
    EXPECT_EQ(state.entities.back().instance, "osk");
    EXPECT_EQ(state.nextEntityId, 4u);
    EXPECT_EQ(state.visitedMaps, (std::vector<std::string>{"wells"}));
}

TEST(NewGame, SameSeedSameGame) {
    const auto db = sampleGame();
    EXPECT_EQ(stateHash(*newGame(*db, "wells", 2, 5).state), stateHash(*newGame(*db, "wells", 2, 5).state));
    EXPECT_NE(stateHash(*newGame(*db, "wells", 2, 5).state), stateHash(*newGame(*db, "wells", 2, 6).state));
}

// The whole state of a new game on the sample content: any change to what a new game holds, in
// which order, or how it is written shows here. Alone, the player stands on the gate; four players
// fill the gate, east, south and the next cell east in the search, and each finds a canteen of
// their own where the map's one lies.
TEST(NewGame, SampleGameHashes) {
    const auto db = sampleGame();
    const NewGame one = newGame(*db, "wells", 1, 2026);
    const NewGame four = newGame(*db, "wells", 4, 2026);
    ASSERT_TRUE(one.state && four.state);
    EXPECT_EQ(stateHash(*one.state), 0x78cc02165119eb04ULL) << stateToJsonText(*one.state);
    EXPECT_EQ(stateHash(*four.state), 0x8428759418dfc86fULL) << stateToJsonText(*four.state);
}

}  // namespace
}  // namespace bw::test
