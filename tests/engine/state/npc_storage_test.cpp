// NPCs kept while their map is not the current one: stored records in (map, instance) order and
// replaced rather than doubled, an entity removed for good, and the party leaving for the survey
// map with its NPCs stored and the chart opened.
#include "engine/state/npc_storage.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

// Keeps the order of the stored records, so comparing with the result checks their sorting as well
// as their content.
std::vector<std::pair<std::string, std::string>> storedKeys(const GameState& state) {
    std::vector<std::pair<std::string, std::string>> keys;
    for (const NpcState& stored : state.npcStates) keys.emplace_back(stored.map, stored.instance);
    return keys;
}

std::vector<std::uint32_t> entityIds(const GameState& state) {
    std::vector<std::uint32_t> ids;
    for (const Entity& entity : state.entities) ids.push_back(entity.id);
    return ids;
}

TEST(SaveNpcState, KeepsOneRecordPerMapAndInstanceInByteOrder) {
    GameState state;
    const std::vector<std::pair<std::string, std::string>> saves = {
        {"wells", "osk"}, {"b", "z"}, {"wells", "Bren"}, {"b", "a"}, {"wells", "osk"}};
    std::int32_t x = 0;
    for (const auto& [map, instance] : saves) {
        state.map = map;
        // The x position is taken before the increment and the hit points after it, so every save
        // can be told apart: the first has x 0 and hp 1, the fifth x 4 and hp 5.
        Entity npc = actor(1, instance, {x++, 0});
        npc.combat.emplace();
        npc.combat->hp = x;
        // The entity carries no map id here; the record is filed under state.map, which is why
        // that is set before every save.
        saveNpcState(state, npc);
    }
    // Upper case sorts before lower case: the order is by bytes, not by letters.
    EXPECT_EQ(storedKeys(state), (std::vector<std::pair<std::string, std::string>>{
                                     {"b", "a"}, {"b", "z"}, {"wells", "Bren"}, {"wells", "osk"}}));
    const NpcState* osk = findNpcState(state, "wells", "osk");
    ASSERT_NE(osk, nullptr);
    EXPECT_EQ(osk->pos, (TilePos{4, 0})) << "the later save replaced the first";
    EXPECT_EQ(osk->combat->hp, 5);
    EXPECT_FALSE(osk->sheet.has_value()) << "what the entity lacks is stored as absent";
    // Both halves of the key must match in full: osk is stored under another map, and "os" is just
    // the beginning of a stored instance.
    EXPECT_EQ(findNpcState(state, "b", "osk"), nullptr);
    EXPECT_EQ(findNpcState(state, "wells", "os"), nullptr);
}

TEST(RemoveEntity, StoresAnNpcAsFledAndOnlyErasesAPlayer) {
    GameState state;
    state.map = "wells";
    Entity player = actor(1, "", {0, 0});
    player.combat.emplace();
    Entity osk = actor(2, "osk", {3, 1});
    osk.combat.emplace();
    Entity bren = actor(3, "bren", {4, 1});  // no combat record
    state.entities = {player, osk, bren, actor(4, "cat", {5, 1})};

    // An id that no entity has changes nothing and stores nothing.
    state.removeEntity(9);
    EXPECT_EQ(entityIds(state), (std::vector<std::uint32_t>{1, 2, 3, 4}));
    EXPECT_TRUE(state.npcStates.empty());

    // osk is removed before bren, yet the records below list bren first: they are kept sorted, not
    // in order of removal. The player has no instance and leaves no record.
    state.removeEntity(2);
    state.removeEntity(1);
    state.removeEntity(3);
    EXPECT_EQ(entityIds(state), (std::vector<std::uint32_t>{4}));
    EXPECT_EQ(storedKeys(state), (std::vector<std::pair<std::string, std::string>>{{"wells", "bren"}, {"wells", "osk"}}));
    // Stops the test if the combat record is absent, because the next line reads through it.
    ASSERT_TRUE(findNpcState(state, "wells", "osk")->combat.has_value());
    EXPECT_TRUE(findNpcState(state, "wells", "osk")->combat->fled);
    EXPECT_EQ(findNpcState(state, "wells", "osk")->pos, (TilePos{3, 1}));
    // Being marked as fled doesn't create a combat record for an NPC that had none.
    EXPECT_FALSE(findNpcState(state, "wells", "bren")->combat.has_value());
}

class EnterSurveyMap : public ::testing::Test {
protected:
    EnterSurveyMap() : db(worldSource()) {
        db.surveyMap.width = 12;
        db.surveyMap.height = 3;
        db.surveyMap.sightRadius = 1;
        SurveyLocation location;
        location.id = "wells";
        location.map = "wells";
        location.pos = {1, 1};
        // The same local is changed and added three times; the list holds copies, so later edits
        // don't reach earlier entries. A field that isn't set again carries over, which is why
        // hidden must go back to false for the flats.
        db.surveyMap.locations = {location};
        location.id = "cave";
        location.map = "cave";
        location.pos = {10, 1};
        location.hidden = true;
        db.surveyMap.locations.push_back(location);
        location.id = "flats";
        location.map = "flats";
        location.pos = {6, 0};
        location.hidden = false;
        db.surveyMap.locations.push_back(location);

        state.map = "wells";
        Entity player = actor(1, "", {2, 2});
        // The path, target, battle, departure, cooldown and survey position all start with
        // something in them, so the first test can tell that entering the survey map really resets
        // or replaces them.
        player.path = {{3, 2}};
        player.interactTarget = "town_pump";
        state.entities = {player, actor(2, "osk", {4, 2}), actor(3, "", {1, 1})};
        // The third entity has an empty instance like the player, and this flag makes it the
        // companion that stays with the party.
        state.entities[2].companion = true;
        state.battle.emplace();
        state.departure.emplace();
        state.travelCooldown = 7;
        state.worldPos = {5, 5};
    }

    ContentDB db;
    GameState state;
};

TEST_F(EnterSurveyMap, StoresTheNpcsAndStandsAtTheMapsLocation) {
    state.enterSurveyMap(db);
    EXPECT_EQ(entityIds(state), (std::vector<std::uint32_t>{1, 3})) << "the companion goes along";
    EXPECT_EQ(storedKeys(state), (std::vector<std::pair<std::string, std::string>>{{"wells", "osk"}}));
    EXPECT_TRUE(state.entities[0].path.empty());
    EXPECT_EQ(state.entities[0].interactTarget, "");
    EXPECT_FALSE(state.battle.has_value());
    EXPECT_FALSE(state.departure.has_value());
    EXPECT_TRUE(state.onWorldMap);
    EXPECT_EQ(state.travelCooldown, 0);
    EXPECT_EQ(state.map, "wells") << "the map left behind stays named";
    EXPECT_EQ(state.worldPos, (TilePos{1, 1}));
    // The first stay charts two cells around each location not hidden, then sight around the party.
    EXPECT_EQ(state.charted, "#########..."
                             "#########..."
                             "####.###....");
}

TEST_F(EnterSurveyMap, LaterStaysChartOnlyAroundTheParty) {
    // 36 is the 12 by 3 cells of the fixture. A chart that already exists marks this as a later
    // stay, so the surroundings of the wells and the flats must stay dark.
    state.charted = std::string(36, '.');
    state.map = "nowhere";  // no location: the party stays where it was on the survey map
    state.worldPos = {10, 1};
    state.enterSurveyMap(db);
    EXPECT_EQ(state.worldPos, (TilePos{10, 1}));
    // A sight radius of 1 around (10,1) charts columns 9 to 11 in all three rows, corners
    // included.
    EXPECT_EQ(state.charted, ".........###"
                             ".........###"
                             ".........###");
}

}  // namespace
}  // namespace bw::test
