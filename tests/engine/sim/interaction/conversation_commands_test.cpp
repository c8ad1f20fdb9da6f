// Replies and talking to companions: ChooseReply's refusals in their order (a node without replies
// takes reply 0 and ends the talk), a reply's check on the party's best value, the game's own
// outcome and a perk's free check, dice rolls, XP paid once, travel and cast-off after a reply;
// TalkTo's refusals, its reach and the party dialogue it opens.
#include "engine/sim/interaction/conversation_commands.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/sim/interaction/conversation.hpp"
#include "engine/state/state_writer.hpp"
#include "tests/engine/sim/actors_fixture.hpp"
#include "tests/engine/sim/dialogue_fixture.hpp"

namespace bw::test {
namespace {

DialogueChoice checkReply(std::string text, SkillCheck check, std::string success, std::string failure) {
    DialogueChoice choice = reply(std::move(text));
    choice.check = std::move(check);
    choice.success = std::move(success);
    choice.failure = std::move(failure);
    return choice;
}

SkillCheck skillCheck(std::string skill, std::int32_t value) { return SkillCheck{std::move(skill), "", value}; }

// "deal": at "ask" the replies
//   0 a blades 30 check paying 25 XP (won: "yes", lost: "no"),  1 a sure coin flip ("yes" / "no"),
//   2 a job done by hand, to "yes",  3 shown only to a blades 90 party,  4 leave,
//   5 a grit 6 check that ends the talk when lost,  6 to "mute", a node without replies.
// "yes" and "no" each give one canteen, and lead back to "ask".
class Replies : public ::testing::Test {
protected:
    void SetUp() override {
        db = sampleGame();
        db->config.levelXp = {1000};
        DialogueChoice coin = reply("Flip for it.");
        coin.chance = 100;
        coin.success = "yes";
        coin.failure = "no";
        DialogueChoice byHand = reply("Fix it.", "yes");
        byHand.minigame = "pick";
        DialogueChoice secret = reply("The old code.", "yes");
        secret.showWhen.emplace().skill = "blades";
        secret.showWhen->gte = 90;
        DialogueChoice pay = checkReply("Pay up.", skillCheck("blades", 30), "yes", "no");
        pay.effects = xpEffects(25);
        Effects canteen;
        canteen.items = {{"canteen", 1}};
        addDialogue(*db, "deal", "ask",
                    {dialogueNode("ask", {pay, coin, byHand, secret, reply("Leave."),
                                          checkReply("Arm wrestle.", SkillCheck{"", "grit", 6}, "yes", ""),
                                          reply("...", "mute")}),
                     dialogueNode("yes", {reply("Again.", "ask")}, canteen),
                     dialogueNode("no", {reply("Again.", "ask")}, canteen), dialogueNode("mute")});
        state = wellsGame();
        addPlayer(state, 1, standingCharacter(3, {1, 1}));
        EventList opened;
        ASSERT_TRUE(startConversation(state, *db, 0, 2, "deal", opened));
    }

    CommandVerdict check(ChooseReply command, std::uint8_t player = 0) const {
        return validateChooseReply(CommandContext{state, *db, player}, command);
    }

    // Validated first, as the pipeline would.
    EventList choose(std::int32_t index, std::optional<bool> outcome = {}) {
        const ChooseReply command{index, outcome};
        EXPECT_EQ(check(command), CommandVerdict::accept()) << "reply " << index;
        return applyChooseReply(ApplyContext{state, *db, 0}, command);
    }

    void setSkill(std::uint32_t entity, std::int32_t blades) {
        state.findEntity(entity)->sheet->skills = {IdValue{"blades", blades}};
    }

    const Event gotCanteen = ItemsMoved{1, "canteen", 1, ItemsMovedReason::GivenByEffects};
    std::unique_ptr<ContentDB> db;
    GameState state;
};

TEST_F(Replies, RefusalsComeInOrderAndChangeNothing) {
    struct Case {
        const char* name;
        std::function<void(GameState&)> set;
        ChooseReply command;
        std::uint8_t player;
        std::string refusal;  // empty: accepted
    };
    const std::vector<Case> cases = {
        {"no conversation", [](GameState& s) { s.conversation.reset(); }, {0, {}}, 0, "not in a conversation"},
        {"another player's talk", [](GameState&) {}, {0, {}}, 1, "not your conversation"},
        {"dialogue gone", [](GameState& s) { s.conversation->dialogue = "lost"; }, {0, {}}, 0,
         "conversation is broken"},
        {"node gone", [](GameState& s) { s.conversation->node = "lost"; }, {0, {}}, 0, "conversation is broken"},
        {"negative index", [](GameState&) {}, {-1, {}}, 0, "no such reply"},
        {"past the last reply", [](GameState&) {}, {7, {}}, 0, "no such reply"},
        {"a hidden reply", [](GameState&) {}, {3, {}}, 0, "no such reply"},
        {"a job by hand said not done", [](GameState&) {}, {2, false}, 0, "not done"},
        {"a job by hand done", [](GameState&) {}, {2, true}, 0, ""},
        {"a job by hand the game didn't play", [](GameState&) {}, {2, {}}, 0, ""},
        {"a check said not done is a lost check", [](GameState&) {}, {0, false}, 0, ""},
        {"a node without replies takes 0", [](GameState& s) { s.conversation->node = "mute"; }, {0, {}}, 0, ""},
        {"but nothing else", [](GameState& s) { s.conversation->node = "mute"; }, {1, {}}, 0, "no such reply"},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set(state);
        const std::uint64_t before = stateHash(state);
        const CommandVerdict verdict = check(c.command, c.player);
        EXPECT_EQ(verdict, c.refusal.empty() ? CommandVerdict::accept() : CommandVerdict::refuse(c.refusal)) << c.name;
        EXPECT_EQ(stateHash(state), before) << c.name;
    }
}

TEST_F(Replies, AReplyShownOnlyToAStrongPartyCountsTheOtherPlayers) {
    setSkill(3, 90);
    EXPECT_EQ(check(ChooseReply{3, {}}), CommandVerdict::accept());
    state.findEntity(3)->combat->dead = true;
    EXPECT_EQ(check(ChooseReply{3, {}}), CommandVerdict::refuse("no such reply"));
}

TEST_F(Replies, ACheckTakesThePartysBestValueUnlessTheGameSaysHowItWent) {
    struct Case {
        const char* name;
        std::int32_t mine, theirs;
        bool theyAreDead;
        std::optional<bool> outcome;
        CheckRolled rolled;
        std::string node;
    };
    const std::vector<Case> cases = {
        {"on my own value", 35, 20, false, {}, {"blades", 30, 35, true, 0}, "yes"},
        {"exactly enough", 30, 0, false, {}, {"blades", 30, 30, true, 0}, "yes"},
        {"on the other player's", 10, 40, false, {}, {"blades", 30, 40, true, 3}, "yes"},
        {"a tie stays mine", 40, 40, false, {}, {"blades", 30, 40, true, 0}, "yes"},
        {"the dead don't help", 10, 40, true, {}, {"blades", 30, 10, false, 0}, "no"},
        {"the game says lost", 50, 0, false, false, {"blades", 30, 50, false, 0}, "no"},
        {"the game says won", 5, 0, false, true, {"blades", 30, 5, true, 0}, "yes"},
    };
    for (const Case& c : cases) {
        SetUp();
        setSkill(1, c.mine);
        setSkill(3, c.theirs);
        state.findEntity(3)->combat->dead = c.theyAreDead;
        EXPECT_EQ(choose(0, c.outcome), (EventList{c.rolled, gotCanteen})) << c.name;
        EXPECT_EQ(state.conversation->node, c.node) << c.name;
        EXPECT_EQ(state.conversation->chosen, std::vector<std::string>{"ask#0"}) << c.name;
    }
}

TEST_F(Replies, AFreeCheckPerkWinsOneLostCheckPerConversation) {
    // Player 0 holds a perk granting a free check in the skill, with blades 10 against 30.
    const auto freeCheckIn = [this](std::string skill) {
        PerkEffects effects;
        effects.freeCheck = std::move(skill);
        db->perks["silver_tongue"] = PerkDef{1, "silver_tongue", "Silver Tongue", "", "", PerkCategory::Combat, {},
                                             {PerkRank{"", "", Condition{}, effects}}};
        state.findEntity(1)->sheet->perks = {PerkHeld{"silver_tongue", 1}};
        setSkill(1, 10);
    };
    freeCheckIn("blades");
    EXPECT_EQ(choose(0), (EventList{CheckRolled{"blades", 30, 10, true, 0}, gotCanteen}));
    EXPECT_TRUE(state.conversation->freeCheckUsed);
    EXPECT_EQ(choose(0), EventList{});  // back to the question
    EXPECT_EQ(choose(0), (EventList{CheckRolled{"blades", 30, 10, false, 0}, gotCanteen}));
    EXPECT_EQ(state.conversation->node, "no");

    // A perk in another skill does nothing for this one.
    SetUp();
    freeCheckIn("locks");
    EXPECT_EQ(choose(0), (EventList{CheckRolled{"blades", 30, 10, false, 0}, gotCanteen}));
    EXPECT_FALSE(state.conversation->freeCheckUsed);

    // A new conversation brings a new free check.
    SetUp();
    freeCheckIn("blades");
    choose(0);  // the free check spent
    choose(0);
    EXPECT_EQ(choose(4), EventList{ConversationEnded{0}});
    EventList events;
    ASSERT_TRUE(startConversation(state, *db, 0, 2, "deal", events));
    EXPECT_EQ(choose(0), (EventList{CheckRolled{"blades", 30, 10, true, 0}, gotCanteen}));
}

TEST_F(Replies, ALostCheckWithoutAFailureNodeEndsTheTalk) {
    EXPECT_EQ(choose(5), (EventList{CheckRolled{"grit", 6, 5, false, 0}, ConversationEnded{0}}));
    EXPECT_FALSE(state.conversation.has_value());
    EXPECT_EQ(state.met, std::vector<std::string>{"warden"});
}

TEST_F(Replies, ASureDiceRollDrawsNothing) {
    const Rng before = state.rng;
    EXPECT_EQ(choose(1), EventList{gotCanteen});
    EXPECT_EQ(state.conversation->node, "yes");
    EXPECT_EQ(state.rng, before);
}

TEST_F(Replies, AReplysXpIsPaidOnceWhoeverPicksItAgain) {
    setSkill(1, 50);
    choose(0);
    choose(0);
    choose(0);
    EXPECT_EQ(state.findEntity(1)->sheet->xp, 25);
    EXPECT_EQ(state.findEntity(3)->sheet->xp, 25) << "paid to the whole party";
    EXPECT_EQ(state.xpPaid, std::vector<std::string>{"*/deal:ask#0"});
    EXPECT_EQ(state.conversation->chosen, (std::vector<std::string>{"ask#0", "yes#0", "ask#0"}));

    // Player 1 talking later is not paid again.
    state.conversation->player = 1;
    state.conversation->node = "ask";
    EXPECT_EQ(applyChooseReply(ApplyContext{state, *db, 1}, ChooseReply{0, {}}),
              (EventList{CheckRolled{"blades", 30, 50, true, 1}, ItemsMoved{3, "canteen", 1,
                                                                             ItemsMovedReason::GivenByEffects}}));
    EXPECT_EQ(state.findEntity(3)->sheet->xp, 25);
}

TEST_F(Replies, ANodeWithoutRepliesTakesReplyZeroAndEndsTheTalk) {
    EXPECT_EQ(choose(6), EventList{});
    ASSERT_EQ(state.conversation->node, "mute");
    EXPECT_EQ(choose(0), EventList{ConversationEnded{0}});
    EXPECT_FALSE(state.conversation.has_value());
}

TEST_F(Replies, LeavingWithoutANextNodeEndsTheTalk) {
    EXPECT_EQ(choose(4), EventList{ConversationEnded{0}});
    EXPECT_FALSE(state.conversation.has_value());
}

TEST_F(Replies, TravelAndCastOffComeAfterTheNextNodeAndEndTheTalk) {
    struct Case {
        const char* name;
        std::function<void(Effects&)> effects;
        std::function<void(GameState&)> set;
        EventList after;  // after the next node's canteen
        bool atTheGate, onSurveyMap;
    };
    const auto noop = [](GameState&) {};
    const std::vector<Case> cases = {
        {"travel", [](Effects& e) { e.travel = TravelTarget{"wells", "gate"}; }, noop,
         {ConversationEnded{0}, MapChanged{"wells", "wells", "gate"}}, true, false},
        {"travel to an unknown map", [](Effects& e) { e.travel = TravelTarget{"nowhere", "gate"}; }, noop,
         {ConversationEnded{0}}, false, false},
        {"travel beats cast-off",
         [](Effects& e) {
             e.travel = TravelTarget{"wells", "gate"};
             e.castOff = true;
         },
         noop, {ConversationEnded{0}, MapChanged{"wells", "wells", "gate"}}, true, false},
        {"cast off", [](Effects& e) { e.castOff = true; }, noop, {ConversationEnded{0}, EnteredSurveyMap{}}, false,
         true},
        {"no casting off in a battle", [](Effects& e) { e.castOff = true; },
         [](GameState& s) { s.battle.emplace().order = {1, 2}; }, {}, false, false},
        {"nor while ships fight", [](Effects& e) { e.castOff = true; }, [](GameState& s) { s.shipBattle.emplace(); },
         {}, false, false},
        {"nor on the survey map", [](Effects& e) { e.castOff = true; }, [](GameState& s) { s.onWorldMap = true; }, {},
         false, true},
    };
    for (const Case& c : cases) {
        SetUp();
        DialogueChoice leave = reply("Let's go.", "yes");
        c.effects(leave.effects);
        db->dialogues["deal"].nodes[0].choices = {leave};
        state.findEntity(1)->pos = {2, 2};
        c.set(state);
        EventList expected{gotCanteen};
        expected.insert(expected.end(), c.after.begin(), c.after.end());
        EXPECT_EQ(choose(0), expected) << c.name;
        EXPECT_EQ(state.conversation.has_value(), c.after.empty()) << c.name;
        EXPECT_EQ(state.onWorldMap, c.onSurveyMap) << c.name;
        if (!c.onSurveyMap) {
            EXPECT_EQ(state.findEntity(1)->pos, (c.atTheGate ? TilePos{0, 1} : TilePos{2, 2})) << c.name;
        }
    }
}

// Osk (entity 2) has joined player 0's party and stands two cells away.
class TalkingToCompanions : public ::testing::Test {
protected:
    void SetUp() override {
        db = sampleGame();
        db->npcTemplates["warden"].companion.emplace().dialogue = "warden_party";
        addDialogue(*db, "warden_party", "camp", {dialogueNode("camp", {reply("Nothing.")})});
        state = wellsGame();
        state.findEntity(2)->pos = {2, 1};
        state.findEntity(2)->companion = true;
        state.findEntity(2)->instance.clear();
        state.party = {PartyMember{"warden", "wells", "osk", 2, 0, 10, PartyStatus::Active, false}};
    }

    CommandVerdict check(const std::string& companion, std::uint8_t player = 0) const {
        return validateTalkTo(CommandContext{state, *db, player}, TalkTo{companion});
    }

    std::unique_ptr<ContentDB> db;
    GameState state;
};

TEST_F(TalkingToCompanions, RefusalsComeInOrder) {
    struct Case {
        const char* name;
        std::function<void(GameState&, ContentDB&)> set;
        std::string companion;
        std::string refusal;
    };
    const auto noop = [](GameState&, ContentDB&) {};
    const std::vector<Case> cases = {
        {"nobody of that name", noop, "drifter", "not in your party"},
        {"gone from the party", [](GameState& s, ContentDB&) { s.party[0].status = PartyStatus::Left; }, "warden",
         "not in your party"},
        {"not on this map", [](GameState& s, ContentDB&) { s.removeEntity(2); }, "warden", "not in your party"},
        {"the player is dead",
         [](GameState& s, ContentDB&) {
             s.findEntity(1)->combat->dead = true;
             s.battle.emplace();
         },
         "warden", "not in your party"},
        {"a battle", [](GameState& s, ContentDB&) { s.battle.emplace().order = {1, 2}; }, "warden", "not now"},
        {"another player talks",
         [](GameState& s, ContentDB&) { s.conversation = Conversation{1, 2, "warden_greeting", "hello", {}, false, "warden"}; }, "warden",
         "somebody else is talking"},
        {"already talking", [](GameState& s, ContentDB&) { s.conversation = Conversation{0, 2, "warden_greeting", "hello", {}, false, "warden"}; },
         "warden", "busy"},
        {"trading", [](GameState& s, ContentDB&) { s.trade = TradeSession{0, 2}; }, "warden", "busy"},
        {"three cells away", [](GameState& s, ContentDB&) { s.findEntity(2)->pos = {3, 3}; }, "warden", "too far"},
        {"three cells, reach 3",
         [](GameState& s, ContentDB& db) {
             s.findEntity(2)->pos = {3, 3};
             db.config.interactRange = 3;
         },
         "warden", ""},
        {"four cells, reach 3",
         [](GameState& s, ContentDB& db) {
             s.findEntity(2)->pos = {4, 1};
             db.config.interactRange = 3;
         },
         "warden", "too far"},
        {"no dialogue at all",
         [](GameState&, ContentDB& db) {
             db.npcTemplates["warden"].companion.reset();
             db.npcTemplates["warden"].dialogue.clear();
         },
         "warden", "nothing to say"},
        {"a dialogue that isn't there",
         [](GameState&, ContentDB& db) { db.npcTemplates["warden"].companion->dialogue = "lost"; }, "warden",
         "nothing to say"},
    };
    for (const Case& c : cases) {
        SetUp();
        c.set(state, *db);
        EXPECT_EQ(check(c.companion), c.refusal.empty() ? CommandVerdict::accept() : CommandVerdict::refuse(c.refusal))
            << c.name;
    }
}

TEST_F(TalkingToCompanions, OpensThePartyDialogueElseTheNpcsOwn) {
    ASSERT_EQ(check("warden"), CommandVerdict::accept());
    EXPECT_EQ(applyTalkTo(ApplyContext{state, *db, 0}, TalkTo{"warden"}), (EventList{ConversationStarted{0, 2}}));
    EXPECT_EQ(state.conversation, (Conversation{0, 2, "warden_party", "camp", {}, false, "warden"}));

    SetUp();
    db->npcTemplates["warden"].companion->dialogue.clear();
    ASSERT_EQ(check("warden"), CommandVerdict::accept());
    EXPECT_EQ(applyTalkTo(ApplyContext{state, *db, 0}, TalkTo{"warden"}), (EventList{ConversationStarted{0, 2}}));
    EXPECT_EQ(state.conversation->dialogue, "warden_greeting");
}

}  // namespace
}  // namespace bw::test
