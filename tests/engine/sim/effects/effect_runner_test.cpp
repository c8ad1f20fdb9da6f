// The effect runner: an outcome with many keys reports in step order; then each step's own rules
// (who is paid XP, what items are taken from whom, water, hp, quests, the clock, timers, the
// survey map, hostility, trade) and the keys whose rules are not built yet, which say so.
#include "engine/sim/effects/effect_runner.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/rules/combat_values.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/state/day_clock.hpp"
#include "engine/state/item_stacks.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// Runs an Effects record through runEffects on a small game and compares the events it reports and
// the state it leaves. A test fills in a few keys, calls run with an acting entity, 1 unless told
// otherwise, and gets back the events of that run alone. The state lives for the whole test, so
// later runs and table cases start from what earlier ones left unless they reset it. The letter is
// given the quest category because such items are taken by a rule of their own.
class EffectRunner : public ::testing::Test {
protected:
    void SetUp() override {
        db = sampleGame();
        db->items["letter"] = itemDef("letter");
        db->items["letter"].category = ItemCategory::Quest;
        state = wellsGame();
    }

    EventList run(const Effects& effects, std::uint32_t actor = 1) {
        EventList events;
        runEffects(state, *db, effects, actor, events);
        return events;
    }

    // Looked up by id at each call, so the result is right even after a test has added entities
    // and the storage may have moved.
    Entity& player() { return *state.findEntity(1); }
    Entity& osk() { return *state.findEntity(2); }

    std::unique_ptr<ContentDB> db;
    GameState state;
};

TEST_F(EffectRunner, AnOutcomeWithManyKeysReportsInStepOrder) {
    db->npcTemplates["warden"].trader = true;
    // Gives the runner a speaker, entity 2, for the trade to be held with, and a conversation that
    // has to be closed before the trade opens.
    state.conversation = Conversation{0, 2, "warden_greeting", "start", {}, false, "warden"};
    Entity& me = player();
    me.inventory->water = 20;
    me.inventory->items = {{"knife", 1}};
    me.inventory->weapon = "knife";
    me.sheet->habits = {Habit{"drink", "canteen", 0}};
    // Five below the maximum leaves room for the whole heal of 3; the hurt of 2 follows, a net
    // gain of 1.
    me.combat->hp = maxHp(*db, *me.sheet) - 5;

    Effects effects;
    // Listed here in the record's order; they run in the runner's.
    effects.xp = 350;
    effects.vars = {VarChange{"mood", {}, {}, "tense", "", 100, false}};
    effects.items = {{"canteen", 2}, {"knife", -1}};
    effects.water = -50;
    effects.openTrade = true;
    effects.quests = {{"fix_pump", "asked"}};
    effects.log = "{player} takes the job.";
    effects.startTimers = {{"dry", "Dry", 2}};
    effects.heal = 3;
    effects.hurt = 2;
    effects.reputation = {{"wardens", 10}};
    effects.recruit = true;
    effects.ending = true;
    effects.reveal = {"wells"};
    effects.kill = {{"osk", ""}};
    effects.tags = {"kind"};
    effects.cure = {"drink"};
    effects.cinematic = "dawn";
    effects.confiscate = {"drink"};
    effects.sound = "bell";
    effects.flash = "ui.yellow";
    effects.flashMs = 300;

    // 350 XP crosses two levels in one run, each with its own event. Of the 50 water asked for,
    // only the 20 carried go. Recruit and tags leave no event here. The trade comes last although
    // openTrade is set early in the record, after the conversation has ended.
    const EventList expected = {
        VarChanged{"mood", 0, 1},
        LevelledUp{1, 2, 0, 0},
        LevelledUp{1, 3, 1, 0},
        ItemsMoved{1, "canteen", 2, ItemsMovedReason::GivenByEffects},
        ItemsMoved{1, "knife", 1, ItemsMovedReason::TakenAway},
        WaterChanged{1, -20},
        QuestStageChanged{"fix_pump", "not_started", "asked", false},
        ReputationChanged{"wardens", 10, 20},
        HpChanged{1, 3},
        HpChanged{1, -2},
        LogLine{"The craving lets go. For now."},
        ItemsMoved{1, "canteen", 2, ItemsMovedReason::TakenAway},  // confiscated after it was given
        LogLine{"Char 1 takes the job."},
        CinematicPlayed{"dawn"},
        SoundPlayed{"bell"},
        ScreenFlashed{"ui.yellow", 300},
        EndingRolled{},
        Died{2, 0},
        LogLine{"Marked on your survey map: Dry Wells."},
        ConversationEnded{0},
        TradeStarted{0, 2},
    };
    EXPECT_EQ(run(effects), expected);
    EXPECT_EQ(me.inventory->items, std::vector<KitItem>{});
    EXPECT_EQ(me.inventory->weapon, "") << "the knife taken is no longer held";
    // A timer stores the day it runs out, not the days left: 2 added to the current day.
    EXPECT_EQ(state.timers, (std::vector<Timer>{{"dry", "Dry", 2 + dayNumber(&state, *db)}}));
    // Ending the conversation records the speaker's template as met.
    EXPECT_EQ(state.met, std::vector<std::string>{"warden"});
    EXPECT_TRUE(state.trade.has_value());
    EXPECT_FALSE(state.conversation.has_value());
}

TEST_F(EffectRunner, XpGoesToEveryPlayerWhenAPlayerActsAndToACompanionAlone) {
    addPlayer(state, 1, standingCharacter(3, {1, 1}));
    Entity companion = standingCharacter(4, {2, 1});
    companion.companion = true;
    addEntity(state, companion);
    Effects effects;
    effects.xp = 10;
    struct Case {
        const char* name;
        std::uint32_t actor;
        std::vector<std::int32_t> xp;  // of entities 1, 2, 3, 4 after the run
    };
    // The totals build up over the cases. The first two pay 10 each to entities 1 and 3, whichever
    // of them acts; then 4 and 2 are paid alone, one after the other. Actor 0 matches no entity,
    // so the last row repeats the one before.
    const std::vector<Case> cases = {
        {"player 1's character", 3, {10, 0, 10, 0}},
        {"player 0's character", 1, {20, 0, 20, 0}},
        {"the companion", 4, {20, 0, 20, 10}},
        {"an NPC", 2, {20, 10, 20, 10}},
        {"nobody", 0, {20, 10, 20, 10}},
    };
    for (const Case& c : cases) {
        run(effects, c.actor);
        for (std::uint32_t id = 1; id <= 4; ++id)
            EXPECT_EQ(state.findEntity(id)->sheet->xp, c.xp[id - 1]) << c.name << ", entity " << id;
    }
}

TEST_F(EffectRunner, TakingItemsTakesAQuestItemFromTheOtherPlayersInCoop) {
    addPlayer(state, 1, standingCharacter(3, {1, 1}));
    Entity bare = standingCharacter(4, {2, 1});
    // Player 2's character has no inventory, so the search through the other players must skip it
    // instead of reading an empty optional; entity 5, behind it in player order, still has to be
    // reached.
    bare.inventory.reset();
    addPlayer(state, 2, bare);
    addPlayer(state, 3, standingCharacter(5, {3, 1}));
    const std::vector<std::uint32_t> carriers = {1, 3, 5};
    struct Case {
        const char* name;
        const char* item;
        std::int32_t take;
        std::vector<std::int32_t> carried;  // by entities 1, 3 and 5
        EventList events;
        std::vector<std::int32_t> left;
    };
    // The first case takes 4 letters: 1 from the actor leaves 3 to find, 2 from entity 3 leave 1,
    // and entity 5 gives that one and keeps 1. A demand that cannot be met in full takes what
    // there is.
    const std::vector<Case> cases = {
        {"a quest item: the actor's first, then in player order", "letter", -4, {1, 2, 2},
         {ItemsMoved{1, "letter", 1, ItemsMovedReason::TakenAway}, ItemsMoved{3, "letter", 2, ItemsMovedReason::TakenAway},
          ItemsMoved{5, "letter", 1, ItemsMovedReason::TakenAway}},
         {0, 0, 1}},
        {"the actor carries none", "letter", -2, {0, 2, 2}, {ItemsMoved{3, "letter", 2, ItemsMovedReason::TakenAway}},
         {0, 0, 2}},
        {"more than all carry", "letter", -9, {1, 1, 1},
         {ItemsMoved{1, "letter", 1, ItemsMovedReason::TakenAway}, ItemsMoved{3, "letter", 1, ItemsMovedReason::TakenAway},
          ItemsMoved{5, "letter", 1, ItemsMovedReason::TakenAway}},
         {0, 0, 0}},
        {"any other item: the actor's only", "canteen", -4, {1, 2, 2},
         {ItemsMoved{1, "canteen", 1, ItemsMovedReason::TakenAway}}, {0, 2, 2}},
        {"a count of 0 does nothing", "letter", 0, {1, 2, 2}, {}, {1, 2, 2}},
    };
    for (const Case& c : cases) {
        for (std::size_t i = 0; i < carriers.size(); ++i) {
            Kit& kit = *state.findEntity(carriers[i])->inventory;
            kit.items.clear();
            if (c.carried[i] > 0) kit.items = {{c.item, c.carried[i]}};
        }
        state.findEntity(3)->inventory->head = c.item;  // worn, until it is gone
        Effects effects;
        effects.items = {{c.item, c.take}};
        EXPECT_EQ(run(effects), c.events) << c.name;
        for (std::size_t i = 0; i < carriers.size(); ++i)
            EXPECT_EQ(countItem(state.findEntity(carriers[i])->inventory->items, c.item), c.left[i]) << c.name;
        // left[1] is what entity 3 keeps: at 0 the worn slot empties with the last piece, and with
        // 2 canteens left it stays filled.
        EXPECT_EQ(state.findEntity(3)->inventory->head, c.left[1] > 0 ? c.item : "") << c.name;
    }
    // Alone, nobody else gives.
    GameState alone = wellsGame();
    alone.findEntity(1)->inventory->items = {{"letter", 1}};
    EventList events;
    Effects effects;
    effects.items = {{"letter", -3}};
    runEffects(alone, *db, effects, 1, events);
    EXPECT_EQ(events, (EventList{ItemsMoved{1, "letter", 1, ItemsMovedReason::TakenAway}}));
}

TEST_F(EffectRunner, WaterAndHpStayInsideTheirLimits) {
    const std::int32_t top = maxHp(*db, *player().sheet);
    struct Case {
        const char* name;
        std::int32_t water, heal, hurt;
        std::int32_t carried, hp;
        bool dead;
        EventList events;
        std::int32_t carriedAfter, hpAfter;
    };
    // Events carry the change that took place, not the one asked for: a hurt of 999 at 5 HP is -4,
    // and a heal of 1000 two below the maximum is 2. Where nothing changes, no event is written.
    // The limits stop a change but do not correct a value already outside them, as 0 and top + 3
    // show.
    const std::vector<Case> cases = {
        {"water paid beyond what is carried", -50, 0, 0, 20, 5, false, {WaterChanged{1, -20}}, 0, 5},
        {"no water to lose", -5, 0, 0, 0, 5, false, {}, 0, 5},
        {"water given", 7, 0, 0, 1, 5, false, {WaterChanged{1, 7}}, 8, 5},
        {"an accident leaves 1", 0, 0, 999, 0, 5, false, {HpChanged{1, -4}}, 0, 1},
        {"an accident at 1", 0, 0, 3, 0, 1, false, {}, 0, 1},
        {"an accident never lifts someone below 1", 0, 0, 3, 0, 0, false, {}, 0, 0},
        {"heal stops at the maximum", 0, 1000, 0, 0, top - 2, false, {HpChanged{1, 2}}, 0, top},
        {"heal never lowers hp above the maximum", 0, 5, 0, 0, top + 3, false, {}, 0, top + 3},
        {"the dead are neither healed nor hurt", 0, 5, 5, 0, 0, true, {}, 0, 0},
    };
    for (const Case& c : cases) {
        player().inventory->water = c.carried;
        player().combat->hp = c.hp;
        player().combat->dead = c.dead;
        Effects effects;
        effects.water = c.water;
        effects.heal = c.heal;
        effects.hurt = c.hurt;
        EXPECT_EQ(run(effects), c.events) << c.name;
        EXPECT_EQ(player().inventory->water, c.carriedAfter) << c.name;
        EXPECT_EQ(player().combat->hp, c.hpAfter) << c.name;
    }
}

TEST_F(EffectRunner, AQuestStageIsSetOnceAndNeverSentBackToItsStart) {
    QuestDef& quest = db->quests["fix_pump"];
    quest.stages.at(1).effects.water = 1;  // "done" gives a litre
    const auto set = [&](const char* stage) {
        Effects effects;
        effects.quests = {{"fix_pump", stage}};
        return run(effects);
    };
    EXPECT_EQ(set("asked"), (EventList{QuestStageChanged{"fix_pump", "not_started", "asked", false}}));
    EXPECT_EQ(set("asked"), EventList{}) << "already there";
    EXPECT_EQ(set("nowhere"), EventList{}) << "an unknown stage";
    // A stage's own effects run after it is set, so the water follows the quest event. The true
    // marks done as an outcome; asked reported false.
    EXPECT_EQ(set("done"), (EventList{QuestStageChanged{"fix_pump", "asked", "done", true}, WaterChanged{1, 1}}));
    EXPECT_EQ(set("done"), EventList{});
    EXPECT_EQ(set("asked"), EventList{}) << "an outcome is final, and the first stage is no way back";
    // The stages reached are listed once each, in the order they came, although both were set
    // again later.
    EXPECT_EQ(state.quests, (std::vector<QuestProgress>{{"fix_pump", "done", {"asked", "done"}}}));
}

TEST_F(EffectRunner, StagesThatSetEachOtherStopInsteadOfLoopingForever) {
    QuestDef& quest = db->quests["fix_pump"];
    QuestStage there;
    there.id = "there";
    QuestStage back;
    back.id = "back";
    there.effects.quests = {{"fix_pump", "back"}};
    back.effects.quests = {{"fix_pump", "there"}};
    // The old first stage stays in front because a quest is not sent back to it; with one of the
    // new stages in that place, the loop could end by that rule instead of by the limit.
    quest.stages = {quest.stages.at(0), there, back};
    Effects effects;
    effects.quests = {{"fix_pump", "there"}};
    const EventList events = run(effects);
    // The stages alternate, there on odd changes and back on even ones, so a chain cut at 32 ends
    // on back. The limit counts within one run: the second run gets its full 32 again.
    ASSERT_EQ(events.size(), 32u);
    EXPECT_EQ(events.front(), (Event{QuestStageChanged{"fix_pump", "not_started", "there", false}}));
    EXPECT_EQ(events.back(), (Event{QuestStageChanged{"fix_pump", "there", "back", false}}));
    state.quests.clear();
    EXPECT_EQ(run(effects), events) << "the next run starts afresh";
}

TEST_F(EffectRunner, TheClockRunsToTheNextDayOrByHoursAndTimersRestart) {
    const std::int32_t ticksPerDay = db->config.ticksPerDay;  // 7200
    Effects endDay;
    endDay.endDay = true;
    // Both edges of a day of 7200 ticks: from 7199 one tick is added, from 0 or 7200 a whole day,
    // since standing at the start of a day must still lead to the next one.
    for (std::uint64_t tick : {0ull, 1ull, 3599ull, 7199ull, 7200ull}) {
        state.tick = tick;
        state.clockOffset = 0;
        const std::int32_t day = dayNumber(&state, *db);
        run(endDay);
        EXPECT_EQ(state.clockTick() % ticksPerDay, 0u) << tick;
        EXPECT_EQ(dayNumber(&state, *db), day + 1) << tick;
    }
    Effects hours;
    hours.passHours = 6;
    state.clockOffset = 0;
    state.tick = 0;
    run(hours);
    // 7200 ticks a day are 300 an hour, so 6 hours give 1800.
    EXPECT_EQ(state.clockOffset, 1800u);

    // A day of 0 ticks means there is no clock, so the length has to be tested before anything is
    // divided by it.
    db->config.ticksPerDay = 0;
    state.dayOffset = 0;
    run(endDay);
    EXPECT_EQ(state.dayOffset, 1) << "without a day clock a day is added";
    run(hours);
    EXPECT_EQ(state.clockOffset, 1800u) << "without a day clock hours pass nothing";

    // Hours times ticks per day of extreme content: worked out in 64 bits, never wrapped.
    db->config.ticksPerDay = INT32_MAX;
    hours.passHours = 72;
    state.clockOffset = 0;
    run(hours);
    // 72 hours are 3 days, or 6442450941 ticks; neither this nor the larger product it is divided
    // from fits in 32 bits.
    EXPECT_EQ(state.clockOffset, 3ull * INT32_MAX);

    db->config.ticksPerDay = 7200;
    state.clockOffset = 0;
    state.dayOffset = 0;
    Effects timers;
    timers.startTimers = {{"dry", "Dry", 2}, {"rain", "Rain", 5}};
    run(timers);
    timers.startTimers = {{"dry", "Dry again", 3}};
    timers.stopTimers = {"rain"};
    timers.passDays = 4;
    run(timers);
    // The first run is on day 1 and passDays moves the second to day 5, so the restarted timer
    // ends on 8. The old entry is replaced, not doubled, and the stopped one is gone.
    EXPECT_EQ(state.timers, (std::vector<Timer>{{"dry", "Dry again", 3 + 5}})) << "the day taken after the clock moved";
}

TEST_F(EffectRunner, RevealChartsEveryTimeButWritesOnlyTheFirst) {
    Effects effects;
    effects.reveal = {"nowhere", "wells"};
    EXPECT_EQ(run(effects), (EventList{LogLine{"Marked on your survey map: Dry Wells."}}));
    EXPECT_TRUE(state.isCharted(db->surveyMap, {5, 6}));
    EXPECT_EQ(run(effects), EventList{});
}

TEST_F(EffectRunner, TheSpeakerAndItsFactionTurnHostile) {
    Entity ally = standingCharacter(3, {1, 3}, "osk");  // a second warden: the same placement's template
    // This companion and the dead character below share the speaker's template, yet neither may
    // turn hostile, so the template alone does not decide.
    Entity companion = standingCharacter(4, {2, 3});
    companion.companion = true;
    companion.template_ = "warden";
    Entity dead = standingCharacter(5, {3, 3}, "osk");
    dead.combat->dead = true;
    for (Entity* entity : {&ally, &companion, &dead}) addEntity(state, *entity);
    Effects effects;
    effects.turnHostile = true;
    run(effects);
    EXPECT_FALSE(osk().combat->hostile) << "no conversation: nobody";
    state.conversation = Conversation{0, 2, "", "", {}, false, "warden"};
    run(effects);
    for (const auto& [id, hostile] : std::vector<std::pair<std::uint32_t, bool>>{
             {1, false}, {2, true}, {3, true}, {4, false}, {5, false}})
        EXPECT_EQ(state.findEntity(id)->combat->hostile, hostile) << id;
}

TEST_F(EffectRunner, OpeningATradeEndsTheConversationAndTradesOnlyWithATrader) {
    Effects effects;
    effects.openTrade = true;
    EXPECT_EQ(run(effects), EventList{}) << "no conversation";
    state.conversation = Conversation{0, 2, "", "", {}, false, "warden"};
    // The conversation closes whether or not a trade can open, so a speaker who does not trade is
    // still recorded as met.
    EXPECT_EQ(run(effects), (EventList{ConversationEnded{0}})) << "the warden is no trader";
    EXPECT_FALSE(state.trade.has_value());
    EXPECT_EQ(state.met, std::vector<std::string>{"warden"});
}

TEST_F(EffectRunner, ConfiscationTakesTaggedStacksOfEveryPlayerAndLeavesUnknownItems) {
    db->items["flask"] = itemDef("flask", {"metal", "drink"});
    addPlayer(state, 1, standingCharacter(3, {1, 1}));
    player().inventory->items = {{"flask", 1}, {"mystery", 1}, {"knife", 1}, {"canteen", 3}};
    player().inventory->trinket = "flask";
    state.findEntity(3)->inventory->items = {{"canteen", 1}};
    osk().inventory->items = {{"canteen", 2}};  // not a player's
    Effects effects;
    // The entries are tags, not item ids: flask goes because one of its two tags matches, while
    // mystery has no definition and so no tags, and stays although its id is listed.
    effects.confiscate = {"drink", "mystery"};
    EXPECT_EQ(run(effects), (EventList{ItemsMoved{1, "flask", 1, ItemsMovedReason::TakenAway},
                                       ItemsMoved{1, "canteen", 3, ItemsMovedReason::TakenAway},
                                       ItemsMoved{3, "canteen", 1, ItemsMovedReason::TakenAway}}));
    EXPECT_EQ(player().inventory->items, (std::vector<KitItem>{{"mystery", 1}, {"knife", 1}}));
    EXPECT_EQ(player().inventory->trinket, "");
    EXPECT_EQ(osk().inventory->items, (std::vector<KitItem>{{"canteen", 2}}));
}

TEST_F(EffectRunner, KeysWhoseRulesComeLaterSaySoAndAKillWithoutInstanceNamesNobody) {
    struct Case {
        const char* name;
        Effects effects;
        EventList events;
    };
    // Lets a table row fill in a default Effects in place, so that each case names just the keys
    // it is about.
    const auto with = [](auto set) {
        Effects effects;
        set(effects);
        return effects;
    };
    // No conversation is open and nobody called bo is in the party, so keys that need a speaker or
    // a member must return quietly instead of reading one that is not there.
    const std::vector<Case> cases = {
        {"kill without an instance: players and companions have none", with([](Effects& e) { e.kill = {{"", ""}}; }),
         {}},
        {"kill of a placement not on the map", with([](Effects& e) { e.kill = {{"bo", ""}}; }), {}},
        {"a fight with a ship the configuration lacks", with([](Effects& e) { e.ship = ShipAction{"raider", false, false}; }),
         {}},
        {"table that is not configured seats nobody", with([](Effects& e) { e.table = "dice"; }), {}},
        {"capture with no speaker and nobody to deliver", with([](Effects& e) { e.capture = CaptureAction{true, true, ""}; }),
         {}},
        {"party keys naming nobody in the party", with([](Effects& e) {
             e.release = "bo";
             e.dismiss = "bo";
             e.approval = {{"bo", 1}};
             e.tags = {"kind"};
             e.recruit = true;
         }),
         {}},
        {"travel and castOff belong to the conversation", with([](Effects& e) {
             e.travel = TravelTarget{"wells", "gate"};
             e.castOff = true;
         }),
         {}},
    };
    for (const Case& c : cases) {
        // An empty event list would not show a character changed in silence, so the entities are
        // compared with a copy as well.
        const GameState before = state;
        EXPECT_EQ(run(c.effects), c.events) << c.name;
        EXPECT_EQ(state.entities, before.entities) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
