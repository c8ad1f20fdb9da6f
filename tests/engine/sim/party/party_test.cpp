// The party through the effects keys: the speaker recruited (new, taken back after dismissal with
// its approval, or anew after a release), approval gains scaled by the leader's bearing and clamped,
// companions walking out at their limit (also mid-fight), reactions to tags, dismissal to a home on
// the crew map, release for good, and the keys' fixed order.
#include "engine/sim/party/party.hpp"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "engine/sim/effects/effect_runner.hpp"
#include "engine/state/state_queries.hpp"
#include "tests/engine/sim/battle_fixture.hpp"

namespace bw::test {
namespace {

// The fixture drives the party only through runEffects, the way content does, and compares the
// events it gives and the members left in state.party. Player 1 is the usual leader; mara and jory
// are the templates that can be recruited.
class Party : public BattleTest {
protected:
    Party() {
        // Mara has two reactions to "cruel" with one to "kind" between them, so a test can see
        // whether all matching reactions apply and whether the order follows the tags or this
        // list.
        db.npcTemplates["mara"] = companionTemplate("mara", {{"cruel", -5, "Hey!"},
                                                             {"kind", 5, "Nice."},
                                                             {"cruel", -10, "Stop that."}});
        db.npcTemplates["jory"] = companionTemplate("jory", {{"kind", 3, ""}});
        player(1, {0, 0});
    }

    NpcTemplate companionTemplate(std::string id, std::vector<CompanionReaction> reactions) const {
        // A copy, so the changes below leave the sample's warden as it is, a template with no
        // companion part that can't be recruited.
        NpcTemplate def = *db.findNpcTemplate("warden");
        def.id = id;
        def.name = id;
        def.faction.clear();
        def.companion.emplace();
        def.companion->startingApproval = 10;
        // Reaching this value is enough to leave: at -19 a companion stays, at exactly -20 it
        // goes.
        def.companion->leaveBelow = -20;
        def.companion->leaveLine = "I'm done with you.";
        def.companion->reactions = std::move(reactions);
        return def;
    }

    EventList run(const Effects& effects) {
        // A new list for each call, so an expectation covers the events of that run alone.
        EventList events;
        runEffects(state, db, effects, 1, events);
        return events;
    }

    // The player talks to the NPC and the reply recruits it.
    EventList recruit(std::uint32_t speaker, std::uint8_t talker = 0) {
        // The recruit key names nobody: who joins is the conversation's speaker, and the talker
        // becomes the leader. That is why the tests set up a conversation first.
        state.conversation = Conversation{talker, speaker, "warden_greeting", "start", {}, false, ""};
        Effects effects;
        effects.recruit = true;
        return run(effects);
    }

    // A companion of the template already with the party, as recruiting leaves it.
    PartyMember& joined(std::uint32_t id, std::string npc, std::int32_t approval) {
        const std::string instance = npc + "_home";
        enemy(id, instance, {static_cast<std::int32_t>(id), 5}, npc);
        EXPECT_EQ(recruit(id), (EventList{CompanionJoined{id, npc}}));
        // Closed again, so that later runs in the test don't have this speaker at hand.
        state.conversation.reset();
        PartyMember& member = *state.findPartyMember(npc);
        // Written straight over the starting 10, with no event and no check against the leaving
        // limit. The reference returned points into state.party, so use it before the party is
        // changed again.
        member.approval = approval;
        return member;
    }

    static Effects approvalOf(std::string npc, std::int32_t add) {
        Effects effects;
        effects.approval = {{std::move(npc), add}};
        return effects;
    }
};

TEST_F(Party, TheSpeakerJoinsLedByTheTalkerAndNothingHappensWithoutAStandingCompanionSpeaker) {
    player(2, {1, 0});
    Entity& mara = enemy(3, "mara_1", {4, 4}, "mara");
    // The talker is player index 1, not the first player, and the entry below records 1 as its
    // leader.
    EXPECT_EQ(recruit(3, 1), (EventList{CompanionJoined{3, "mara"}}));
    EXPECT_EQ(state.party,
              (std::vector<PartyMember>{{"mara", "arena", "mara_1", 3, 1, 10, PartyStatus::Active, false}}));
    EXPECT_TRUE(mara.companion);
    EXPECT_EQ(mara.instance, "") << "companions have no instance";
    EXPECT_FALSE(mara.combat->hostile);

    Entity& dead = enemy(4, "jory_1", {5, 4}, "jory");
    dead.combat->dead = true;
    enemy(5, "raider_1", {6, 4});
    enemy(6, "mara_2", {7, 4}, "mara");
    struct Case {
        const char* name;
        std::uint32_t speaker;
    };
    // Each speaker fails for one reason, and all of them fail silently: no event and no change to
    // the party. Speaker 6 could be recruited by itself but shares its template with a member
    // already there.
    const std::vector<Case> cases = {
        {"already a companion", 3},
        {"dead", 4},
        {"no companion part", 5},
        {"another of a template that is with the party", 6},
        {"no such entity", 99},
    };
    const std::vector<PartyMember> before = state.party;
    for (const Case& c : cases) {
        EXPECT_EQ(recruit(c.speaker), EventList{}) << c.name;
        EXPECT_EQ(state.party, before) << c.name;
    }
    // Joining clears the instance, as with mara above, so one still in place shows that the
    // refused recruit didn't touch the entity.
    EXPECT_EQ(at(6).instance, "mara_2");

    state.conversation.reset();
    Effects effects;
    effects.recruit = true;
    EXPECT_EQ(run(effects), EventList{}) << "no conversation";
}

TEST_F(Party, ADismissedCompanionComesBackWithItsApprovalAReleasedOneStartsANewEntry) {
    joined(2, "mara", 40);
    Effects dismiss;
    dismiss.dismiss = "mara";
    run(dismiss);

    // Recruited again from another placement, by another body.
    enemy(3, "mara_2", {4, 4}, "mara");
    // The dismissed entry is taken up again and not doubled. It gets the new body and the new
    // home, mara_2, while the approval of 40 stays instead of going back to 10.
    EXPECT_EQ(recruit(3), (EventList{CompanionJoined{3, "mara"}}));
    EXPECT_EQ(state.party,
              (std::vector<PartyMember>{{"mara", "arena", "mara_2", 3, 0, 40, PartyStatus::Active, false}}));

    Effects release;
    release.release = "mara";
    // The last field is true for a dismissal and false for a release or a walkout.
    EXPECT_EQ(run(release), (EventList{CompanionLeft{"mara", "", false}}));
    enemy(4, "mara_3", {5, 4}, "mara");
    EXPECT_EQ(recruit(4), (EventList{CompanionJoined{4, "mara"}}));
    // An entry that has left stays in the list but is never revived. The next recruit adds a
    // second one with the starting approval of 10.
    EXPECT_EQ(state.party, (std::vector<PartyMember>{
                               {"mara", "arena", "mara_2", 3, 0, 40, PartyStatus::Left, false},
                               {"mara", "arena", "mara_3", 4, 0, 10, PartyStatus::Active, false},
                           }));
}

TEST_F(Party, GainsGrowWithTheLeadersBearingAndApprovalStaysWithinAHundred) {
    AttributeEffects& rules = db.config.attributeEffects;
    db.config.progression.attributePivot = 5;
    struct Case {
        const char* name;
        std::int32_t perPoint;
        std::int32_t grit;  // the leader's, against the pivot of 5
        std::int32_t approval;
        std::int32_t add;
        EventList events;
    };
    // A gain is scaled by 100 + (grit - 5) x perPoint percent, with 50 added to round to the
    // nearest: grit 8 at 10 makes 5 into 700 / 100 = 7. Grit 1 at 50 would take off 200 percent,
    // so the floor of 1 applies. Losses skip all this.
    const std::vector<Case> cases = {
        {"3 points at 10% a point: (5 x 130 + 50) / 100", 10, 8, 0, 5, {ApprovalChanged{"mara", "", 0, 7, ""}}},
        {"a loss is never scaled", 10, 8, 0, -5, {ApprovalChanged{"mara", "", 0, -5, ""}}},
        {"no bonus configured", 0, 8, 0, 5, {ApprovalChanged{"mara", "", 0, 5, ""}}},
        {"a leader far below the pivot still gives at least 1", 50, 1, 0, 5, {ApprovalChanged{"mara", "", 0, 1, ""}}},
        {"at the top, reported though it did not move", 0, 5, 100, 10, {ApprovalChanged{"mara", "", 100, 100, ""}}},
        {"a loss past the bottom is held there",
         0,
         5,
         -10,
         -200,
         {ApprovalChanged{"mara", "", -10, -100, ""}, CompanionLeft{"mara", "I'm done with you.", false}}},
    };
    // Moved down to the very bottom of the scale, so the last case shows both at once: -10 - 200
    // is held at -100, and that is the limit at which mara leaves.
    db.npcTemplates["mara"].companion->leaveBelow = -100;
    for (const Case& c : cases) {
        rules.approvalStat = "grit";
        rules.approvalPerPoint = c.perPoint;
        at(1).sheet->attributes = {{"grit", c.grit}};
        state.party.clear();
        // Clearing the party leaves the old entities standing, so the id grows with their number
        // to stay unique in each round.
        joined(static_cast<std::uint32_t>(10 + state.entities.size()), "mara", c.approval);
        EXPECT_EQ(run(approvalOf("mara", c.add)), c.events) << c.name;
        EXPECT_EQ(state.party.at(0).approval, std::get<ApprovalChanged>(c.events.front()).after) << c.name;
    }

    // A member whose leader has no character gains as given.
    rules.approvalPerPoint = 10;
    at(1).sheet->attributes = {{"grit", 8}};
    state.party.clear();
    // There is no player at index 3, so the grit of 8 that player 1 has must not count and the 5
    // stays unscaled.
    joined(static_cast<std::uint32_t>(10 + state.entities.size()), "mara", 0).leader = 3;
    EXPECT_EQ(run(approvalOf("mara", 5)), (EventList{ApprovalChanged{"mara", "", 0, 5, ""}}));
}

TEST_F(Party, AtItsLimitACompanionWalksOutWithItsLineAndLeavesTheFight) {
    joined(2, "mara", 0);
    // The home placement's overrides are the companion's own.
    placements.back().overrides = ordered_json::parse(R"({"companion": {"leaveBelow": -20,
        "leaveLine": "Find someone else to drag around."}})");
    // A companion's overrides are looked up through its home map and instance, so the changed
    // placements must be put into the content's map.
    db.maps["arena"].npcs = placements;
    enemy(3, "raider_1", {8, 8});
    // Mara is first in the order and holds the turn, which makes her leaving pass it on.
    battleOn({2, 1, 3});

    EXPECT_EQ(run(approvalOf("mara", -19)), (EventList{ApprovalChanged{"mara", "", 0, -19, ""}}))
        << "one above the limit stays";
    // Exactly at the limit it goes; it held the turn, so the next one's turn begins first.
    EXPECT_EQ(run(approvalOf("mara", -1)),
              (EventList{ApprovalChanged{"mara", "", -19, -20, ""}, TurnStarted{1, 4},
                         CompanionLeft{"mara", "Find someone else to drag around.", false}}));
    EXPECT_EQ(state.party.at(0).status, PartyStatus::Left);
    // Taken out of the order, so the fight can't come round to a companion who has gone.
    EXPECT_EQ(state.battle->order, (std::vector<std::uint32_t>{1, 3}));
    EXPECT_TRUE(at(2).companion) << "the entity stays until the map's NPCs are brought in line";

    EXPECT_EQ(run(approvalOf("mara", -10)), EventList{}) << "one who is gone is no longer asked";
}

TEST_F(Party, EveryReactionToATagAppliesInOrderForEachCompanionWithTheParty) {
    joined(2, "mara", 10);
    // One whose home placement is gone still reacts as its template says.
    joined(3, "jory", 0).homeMap = "gone";
    // Neither a prisoner without a companion part nor a dismissed companion reacts.
    state.party.push_back({"raider", "arena", "raider_1", 0, 0, 0, PartyStatus::Active, true});
    state.party.push_back({"jory", "camp", "jory_1", 0, 0, 50, PartyStatus::Dismissed, false});

    Effects effects;
    // Events go companion by companion, then tag by tag, then in the order of the reactions. Mara
    // goes 10 - 5 = 5, 5 - 10 = -5, then -5 + 5 = 0 for "kind", and "unheard" changes nothing.
    effects.tags = {"cruel", "kind", "unheard"};
    EXPECT_EQ(run(effects), (EventList{
                                ApprovalChanged{"mara", "cruel", 10, 5, "Hey!"},
                                ApprovalChanged{"mara", "cruel", 5, -5, "Stop that."},
                                ApprovalChanged{"mara", "kind", -5, 0, "Nice."},
                                ApprovalChanged{"jory", "kind", 0, 3, ""},
                            }));
    // Index 3 is the dismissed jory, added after the raider; only the one with the party gained.
    EXPECT_EQ(state.party.at(3).approval, 50);

    // Driven out by the first of two reactions, a companion hears no more and leaves only once.
    state.party.at(0).approval = -15;
    effects.tags = {"cruel"};
    EXPECT_EQ(run(effects), (EventList{ApprovalChanged{"mara", "cruel", -15, -20, "Hey!"},
                                       CompanionLeft{"mara", "I'm done with you.", false}}));
    EXPECT_EQ(state.party.at(0).approval, -20);
}

TEST_F(Party, ADismissedCompanionMakesItsHomeAtItsPlaceOnTheCrewMap) {
    MapDoc camp = openMap("camp", 6, 6);
    for (const auto& [id, npc] : std::vector<std::pair<std::string, std::string>>{
             {"cook", "warden"}, {"mara_bunk", "mara"}, {"mara_spare", "mara"}})
        camp.npcs.push_back(NpcPlacement{id, npc, {}, Facing::South, ordered_json::object(), std::nullopt});
    db.maps["camp"] = camp;
    struct Case {
        const char* name;
        std::string crewMap;
        std::string homeMap;
        std::string homeInstance;
    };
    // Only a crew map that exists and has a place for the template moves the home. In the other
    // cases the member keeps the home it was recruited from.
    const std::vector<Case> cases = {
        {"the first placement of its template", "camp", "camp", "mara_bunk"},
        {"no crew map: home stays", "", "arena", "mara_home"},
        {"a crew map the content lacks", "nowhere", "arena", "mara_home"},
        {"no place for it on the crew map", "arena_without_mara", "arena", "mara_home"},
    };
    db.maps["arena_without_mara"] = openMap("arena_without_mara", 2, 2);
    Effects effects;
    effects.dismiss = "mara";
    for (const Case& c : cases) {
        db.config.crewMap = c.crewMap;
        state.party.clear();
        joined(static_cast<std::uint32_t>(10 + state.entities.size()), "mara", 30);
        const std::uint32_t entity = state.party.at(0).entity;
        // In a fight at the time, so the same run also shows that a dismissed companion drops out
        // of the battle order.
        battleOn({1, entity});
        EXPECT_EQ(run(effects), (EventList{CompanionLeft{"mara", "", true}})) << c.name;
        EXPECT_EQ(state.party, (std::vector<PartyMember>{
                                   {"mara", c.homeMap, c.homeInstance, entity, 0, 30, PartyStatus::Dismissed, false}}))
            << c.name;
        EXPECT_EQ(state.battle->order, std::vector<std::uint32_t>{1}) << c.name;
        // Compares addresses: the search gives the member in the party's own list, not a copy.
        EXPECT_EQ(findDismissedMember(state.party, "mara"), &state.party.at(0)) << c.name;
        EXPECT_EQ(run(effects), EventList{}) << c.name << ": nobody of that template is with the party";
    }
}

TEST_F(Party, ReleaseLetsTheFirstMemberWithThePartyOrDismissedGoForGood) {
    // No entities stand behind these entries, so the choice rests on the list alone. The first
    // mara has left and is passed over, jory is another template, and the dismissed mara comes
    // before the active one, so list order decides, not status.
    state.party = {
        {"mara", "arena", "a", 0, 0, 0, PartyStatus::Left, false},
        {"jory", "arena", "b", 0, 0, 0, PartyStatus::Active, false},
        {"mara", "camp", "c", 0, 0, 0, PartyStatus::Dismissed, false},
        {"mara", "arena", "d", 0, 0, 0, PartyStatus::Active, false},
    };
    Effects effects;
    effects.release = "mara";
    EXPECT_EQ(run(effects), (EventList{CompanionLeft{"mara", "", false}}));
    const std::vector<PartyStatus> after = {PartyStatus::Left, PartyStatus::Active, PartyStatus::Left,
                                            PartyStatus::Active};
    for (std::size_t i = 0; i < after.size(); ++i) EXPECT_EQ(state.party.at(i).status, after[i]) << i;
    // The same key again reaches the next mara still in play, the active one at index 3.
    EXPECT_EQ(run(effects), (EventList{CompanionLeft{"mara", "", false}}));
    EXPECT_EQ(state.party.at(3).status, PartyStatus::Left);
    EXPECT_EQ(run(effects), EventList{}) << "only those gone are left";
}

TEST_F(Party, TheKeysRunRecruitFirstThenTagsApprovalDismissAndRelease) {
    // Joined before the run, so jory comes ahead of mara in the party and in each group of events
    // below.
    joined(2, "jory", 0);
    enemy(3, "mara_1", {4, 4}, "mara");
    state.conversation = Conversation{0, 3, "warden_greeting", "start", {}, false, ""};
    Effects effects;
    // Listed against the runner's order.
    effects.release = "jory";
    effects.dismiss = "mara";
    effects.approval = {{"jory", 2}, {"mara", 1}};
    effects.tags = {"kind"};
    effects.recruit = true;
    // Because recruiting runs first, mara already hears the tag in the run that brings her in: 10
    // + 5 = 15, then + 1 = 16. Jory goes 0 + 3 = 3, then + 2 = 5. Both leave last, so every gain
    // still counts.
    EXPECT_EQ(run(effects), (EventList{
                                CompanionJoined{3, "mara"},
                                ApprovalChanged{"jory", "kind", 0, 3, ""},
                                ApprovalChanged{"mara", "kind", 10, 15, "Nice."},
                                ApprovalChanged{"jory", "", 3, 5, ""},
                                ApprovalChanged{"mara", "", 15, 16, ""},
                                CompanionLeft{"mara", "", true},
                                CompanionLeft{"jory", "", false},
                            }));
}

}  // namespace
}  // namespace bw::test
