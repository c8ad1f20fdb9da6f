// What the conversation screen shows: the replies offered and the line said, both judged for the
// talking player (its own inventory, the party's best skill), with its name and variables filled in.
#include "engine/rules/conversation_queries.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

Condition carriesCanteen() {
    Condition condition;
    condition.item = "canteen";
    condition.gte = 1;
    return condition;
}

Condition sharpBlades() {
    Condition condition;
    condition.skill = "blades";
    condition.gte = 40;
    return condition;
}

Entity talker(std::uint32_t id, std::string name) {
    Entity entity;
    entity.id = id;
    entity.sheet.emplace().name = std::move(name);
    entity.inventory.emplace();
    return entity;
}

// Ann (player 0, entity 1) and Bo (player 1, entity 2); Bo talks, at node "n" of "chat":
//   "Hi {player}, water is {water_price}." (neutral), or when Bo carries a canteen "Nice canteen,
//   {player}." keeping that expression, or for a party with blades 40 "Sharp lot." (wary).
//   Replies: 0 always, 1 to a canteen carrier, 2 to a party with blades 40, 3 always.
struct Talk {
    std::unique_ptr<ContentDB> db = sampleGame();
    GameState state;

    Talk() {
        DialogueNode node;
        node.id = "n";
        node.text = "Hi {player}, water is {water_price}.";
        node.variants = {LineVariant{carriesCanteen(), "Nice canteen, {player}.", ""},
                         LineVariant{sharpBlades(), "Sharp lot.", "wary"}};
        DialogueChoice always;
        always.text = "Hm.";
        DialogueChoice canteen = always;
        canteen.showWhen = carriesCanteen();
        DialogueChoice sharp = always;
        sharp.showWhen = sharpBlades();
        node.choices = {always, canteen, sharp, always};
        Dialogue chat;
        chat.id = "chat";
        chat.start = "n";
        chat.nodes = {node};
        db->dialogues["chat"] = chat;
        state.players = {PlayerSlot{0, 1}, PlayerSlot{1, 2}};
        state.entities = {talker(1, "Ann"), talker(2, "Bo")};
        state.conversation = Conversation{1, 7, "chat", "n", {}, false, ""};
    }

    Entity& ann() { return state.entities[0]; }
    Entity& bo() { return state.entities[1]; }
};

TEST(ConversationQueries, TheTalkersViewChoosesTheLineAndTheReplies) {
    struct Case {
        const char* name;
        std::function<void(Talk&)> set;
        ConversationLine line;
        std::vector<std::int32_t> replies;
    };
    const std::vector<Case> cases = {
        {"nothing special", [](Talk&) {}, {"Hi Bo, water is 100.", "neutral"}, {0, 3}},
        {"the talker carries a canteen", [](Talk& t) { t.bo().inventory->items = {{"canteen", 1}}; },
         {"Nice canteen, Bo.", "neutral"}, {0, 1, 3}},
        {"only the other player does", [](Talk& t) { t.ann().inventory->items = {{"canteen", 1}}; },
         {"Hi Bo, water is 100.", "neutral"}, {0, 3}},
        {"the other player is sharp", [](Talk& t) { t.ann().sheet->skills = {{"blades", 40}}; },
         {"Sharp lot.", "wary"}, {0, 2, 3}},
        {"the first variant that holds wins",
         [](Talk& t) {
             t.bo().inventory->items = {{"canteen", 1}};
             t.bo().sheet->skills = {{"blades", 40}};
         },
         {"Nice canteen, Bo.", "neutral"}, {0, 1, 2, 3}},
        {"the talker has no character", [](Talk& t) { t.state.entities.pop_back(); },
         {"Hi Technician, water is 100.", "neutral"}, {0, 3}},
        {"no conversation", [](Talk& t) { t.state.conversation.reset(); }, {}, {}},
        {"its dialogue is gone", [](Talk& t) { t.state.conversation->dialogue = "lost"; }, {}, {}},
        {"its node is gone", [](Talk& t) { t.state.conversation->node = ""; }, {}, {}},
    };
    for (const Case& c : cases) {
        Talk talk;
        c.set(talk);
        EXPECT_EQ(conversationLine(talk.state, *talk.db), c.line) << c.name;
        EXPECT_EQ(visibleReplies(talk.state, *talk.db), c.replies) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
