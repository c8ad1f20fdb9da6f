// Opening a conversation and entering nodes: the record it opens with, the refusals that change
// nothing, a dialogue that ends before it begins, and a node's XP paid once for the whole game.
#include "engine/sim/interaction/conversation.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/state/state_writer.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/sim/dialogue_fixture.hpp"

namespace bw::test {
namespace {

class Conversations : public ::testing::Test {
protected:
    void SetUp() override {
        db = sampleGame();
        state = wellsGame();
    }

    bool start(std::uint8_t player, std::uint32_t npc, std::string_view dialogue) {
        return startConversation(state, *db, player, npc, dialogue, events);
    }

    std::unique_ptr<ContentDB> db;
    GameState state;
    EventList events;
};

TEST_F(Conversations, OpensAtTheStartNodeWithTheNpcsTemplate) {
    ASSERT_TRUE(start(0, 2, "warden_greeting"));
    EXPECT_EQ(events, (EventList{ConversationStarted{0, 2}}));
    EXPECT_EQ(state.conversation, (Conversation{0, 2, "warden_greeting", "hello", {}, false, "warden"}));
}

TEST_F(Conversations, RefusedStartsChangeNothing) {
    struct Case {
        const char* name;
        std::uint8_t player;
        std::string dialogue;
        bool alreadyOpen;
    };
    const std::vector<Case> cases = {
        {"unknown dialogue", 0, "no_such_talk", false},
        {"player without a slot", 3, "warden_greeting", false},
        {"a conversation is open", 0, "warden_greeting", true},
    };
    for (const Case& c : cases) {
        SetUp();
        events.clear();
        if (c.alreadyOpen) state.conversation = Conversation{0, 2, "warden_greeting", "pump", {}, false, "warden"};
        const std::uint64_t before = stateHash(state);
        EXPECT_FALSE(start(c.player, 2, c.dialogue)) << c.name;
        EXPECT_EQ(events, EventList{}) << c.name;
        EXPECT_EQ(stateHash(state), before) << c.name;
    }
}

TEST_F(Conversations, AStartNodeThatIsMissingEndsTheTalkAtOnce) {
    addDialogue(*db, "broken", "nowhere", {dialogueNode("elsewhere")});
    // Nobody stands behind entity 40: the talk has no template to remember as met.
    ASSERT_TRUE(start(0, 40, "broken"));
    EXPECT_EQ(events, (EventList{ConversationStarted{0, 40}, ConversationEnded{0}}));
    EXPECT_FALSE(state.conversation.has_value());
    EXPECT_EQ(state.met, std::vector<std::string>{});
}

TEST_F(Conversations, ANodesXpIsPaidTheFirstTimeAnyPlayerReachesIt) {
    db->config.levelXp = {1000};
    addPlayer(state, 1, standingCharacter(3, {1, 1}));
    Effects effects = xpEffects(40);
    effects.items = {{"canteen", 1}};
    const Dialogue& talk = addDialogue(*db, "tip", "a", {dialogueNode("a", {reply("Thanks.")}, effects)});

    ASSERT_TRUE(start(1, 2, "tip"));
    EXPECT_EQ(events, (EventList{ConversationStarted{1, 2},
                                 ItemsMoved{3, "canteen", 1, ItemsMovedReason::GivenByEffects}}));
    EXPECT_EQ(state.findEntity(1)->sheet->xp, 40) << "the whole party is paid";
    EXPECT_EQ(state.xpPaid, std::vector<std::string>{"*/tip:a"});

    // Again, by the other player and straight into the node: the item comes, the XP doesn't.
    events.clear();
    state.conversation->player = 0;
    enterNode(state, *db, talk, "a", 1, events);
    EXPECT_EQ(events, (EventList{ItemsMoved{1, "canteen", 1, ItemsMovedReason::GivenByEffects}}));
    EXPECT_EQ(state.findEntity(1)->sheet->xp, 40);
    EXPECT_EQ(state.xpPaid, std::vector<std::string>{"*/tip:a"});
}

TEST_F(Conversations, AnEmptyOrUnknownNodeEndsTheConversationAndMeetsTheNpc) {
    for (const std::string next : {"", "gone"}) {
        SetUp();
        events.clear();
        ASSERT_TRUE(start(0, 2, "warden_greeting"));
        enterNode(state, *db, *db->findDialogue("warden_greeting"), next, 1, events);
        EXPECT_EQ(events, (EventList{ConversationStarted{0, 2}, ConversationEnded{0}})) << next;
        EXPECT_FALSE(state.conversation.has_value());
        EXPECT_EQ(state.met, std::vector<std::string>{"warden"});
    }
}

}  // namespace
}  // namespace bw::test
