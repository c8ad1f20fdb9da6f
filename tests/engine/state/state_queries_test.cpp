// Lookups of the game state: entities by id (unsigned order), players, party members that are
// still with the party, decorations, quest stages and the condition view of player 0.
#include "engine/state/state_queries.hpp"

#include <gtest/gtest.h>

#include "tests/engine/state/world_fixture.hpp"

namespace bw {
namespace {

TEST(StateQueries, FindEntityBisectsTheUnsignedIdOrder) {
    GameState state;
    EXPECT_EQ(state.findEntity(1), nullptr);
    // Ids above 2^31 sort after the small ones: a signed comparison would miss them.
    for (std::uint32_t id : {1u, 7u, 0x7fffffffu, 0x80000000u, 0xfffffffeu})
        state.entities.push_back(test::actor(id, "npc", {}));
    for (std::uint32_t id : {1u, 7u, 0x7fffffffu, 0x80000000u, 0xfffffffeu}) {
        ASSERT_NE(state.findEntity(id), nullptr) << id;
        EXPECT_EQ(state.findEntity(id)->id, id);
    }
    for (std::uint32_t id : {0u, 2u, 0x80000001u, 0xffffffffu}) EXPECT_EQ(state.findEntity(id), nullptr) << id;

    state.findEntity(7)->pos = {3, 4};  // the writable form reaches the stored entity
    EXPECT_EQ(state.entities[1].pos, (TilePos{3, 4}));
}

TEST(StateQueries, PlayersPartyAndDecorations) {
    GameState state;
    state.players = {{1, 10}};
    EXPECT_FALSE(state.isCoop());
    state.players.push_back({0, 20});
    EXPECT_TRUE(state.isCoop());
    ASSERT_NE(state.findPlayer(0), nullptr);
    EXPECT_EQ(state.findPlayer(0)->entity, 20u);
    EXPECT_EQ(state.findPlayer(3), nullptr);
    ASSERT_NE(state.playerOf(20), nullptr);
    EXPECT_EQ(state.playerOf(20)->id, 0);
    state.players.push_back({2, 0});  // a slot without a character never claims entity 0
    for (std::uint32_t entity : {0u, 5u}) EXPECT_EQ(state.playerOf(entity), nullptr) << entity;
    state.players.pop_back();

    // A member who left no longer counts; the one who came back later does.
    PartyMember left{"mara", "", "", 5, 0, 0, PartyStatus::Left, false};
    PartyMember back{"mara", "", "", 6, 0, 0, PartyStatus::Active, false};
    PartyMember dead{"olek", "", "", 7, 0, 0, PartyStatus::Dead, false};
    state.party = {left, back, dead};
    ASSERT_NE(state.findPartyMember("mara"), nullptr);
    EXPECT_EQ(state.findPartyMember("mara")->entity, 6u);
    EXPECT_EQ(state.findPartyMember(std::string("olek")), nullptr);
    EXPECT_FALSE(state.hasPartyMemberEntity(5));
    EXPECT_TRUE(state.hasPartyMemberEntity(6));
    EXPECT_FALSE(state.hasPartyMemberEntity(7));
    state.findPartyMemberByEntity(6)->approval = 40;
    EXPECT_EQ(state.party[1].approval, 40);

    state.decor = {{3, "m", "hat", {}, Facing::North}, {3, "m", "coat", {}, Facing::North}};
    ASSERT_NE(state.findDecoration(3), nullptr);
    EXPECT_EQ(state.findDecoration(3)->item, "hat");
    EXPECT_EQ(state.findDecoration(4), nullptr);
}

TEST(StateQueries, QuestStageAndQuestItems) {
    const ContentDB db(test::worldSource());
    GameState state;
    EXPECT_EQ(questStage(nullptr, "fix_pump"), "not_started");
    EXPECT_EQ(questStage(&state, "fix_pump"), "not_started");
    state.quests = {{"fix_pump", "asked", {"asked"}}};
    EXPECT_EQ(questStage(&state, "fix_pump"), "asked");
    EXPECT_EQ(questStage(&state, "other"), "not_started");

    EXPECT_TRUE(isQuestItem(db, "letter"));
    EXPECT_FALSE(isQuestItem(db, "knife"));
    EXPECT_FALSE(isQuestItem(db, "nothing_like_it"));
}

TEST(StateQueries, ConditionContextIsPlayerZeros) {
    const ContentDB db(test::worldSource());
    GameState state;
    Entity second = test::actor(2, "", {});
    second.sheet = CharacterSheet{};
    second.inventory = Kit{};
    Entity first = test::actor(4, "", {});
    first.inventory = Kit{};
    state.entities = {second, first};
    state.players = {{1, 2}, {0, 4}};

    ConditionContext context = conditionContext(state, db);
    EXPECT_EQ(context.db, &db);
    EXPECT_EQ(context.state, &state);
    EXPECT_EQ(context.sheet, nullptr);  // player 0's character has no sheet: player 1's is not taken
    EXPECT_EQ(context.inventory, &*state.entities[1].inventory);
    EXPECT_FALSE(context.partyBest);

    state.players = {{1, 2}};  // no player 0
    context = conditionContext(state, db);
    EXPECT_EQ(context.sheet, nullptr);
    EXPECT_EQ(context.inventory, nullptr);
    EXPECT_EQ(context.state, &state);
}

}  // namespace
}  // namespace bw
