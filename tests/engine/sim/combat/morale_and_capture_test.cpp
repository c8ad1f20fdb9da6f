// Morale and capture: breaking before yielding, NPCs and companions downed alive (never players),
// the capture variable following what became of them, irons with and without a restraint, and the
// capture effects key (surrender, irons, hand-over).
#include "engine/sim/combat/morale_and_capture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/sim/effects/effect_runner.hpp"
#include "tests/engine/sim/battle_fixture.hpp"

namespace bw::test {
namespace {

using Morale = BattleTest;
using Downing = BattleTest;
using Irons = BattleTest;
using CaptureKey = BattleTest;

// Drives checkMorale, downEntity, finishDowned, putInIrons and finally runEffects over small
// battles and compares the events and the state left behind. The calls build on each other: a
// yield ends in a downing, a downing sets raider_fate and takes the NPC out of the turn order, and
// irons turn an NPC into a party member. Most comparisons take the whole event list, so swapping
// two steps in the engine fails here even if the final state is the same.
std::int32_t fate(const GameState& state, const ContentDB& db) { return getVar(&state, db, "raider_fate"); }

TEST_F(Morale, ABrokenNpcIsNoLongerTestedSoItNeverYields) {
    db.npcTemplates["raider"].breakAtPercent = 50;
    db.npcTemplates["raider"].capture->yieldAtPercent = 30;
    player(1, {0, 0});
    Entity& raider = enemy(2, "raider_1", {5, 5});
    struct Step {
        std::int32_t hp;
        EventList events;
        bool broken;
    };
    // 10 HP at most: 5 is not below half, 4 is; below 3 it would yield, but it runs already.
    const std::vector<Step> steps = {
        {5, {}, false},
        {4, {LogLine{"Raider breaks and runs."}}, true},
        {2, {}, true},
    };
    // The steps share one raider, so broken carries over: 2 HP is 20 percent and under the yield
    // limit of 30, yet the flag set at 4 HP ends the test first and downed stays 0.
    for (const Step& step : steps) {
        raider.combat->hp = step.hp;
        EventList events;
        checkMorale(state, db, 2, events);
        EXPECT_EQ(events, step.events) << step.hp;
        EXPECT_EQ(raider.combat->broken, step.broken) << step.hp;
        EXPECT_EQ(raider.combat->downed, 0) << step.hp;
    }
}

TEST_F(Morale, BelowItsYieldPercentACapturableNpcYields) {
    db.npcTemplates["raider"].breakAtPercent = 50;
    db.npcTemplates["raider"].capture->yieldAtPercent = 30;
    db.npcTemplates["raider"].capture->yieldLine = "Enough! Enough.";
    player(1, {0, 0});
    // 2 of 10 HP is 20 percent, below both limits. The yield has to be asked before the break, or
    // this NPC would run and could no longer yield.
    enemy(2, "raider_1", {5, 5}).combat->hp = 2;
    EventList events;
    checkMorale(state, db, 2, events);
    EXPECT_EQ(events, (EventList{LogLine{"Enough! Enough."}, Downed{2, kDownedYields},
                                 VarChanged{"raider_fate", 0, 1}}));

    // A maximum below 1 counts as 1: 0 HP of 1 is below any percent. Players and companions are
    // never tested.
    db.config.combat.hpBase = 0;
    player(3, {1, 0}).combat->hp = 0;
    companion(4, {2, 0}).combat->hp = 0;
    Entity& other = enemy(5, "raider_2", {6, 6});
    other.combat->hp = 0;
    events.clear();
    for (std::uint32_t id : {3u, 4u}) checkMorale(state, db, id, events);
    EXPECT_EQ(events, EventList{});
    checkMorale(state, db, 5, events);
    EXPECT_EQ(other.combat->downed, kDownedYields);
}

TEST_F(Downing, ADownedNpcStopsFightingAndLeavesTheOrder) {
    player(1, {0, 0});
    enemy(2, "raider_1", {5, 5});
    enemy(3, "raider_2", {6, 6});
    Entity& raider = at(2);
    raider.combat->hp = -3;
    raider.combat->broken = true;
    raider.path = {{5, 4}};
    battleOn({1, 2, 3});
    struct Case {
        std::int32_t kind;
        const char* line;
        std::int32_t fate;
    };
    // The variable has no "wounded": an NPC downed hurt keeps the fate it had.
    for (const Case& c : {Case{kDownedOut, "Raider goes down and stays down. Breathing.", 2},
                          Case{kDownedHurt, "Raider goes down, bleeding, alive. Mostly.", 0}}) {
        // The first case leaves raider_fate at 2. Without the clearing, the second would keep that
        // 2, since the variable lacks its value, and the expected 0 would not hold.
        state.vars.clear();
        raider.combat->downed = 0;
        raider.combat->hostile = true;
        // The previous pass took 2 out of the order, so the battle is set up again; raider_2 stays
        // in it and keeps it from ending.
        battleOn({1, 2, 3});
        EventList events;
        downEntity(state, db, 2, c.kind, events);
        EXPECT_EQ(raider.combat->downed, c.kind);
        EXPECT_EQ(raider.combat->hp, 1);
        EXPECT_FALSE(raider.combat->hostile);
        EXPECT_FALSE(raider.combat->broken);
        EXPECT_TRUE(raider.path.empty());
        EXPECT_EQ(state.battle->order, (std::vector<std::uint32_t>{1, 3}));
        EXPECT_EQ(events.at(0), Event{LogLine{c.line}});
        EXPECT_EQ(events.at(1), (Event{Downed{2, c.kind}}));
        EXPECT_EQ(fate(state, db), c.fate);
    }
}

TEST_F(Downing, TheLastEnemyDownedEndsTheBattlePlayersAreNeverDownedCompanionsAre) {
    player(1, {0, 0});
    companion(2, {1, 0});
    enemy(3, "raider_1", {5, 5});
    Entity& partner = at(2);
    Entity& raider = at(3);
    battleOn({1, 2, 3});
    EventList events;
    downEntity(state, db, 1, kDownedOut, events);
    EXPECT_EQ(events, EventList{});
    EXPECT_EQ(at(1).combat->downed, 0);

    downEntity(state, db, 2, kDownedHurt, events);
    EXPECT_EQ(partner.combat->downed, kDownedHurt);
    EXPECT_EQ(events, (EventList{LogLine{"They goes down, bleeding, alive. Mostly."}, Downed{2, kDownedHurt}}));

    events.clear();
    downEntity(state, db, 3, kDownedYields, events);
    EXPECT_EQ(raider.combat->downed, kDownedYields);
    // The variable follows the downing, and the end of the battle comes last, once the only enemy
    // is out of it. The line is the default one, for this test sets no yieldLine.
    EXPECT_EQ(events, (EventList{LogLine{"Raider drops the weapon and puts both hands up."}, Downed{3, kDownedYields},
                                 VarChanged{"raider_fate", 0, 1}, BattleEnded{true}}));
    EXPECT_FALSE(state.battle);
}

TEST_F(Downing, ADownedNpcIsFinishedWhereItLies) {
    player(1, {0, 0});
    enemy(2, "raider_1", {1, 1}).combat->downed = kDownedOut;
    EventList events;
    // The one who finishes comes first, 1, then the downed one, 2; Died carries them the other way
    // round, victim first.
    finishDowned(state, db, 1, 2, events);
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), (Event{LogLine{"You finish Raider where they lie."}}));
    EXPECT_TRUE(isDead(at(2)));
    EXPECT_NE(std::find(events.begin(), events.end(), Event{Died{2, 1}}), events.end());

    // The dead are not finished again.
    events.clear();
    finishDowned(state, db, 1, 2, events);
    EXPECT_EQ(events, EventList{});
}

TEST_F(Irons, ARestraintPutsADownedNpcInIronsAsTheLeadersPrisoner) {
    db.config.combat.restraint = "letter";
    player(1, {0, 0});
    // Two stacks of the restraint with another item between them show which one pays: the first
    // goes from 1 to 0 and is erased, the stack of 3 is untouched.
    player(2, {1, 0}).inventory->items = {{"letter", 1}, {"knife", 1}, {"letter", 3}};
    Entity& raider = enemy(3, "raider_1", {5, 5});
    raider.seat = "stool";
    raider.combat->hostile = true;

    EventList events;
    // The third argument is a player's index, not an entity id: index 0 is entity 1, who has no
    // letter, and the other player's letters do not count.
    EXPECT_FALSE(putInIrons(state, db, 0, 3, events));
    EXPECT_EQ(events, (EventList{LogLine{"You'll need letter for that."}}));
    EXPECT_FALSE(raider.prisoner);
    EXPECT_EQ(raider.instance, "raider_1");

    events.clear();
    EXPECT_TRUE(putInIrons(state, db, 1, 3, events));
    EXPECT_EQ(events, (EventList{LogLine{"Irons on Raider."}, Ironed{3, "raider"}}));
    EXPECT_EQ(at(2).inventory->items, (std::vector<KitItem>{{"knife", 1}, {"letter", 3}})) << "the first stack";
    // The raider was still standing, so the irons mark it as yielded themselves, without the
    // Downed and VarChanged events that downEntity reports.
    EXPECT_EQ(raider.combat->downed, kDownedYields);
    EXPECT_FALSE(raider.combat->hostile);
    EXPECT_TRUE(raider.seat.empty());
    EXPECT_TRUE(raider.companion);
    EXPECT_TRUE(raider.prisoner);
    // The entity gives up its instance name, while the party entry keeps arena and raider_1 as the
    // place it came from.
    EXPECT_TRUE(raider.instance.empty());
    EXPECT_EQ(state.party, (std::vector<PartyMember>{
                               {"raider", "arena", "raider_1", 3, 1, 0, PartyStatus::Active, true}}));

    // Already a prisoner: nothing more.
    events.clear();
    // Three letters are left, so it is the prisoner flag that turns this down, not a missing
    // restraint.
    EXPECT_FALSE(putInIrons(state, db, 1, 3, events));
    EXPECT_EQ(events, EventList{});
}

TEST_F(Irons, AnOldPartyEntryIsReusedAndNoRestraintConfiguredMeansNothingAtAll) {
    player(1, {0, 0}).inventory->items = {{"letter", 2}};
    Entity& raider = enemy(2, "raider_1", {5, 5});
    raider.combat->downed = kDownedOut;
    state.party.push_back(PartyMember{"raider", "camp", "r9", 40, 3, -20, PartyStatus::Dismissed, false});

    EventList events;
    // Two letters are carried, yet with no restraint configured the call returns without a line;
    // only a missing item is told to the player.
    EXPECT_FALSE(putInIrons(state, db, 0, 2, events));
    EXPECT_EQ(events, EventList{});

    db.config.combat.restraint = "letter";
    EXPECT_TRUE(putInIrons(state, db, 0, 2, events));
    EXPECT_EQ(raider.combat->downed, kDownedOut) << "a downed NPC stays as it lies";
    // Entity 40, player 3 and the dismissed status are replaced by 2, 0 and active; the origin,
    // camp and r9, and the value -20 outlive the change.
    EXPECT_EQ(state.party, (std::vector<PartyMember>{
                               {"raider", "camp", "r9", 2, 0, -20, PartyStatus::Active, true}}));
    EXPECT_EQ(at(1).inventory->items, (std::vector<KitItem>{{"letter", 1}}));
}

TEST_F(CaptureKey, TheSpeakerSurrendersIntoIronsAndIsLaterHandedOver) {
    db.config.combat.restraint = "letter";
    player(1, {0, 0}).inventory->items = {{"letter", 1}};
    Entity& raider = enemy(2, "raider_1", {1, 1});
    state.conversation = Conversation{0, 2, "warden_greeting", "start", {}, false, "raider"};

    Effects effects;
    // Surrender and irons are asked for in one run. Surrender goes first, so Downed and the
    // variable change come before Ironed, and the single letter carried pays for the irons.
    effects.capture = CaptureAction{true, true, ""};
    EventList events;
    runEffects(state, db, effects, 1, events);
    EXPECT_EQ(events, (EventList{LogLine{"Raider drops the weapon and puts both hands up."}, Downed{2, kDownedYields},
                                 VarChanged{"raider_fate", 0, 1}, LogLine{"Irons on Raider."}, Ironed{2, "raider"}}));
    EXPECT_TRUE(raider.prisoner);

    // Without a conversation there is no speaker, so the hand-over has to find its prisoner
    // through the template id in the action.
    state.conversation.reset();
    // Shares the template but is no prisoner: the hand-over must pick entity 2, and with an enemy
    // left the battle goes on.
    enemy(3, "raider_2", {5, 5});
    battleOn({1, 2, 3});
    effects.capture = CaptureAction{false, false, "raider"};
    events.clear();
    runEffects(state, db, effects, 1, events);
    EXPECT_EQ(events, (EventList{LogLine{"Raider is handed over, irons and all."}, PrisonerDelivered{"raider"},
                                 VarChanged{"raider_fate", 1, 5}}));
    EXPECT_EQ(state.party.at(0).status, PartyStatus::Left);
    EXPECT_EQ(state.battle->order, (std::vector<std::uint32_t>{1, 3}));

    // Nobody of that template left to hand over.
    events.clear();
    // raider_2 is still on the map, but only a prisoner can be delivered, so nothing happens.
    runEffects(state, db, effects, 1, events);
    EXPECT_EQ(events, EventList{});
}

}  // namespace
}  // namespace bw::test
