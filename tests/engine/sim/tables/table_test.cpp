// Gambling tables in play: taking a seat through an outcome, the table's short log, the checks of a
// table action, the three games settled on seeded draws (dice, wheel, cards), a cheat seen and its
// stake lost, the pit boss's ban and leaving.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/rules/table_view.hpp"
#include "engine/rules/world_variables.hpp"
#include "engine/sim/dispatch/command_pipeline.hpp"
#include "engine/sim/effects/effect_runner.hpp"
#include "engine/sim/tables/table_play.hpp"
#include "engine/sim/tables/table_seat.hpp"
#include "tests/engine/rules/table_fixture.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// Short names for the case tables. The unknown-action case passes a bare 5, so giving that number
// to a new action would change what the case tests.
constexpr std::uint8_t kBet = table_action::kBet;
constexpr std::uint8_t kHit = table_action::kHit;
constexpr std::uint8_t kStand = table_action::kStand;
constexpr std::uint8_t kCheat = table_action::kCheat;
constexpr std::uint8_t kLeave = table_action::kLeave;

// The fixture plays as player 0, whose character is entity 1. The content is built anew for each
// test, so a test may edit a table's configuration without affecting the others.
class Table : public ::testing::Test {
protected:
    void SetUp() override { db = gameWithTables(); }

    // The action through the whole pipeline; it must pass.
    EventList act(GameState& state, std::uint8_t action, std::int32_t stake = 0, std::int32_t bet = 0) {
        // A refused action fails the test but does not stop it, so the caller still gets the event
        // list, possibly empty. Tests that read front() or back() depend on the action having
        // passed.
        CommandVerdict verdict;
        EventList events = applyCommand(state, *db, Command{TableAction{action, stake, bet}}, 0, &verdict);
        EXPECT_TRUE(verdict.ok) << verdict.reason;
        return events;
    }

    CommandVerdict check(const GameState& state, std::uint8_t action, std::int32_t stake = 10, std::int32_t bet = 0,
                         std::uint8_t player = 0) {
        // This asks for the verdict only and leaves the state alone. The default stake of 10 lies
        // within the 5 to 50 L of the dice table, so a refusal there comes from something other
        // than the stake.
        return validateCommand(state, *db, Command{TableAction{action, stake, bet}}, player);
    }

    // The generator is seeded after the player is seated, so the first draw belongs to the action
    // under test. The throws, slots and cards expected below hold for these exact seeding
    // arguments. Changing them, or the number of draws the games make, means working out new
    // expected results.
    GameState seeded(const std::string& table, std::uint64_t seed, std::int32_t water = 100) {
        GameState state = seatedAt(table, water);
        state.rng.seed(seed, 36);
        return state;
    }

    std::int32_t var(const GameState& state, const char* id) { return getVar(&state, *db, id); }
    // Stakes are paid from the water in the inventory of entity 1 and winnings go back there. The
    // lookup is not checked, so the state must hold that entity with an inventory.
    static std::int32_t water(GameState& state) { return state.findEntity(1)->inventory->water; }

    std::unique_ptr<ContentDB> db;
};

TEST_F(Table, AnOutcomeSeatsTheActorsPlayerAtAFreshSeatWithTheOpeningLine) {
    GameState state = wellsGame();
    addPlayer(state, 1, standingCharacter(3, {1, 1}));
    // Player 1 is talking to entity 2, and the outcome below runs with entity 3, player 1's own
    // character, as the actor. The seat must therefore go to player 1 and not to the default
    // player 0. Sitting down ends the conversation first, then logs the opening line, then reports
    // the seat.
    state.conversation = Conversation{1, 2, "warden_greeting", "start", {}, false, "warden"};
    Effects effects;
    effects.table = "dice";
    EventList events;
    runEffects(state, *db, effects, 3, events);

    EXPECT_EQ(events, (EventList{ConversationEnded{1}, LogLine{"The Dry Well. Mara deals."}, SatAtTable{1, "dice"}}));
    EXPECT_FALSE(state.conversation);
    // Everything not set here must keep its default, so nothing of an earlier sitting may remain.
    // The last stake starts at 5, the table's minimum, before any bet has been made.
    TableState fresh;
    fresh.table = "dice";
    fresh.player = 1;
    fresh.lastStake = 5;
    fresh.log = {"The Dry Well. Mara deals."};
    EXPECT_EQ(state.table, fresh);

    // A table in use seats nobody else; the running conversation is left alone.
    state.conversation = Conversation{0, 2, "warden_greeting", "start", {}, false, "warden"};
    // runEffects appends to the list it is given, so the events of the first run must go before
    // the second can be shown to add none. The second outcome names another table and another
    // player's character, and still neither the seat nor the new conversation changes.
    events.clear();
    effects.table = "wheel";
    runEffects(state, *db, effects, 1, events);
    EXPECT_EQ(events, EventList{});
    EXPECT_EQ(state.table, fresh);
    EXPECT_TRUE(state.conversation);
}

TEST_F(Table, WithoutADealerTheOpeningLineIsTheNameAndAnActorOfNoPlayerSeatsPlayerZero) {
    // Without a dealer's name the opening line stops after the table's name instead of adding who
    // deals. No conversation is running here, so no ConversationEnded is expected either.
    db->config.tables[0].dealer.clear();
    GameState state = wellsGame();
    Effects effects;
    effects.table = "dice";
    EventList events;
    runEffects(state, *db, effects, 2, events);  // the warden, nobody's character
    EXPECT_EQ(events, (EventList{LogLine{"The Dry Well."}, SatAtTable{0, "dice"}}));
    ASSERT_TRUE(state.table);
    EXPECT_EQ(state.table->player, 0);
}

TEST_F(Table, TheLogKeepsTheLastSixLinesWhileEveryLineIsReported) {
    TableState seat;
    EventList events;
    for (int line = 1; line <= 8; ++line) addTableLine(seat, "line " + std::to_string(line), events);
    EXPECT_EQ(seat.log, (std::vector<std::string>{"line 3", "line 4", "line 5", "line 6", "line 7", "line 8"}));
    EXPECT_EQ(events.size(), 8u);
    EXPECT_EQ(events.front(), (Event{LogLine{"line 1"}}));
}

TEST_F(Table, ActionsAreCheckedInTheirFixedOrder) {
    const std::string stakes = "the table takes 5 to 50 L";
    const std::string pitBoss = "the pit boss has had a word: no more bets for you here tonight";
    struct Case {
        const char* name;
        std::string table;
        std::int32_t water;
        std::function<void(GameState&)> setUp;
        std::uint8_t action;
        std::int32_t stake;
        std::int32_t bet;
        std::string refusal;  // empty: accepted
        std::uint8_t player = 0;
    };
    const auto nothing = [](GameState&) {};
    const auto bones = [](GameState& state) { state.findEntity(1)->inventory->items = {{kLoadedBones, 1}}; };
    // A hand counts as out by the playing flag. The cards stay empty, because the check of a hit
    // or a stand does not need them.
    const auto handOut = [](GameState& state) {
        state.table->playing = true;
        state.table->stake = 10;
    };
    // The character gets the cheat item as well, so a refused cheat can only come from the ban and
    // not from lacking the item. A heat of 10 is exactly the dice table's limit, and the ban
    // already holds there.
    const auto hot = [this](GameState& state) {
        state.findEntity(1)->inventory->items = {{kLoadedBones, 1}};
        setVar(state, *db, kHeat, 10);
    };
    // A missing seat is refused first, then a table the content no longer has, which stops even
    // leaving. A stake is held to both limits: 30 is within the table's 50 but above 20 water, and
    // 60 is within 80 water but above the table. Holding 3 with a minimum of 5 gets its own
    // message. The wheel offers bet 2 only once the rig is known, while cards ignore the bet
    // number.
    const std::vector<Case> cases = {
        {"no seat", "dice", 20, [](GameState& state) { state.table.reset(); }, kBet, 10, 0, "not at a table"},
        {"another player's seat", "dice", 20,
         [](GameState& state) { addPlayer(state, 1, standingCharacter(3, {1, 1})); }, kBet, 10, 0, "not at a table",
         1},
        {"a table no longer configured", "gone", 20, nothing, kLeave, 0, 0, "no such table"},
        {"an unknown action", "dice", 20, nothing, 5, 10, 0, "not now"},
        {"leave between hands", "cards", 20, nothing, kLeave, 0, 0, ""},
        {"leave with a hand out", "cards", 20, handOut, kLeave, 0, 0, "finish the hand first"},
        {"leave under the pit boss's ban", "dice", 20, hot, kLeave, 0, 0, ""},
        {"hit with no hand out", "cards", 20, nothing, kHit, 0, 0, "no hand out"},
        {"stand with no hand out", "cards", 20, nothing, kStand, 0, 0, "no hand out"},
        {"hit and stand with a hand out", "cards", 20, handOut, kStand, 0, 0, ""},
        {"bet with a hand out", "cards", 20, handOut, kBet, 10, 0, "not now"},
        {"a stake within the water and the table", "dice", 20, nothing, kBet, 20, 2, ""},
        {"a stake above the water", "dice", 20, nothing, kBet, 30, 0, stakes},
        {"a stake above the table", "dice", 80, nothing, kBet, 60, 0, stakes},
        {"a stake below the minimum", "dice", 20, nothing, kBet, 4, 0, stakes},
        {"too little water for the minimum", "dice", 3, nothing, kBet, 3, 0, "you haven't the minimum stake"},
        {"betting under the ban", "dice", 20, hot, kBet, 10, 0, pitBoss},
        {"cheating under the ban", "dice", 20, hot, kCheat, 10, 0, pitBoss},
        {"cheating without the cheat item", "dice", 20, nothing, kCheat, 10, 0, "not now"},
        {"cheating with the item", "dice", 20, bones, kCheat, 10, 1, ""},
        {"cheating at the wheel", "wheel", 20, bones, kCheat, 10, 0, "not now"},
        {"a bet the dice don't offer", "dice", 20, nothing, kBet, 10, 3, "that bet isn't on this table"},
        {"the long wheel bet while the rig is unknown", "wheel", 20, nothing, kBet, 10, 2,
         "that bet isn't on this table"},
        {"the long wheel bet once known", "wheel", 20, [this](GameState& state) { setVar(state, *db, kRigKnown, 1); },
         kBet, 10, 2, ""},
        {"any bet id at cards", "cards", 20, nothing, kBet, 10, 99, ""},
    };
    for (const Case& c : cases) {
        // The seat comes first because several of the setups change it, such as by resetting the
        // table or putting a hand out.
        GameState state = seatedAt(c.table, c.water);
        c.setUp(state);
        const CommandVerdict verdict = check(state, c.action, c.stake, c.bet, c.player);
        EXPECT_EQ(verdict.ok, c.refusal.empty()) << c.name;
        EXPECT_EQ(verdict.reason, c.refusal) << c.name;
    }
}

// What a settled hand left behind.
struct Settled {
    // The net is what the player gained beyond the stake. Won and lost are running totals kept in
    // world variables. They start at 0 in these tests, so after one hand net equals won minus
    // lost: a lost 10 reads -10, 0, 10.
    std::string line;
    std::int32_t net;
    std::int32_t won;
    std::int32_t lost;
    std::int32_t heat;
};

TEST_F(Table, DiceSettleOnTheSeededThrow) {
    struct Case {
        const char* name;
        std::uint64_t seed;
        std::int32_t stake;
        std::int32_t bet;
        Settled settled;
    };
    // Bet 0 is low, 1 is seven and 2 is high. The throw depends on the seed and not on the bet, so
    // seed 3 gives 4 and 3 to a winner and a loser alike. Suspicion rises by 2 when the net
    // reaches five times the minimum stake of 5: a net of 20 stays at 0, while 25 and 40 add 2.
    const std::vector<Case> cases = {
        {"seven pays four to one; net 20 is below five minimum stakes", 3, 5, 1, {"4 and 3: 7. You win 20 L.", 20, 20, 0, 0}},
        {"a big win draws suspicion", 3, 10, 1, {"4 and 3: 7. You win 40 L.", 40, 40, 0, 2}},
        {"a win of exactly five minimum stakes is a big one", 9, 25, 0, {"2 and 1: 3. You win 25 L.", 25, 25, 0, 2}},
        {"low wins on 3", 9, 10, 0, {"2 and 1: 3. You win 10 L.", 10, 10, 0, 0}},
        {"low wins on 6", 12, 10, 0, {"1 and 5: 6. You win 10 L.", 10, 10, 0, 0}},
        {"low loses on 7", 3, 10, 0, {"4 and 3: 7. You lose 10 L.", -10, 0, 10, 0}},
        {"high wins on 8", 2, 10, 2, {"3 and 5: 8. You win 10 L.", 10, 10, 0, 0}},
        {"high loses on 3", 9, 10, 2, {"2 and 1: 3. You lose 10 L.", -10, 0, 10, 0}},
        {"seven loses on 12", 6, 10, 1, {"6 and 6: 12. You lose 10 L.", -10, 0, 10, 0}},
    };
    for (const Case& c : cases) {
        GameState state = seeded("dice", c.seed);
        const EventList events = act(state, kBet, c.stake, c.bet);
        // front() and back() on an empty list are undefined, so a case without events must stop
        // here.
        ASSERT_FALSE(events.empty()) << c.name;
        // The stake leaves the water before the outcome is known. A loss therefore ends at 100 -
        // 10 = 90 with no further change, and a win of 40 at 100 - 10 + 50 = 140.
        EXPECT_EQ(events.front(), (Event{WaterChanged{1, -c.stake}})) << c.name;
        EXPECT_EQ(events.back(), (Event{HandSettled{0, "dice", c.settled.net}})) << c.name;
        EXPECT_EQ(state.table->log.back(), c.settled.line) << c.name;
        EXPECT_EQ(water(state), 100 + c.settled.net) << c.name;
        EXPECT_EQ(state.table->lastNet, c.settled.net) << c.name;
        EXPECT_EQ(state.table->lastStake, c.stake) << c.name;
        // Settling clears the stake in play but keeps the amount as the last stake, so a stake
        // other than 0 would mean a hand is still open.
        EXPECT_EQ(state.table->stake, 0) << c.name;
        EXPECT_EQ(state.table->hands, 1) << c.name;
        EXPECT_EQ(var(state, kWon), c.settled.won) << c.name;
        EXPECT_EQ(var(state, kLost), c.settled.lost) << c.name;
        EXPECT_EQ(var(state, kHeat), c.settled.heat) << c.name;
    }
}

TEST_F(Table, ABigWinReportsEachChangeInOrder) {
    GameState state = seeded("dice", 3);
    // Seven at 4 to 1 on a stake of 10 pays back 50, the stake and 40 more, so the water first
    // falls by 10 and then rises by 50. The won total and the suspicion change before the line is
    // logged, and the settled hand is reported last.
    EXPECT_EQ(act(state, kBet, 10, 1),
              (EventList{WaterChanged{1, -10}, WaterChanged{1, 50}, VarChanged{kWon, 0, 40}, VarChanged{kHeat, 0, 2},
                         LogLine{"4 and 3: 7. You win 40 L."}, HandSettled{0, "dice", 40}}));
    EXPECT_EQ(state.table->die1, 4);
    EXPECT_EQ(state.table->die2, 3);
}

TEST_F(Table, TheWheelPaysBySlotAndTheRig) {
    struct Case {
        const char* name;
        std::uint64_t seed;
        bool rigged;
        std::int32_t bet;
        std::int32_t slot;
        Settled settled;
    };
    // Bet 0 is on water, 1 on dust and 2 the long one. The long bet pays back five times the
    // stake, 50 for 10, so its net is 40. Seed 12 stops on slot 10 on both wheels: the rig changes
    // whose slot it is and not where the wheel stops, so the same dust bet wins on one and loses
    // on the other.
    const std::vector<Case> cases = {
        {"odd slots are water", 3, false, 0, 13, {"Vov Odurav slows on 13, WATER. You win 10 L.", 10, 10, 0, 0}},
        {"even slots are dust", 4, false, 0, 6, {"Vov Odurav slows on 6, DUST. You lose 10 L.", -10, 0, 10, 0}},
        {"a house slot pays no even bet", 9, false, 1, 1, {"Vov Odurav slows on 1, the VANTRY. You lose 10 L.", -10, 0, 10, 0}},
        {"the long bet pays five times", 9, false, 2, 1, {"Vov Odurav slows on 1, the VANTRY. You win 40 L.", 40, 40, 0, 2}},
        {"slot 10 is dust on an honest wheel", 12, false, 1, 10, {"Vov Odurav slows on 10, DUST. You win 10 L.", 10, 10, 0, 0}},
        {"slot 10 is the house's on a rigged wheel", 12, true, 1, 10,
         {"Vov Odurav slows on 10, the VANTRY. You lose 10 L.", -10, 0, 10, 0}},
        {"and pays the long bet", 12, true, 2, 10, {"Vov Odurav slows on 10, the VANTRY. You win 40 L.", 40, 40, 0, 2}},
    };
    for (const Case& c : cases) {
        GameState state = seeded("wheel", c.seed);
        // The long bet is refused until the rig is known, so this is set for every case, including
        // those that bet otherwise. Whether the wheel is really rigged is a separate variable, set
        // on the next line.
        setVar(state, *db, kRigKnown, 1);
        setVar(state, *db, kRigged, c.rigged ? 1 : 0);
        const EventList events = act(state, kBet, 10, c.bet);
        EXPECT_EQ(events.back(), (Event{HandSettled{0, "wheel", c.settled.net}})) << c.name;
        EXPECT_EQ(state.table->slot, c.slot) << c.name;
        EXPECT_EQ(state.table->log.back(), c.settled.line) << c.name;
        EXPECT_EQ(water(state), 100 + c.settled.net) << c.name;
        EXPECT_EQ(var(state, kWon), c.settled.won) << c.name;
        EXPECT_EQ(var(state, kLost), c.settled.lost) << c.name;
        EXPECT_EQ(var(state, kHeat), c.settled.heat) << c.name;
    }
}

TEST_F(Table, ANaturalNineteenAtTheDealPaysThreeToTwo) {
    // Ten and nine make nineteen at the deal, so the bet settles without a hit or a stand. Three
    // to two on 10 is 15, and 25 comes back with the stake.
    GameState state = seeded("cards", 60);
    EXPECT_EQ(act(state, kBet, 10),
              (EventList{WaterChanged{1, -10}, LogLine{"Dealt: 10 and 9. The Vantry shows 2."}, WaterChanged{1, 25},
                         VarChanged{kWon, 0, 15}, LogLine{"A natural nineteen. You win 15 L."}, HandSettled{0, "cards", 15}}));
    EXPECT_FALSE(state.table->playing);
    EXPECT_EQ(state.table->hands, 1);
    EXPECT_EQ(state.table->hand, (std::vector<std::int32_t>{10, 9}));
    // The dealer still holds only the two dealt cards, 7 in all. A natural is paid without the
    // dealer drawing.
    EXPECT_EQ(state.table->dealer, (std::vector<std::int32_t>{2, 5}));
    // The deck has 40 cards, the values 1 to 10 four times each. Four have been dealt, which
    // leaves 36.
    EXPECT_EQ(state.table->deck.size(), 36u);
    EXPECT_EQ(water(state), 115);
}

TEST_F(Table, NineteenEachAtTheDealGivesTheStakeBack) {
    // Both sides were dealt nineteen, so the player's natural wins nothing. The 10 comes back, and
    // neither the won nor the lost total changes, but the hand still counts as played.
    GameState state = seeded("cards", 6853);
    EXPECT_EQ(act(state, kBet, 10),
              (EventList{WaterChanged{1, -10}, LogLine{"Dealt: 10 and 9. The Vantry shows 9."}, WaterChanged{1, 10},
                         LogLine{"Nineteen each. Your stake comes back."}, HandSettled{0, "cards", 0}}));
    EXPECT_EQ(water(state), 100);
    EXPECT_EQ(state.table->hands, 1);
}

TEST_F(Table, AnOrdinaryDealLeavesTheHandOutUntilAHitOrStandSettlesIt) {
    GameState state = seeded("cards", 1);
    EXPECT_EQ(act(state, kBet, 10), (EventList{WaterChanged{1, -10}, LogLine{"Dealt: 4 and 3. The Vantry shows 3."}}));
    EXPECT_TRUE(state.table->playing);
    EXPECT_FALSE(state.table->marked);
    // While the hand is out the stake stays on the table and the hand is not counted yet. Both
    // change when a hit or a stand settles it.
    EXPECT_EQ(state.table->stake, 10);
    EXPECT_EQ(state.table->hands, 0);
    EXPECT_EQ(state.table->deck.size(), 36u);
    // A fresh deck holds each value four times.
    std::vector<std::int32_t> cards = state.table->deck;
    // The player's 4 and 3 and the dealer's 3 and hidden 7 are put back, and the sorted result
    // must be the full deck. This catches a card that is doubled or lost in the shuffle or the
    // deal.
    cards.insert(cards.end(), {4, 3, 3, 7});
    std::sort(cards.begin(), cards.end());
    std::vector<std::int32_t> full;
    for (std::int32_t value = 1; value <= 10; ++value) full.insert(full.end(), 4, value);
    EXPECT_EQ(cards, full);

    // 4 + 3 + 9 = 16 is below nineteen, so the hand stays out and no money moves.
    EXPECT_EQ(act(state, kHit), EventList{LogLine{"A 9. You're on 16."}});
    EXPECT_TRUE(state.table->playing);
    const EventList stood = act(state, kStand);
    EXPECT_FALSE(state.table->playing);
    EXPECT_EQ(state.table->hands, 1);
    // The result of the stand is not pinned here, only that the event and the seat agree on it.
    // std::get throws if the last event is anything but a settled hand.
    EXPECT_EQ(std::get<HandSettled>(stood.back()).net, state.table->lastNet);
}

TEST_F(Table, AStandOrAHitSettlesAgainstTheDealersDraw) {
    struct Case {
        const char* name;
        std::uint8_t action;
        std::vector<std::int32_t> hand;
        std::vector<std::int32_t> dealer;
        std::vector<std::int32_t> deck;  // the next card last
        std::vector<std::string> lines;
        std::int32_t net;
        std::vector<std::int32_t> dealerAfter;
    };
    // The dealer draws on 14 and stops from 15. With 10 and 4, a 6 makes 20, which is over
    // nineteen and wins for the player, while a 1 makes 15 and leaves the 9 in the deck. An empty
    // deck ends the drawing too: 2 + 3 + 4 = 9 stands. A hit that makes exactly nineteen brings
    // the dealer's turn at once, and one that goes over loses with the dealer's hand untouched.
    const std::vector<Case> cases = {
        {"the dealer draws past nineteen", kStand, {10, 7}, {10, 4}, {6}, {"You 17, the Vantry 20. You win 10 L."}, 10,
         {10, 4, 6}},
        {"equal totals", kStand, {10, 7}, {10, 7}, {6}, {"You 17, the Vantry 17. Your stake comes back."}, 0, {10, 7}},
        {"the dealer higher", kStand, {10, 7}, {10, 8}, {}, {"You 17, the Vantry 18. You lose 10 L."}, -10, {10, 8}},
        {"the dealer stops at 15", kStand, {10, 7}, {10, 4}, {9, 1}, {"You 17, the Vantry 15. You win 10 L."}, 10,
         {10, 4, 1}},
        {"the dealer stops when the deck runs out", kStand, {10, 7}, {2, 3}, {4}, {"You 17, the Vantry 9. You win 10 L."},
         10, {2, 3, 4}},
        {"a hit over nineteen", kHit, {10, 7}, {10, 8}, {5}, {"A 5. You're on 22.", "Over: 22. You lose 10 L."}, -10,
         {10, 8}},
        {"a hit to nineteen stands at once", kHit, {10, 7}, {10, 4}, {9, 2},
         {"A 2. You're on 19.", "You 19, the Vantry 23. You win 10 L."}, 10, {10, 4, 9}},
    };
    for (const Case& c : cases) {
        // The seat is built as it would be in the middle of a hand: of 100 water, 10 is already on
        // the table and 90 is left. That is why the water at the end is compared with 100 plus the
        // net.
        GameState state = seatedAt("cards", 90);
        TableState& seat = *state.table;
        seat.playing = true;
        seat.stake = seat.lastStake = 10;
        seat.hand = c.hand;
        seat.dealer = c.dealer;
        seat.deck = c.deck;
        // The deck is put in order at the deal, so later cards come off its end without touching
        // the generator. A copy taken before the action shows that no draw was spent.
        const Rng before = state.rng;
        const EventList events = act(state, c.action);
        EXPECT_EQ(state.table->log, c.lines) << c.name;
        EXPECT_EQ(events.back(), (Event{HandSettled{0, "cards", c.net}})) << c.name;
        EXPECT_EQ(water(state), 100 + c.net) << c.name;
        EXPECT_EQ(state.table->dealer, c.dealerAfter) << c.name;
        EXPECT_FALSE(state.table->playing) << c.name;
        EXPECT_EQ(state.rng, before) << c.name << ": cards are taken without a draw";
    }
}

TEST_F(Table, AHitBelowNineteenKeepsTheHandOut) {
    GameState state = seatedAt("cards", 90);
    state.table->playing = true;
    state.table->stake = 10;
    state.table->hand = {2, 3};
    // The end of the deck is the top, so the hit takes the 4 and leaves the 8: 2 + 3 + 4 = 9.
    state.table->deck = {8, 4};
    EXPECT_EQ(act(state, kHit), EventList{LogLine{"A 4. You're on 9."}});
    EXPECT_TRUE(state.table->playing);
    EXPECT_EQ(state.table->stake, 10);
    EXPECT_EQ(state.table->hands, 0);
    EXPECT_EQ(state.table->deck, std::vector<std::int32_t>{8});
}

TEST_F(Table, ASeenCheatLosesTheStakeOnTheClothAndBringsThePitBoss) {
    // The table's own outcome for a caught cheat runs after the loss has been settled, so its line
    // is the last event.
    db->config.tables[0].onCaught.log = "Two of the house's men walk you to the door.";
    GameState state = seeded("dice", 1);
    state.findEntity(1)->inventory->items = {{kLoadedBones, 1}};
    // Suspicion 0 plus the cheat's 10: seen with chance 90.
    EXPECT_EQ(act(state, kCheat, 10, 1),
              (EventList{WaterChanged{1, -10}, VarChanged{kHeat, 0, 10}, VarChanged{kLost, 0, 10},
                         VarChanged{kHeat, 10, 40}, VarChanged{kCaught, 0, 1},
                         LogLine{"Mara puts a hand flat on your stake. Seen. It stays on the cloth."},
                         HandSettled{0, "dice", -10}, LogLine{"Two of the house's men walk you to the door."}}));
    // Being caught does not take the seat away. The stake is lost and kept as the last stake, but
    // the hand does not count as played, because the cheat is seen before any dice are thrown.
    ASSERT_TRUE(state.table);
    EXPECT_EQ(state.table->lastNet, -10);
    EXPECT_EQ(state.table->stake, 0);
    EXPECT_EQ(state.table->lastStake, 10);
    EXPECT_EQ(state.table->hands, 0);
    EXPECT_EQ(state.table->die1, 0) << "nothing was thrown";
    EXPECT_EQ(water(state), 90);

    // The ban holds while suspicion stays at the limit; leaving is always allowed.
    const std::string pitBoss = "the pit boss has had a word: no more bets for you here tonight";
    // Suspicion stands at 40 by now, 10 for trying and 30 for being caught, against a limit of 10.
    EXPECT_EQ(check(state, kBet).reason, pitBoss);
    EXPECT_EQ(check(state, kCheat).reason, pitBoss);
    // The limit itself is already banned: 9 may bet and 10 may not. The ban lifts as soon as the
    // variable drops, since nothing else on the seat records it.
    setVar(state, *db, kHeat, 9);
    EXPECT_TRUE(check(state, kBet).ok);
    setVar(state, *db, kHeat, 10);
    EXPECT_EQ(act(state, kLeave), (EventList{LeftTable{0, "dice"}}));
    EXPECT_FALSE(state.table);
}

TEST_F(Table, WithoutADealerTheSeenCheatNamesTheDealer) {
    db->config.tables[0].dealer.clear();
    GameState state = seeded("dice", 1);
    state.findEntity(1)->inventory->items = {{kLoadedBones, 1}};
    // The seed and the bet are those of the test before, so the cheat is seen again and only the
    // name in the line differs.
    act(state, kCheat, 10, 1);
    EXPECT_EQ(state.table->log.back(), "The dealer puts a hand flat on your stake. Seen. It stays on the cloth.");
}

TEST_F(Table, TheChanceOfBeingSeenStaysBetweenFiveAndNinety) {
    struct Case {
        const char* name;
        std::uint64_t seed;  // the first draw: 92 for seed 8, 1 for seed 23, 8 for seed 24
        std::int32_t heat;
        std::int32_t skill;
        std::int32_t bet;
        std::string line;  // the loaded dice land where the bet wants them
        std::int32_t caught;
    };
    // The limits are tested from both sides. Heat 20 is held at a chance of 90, so a draw of 92
    // escapes. A skill of 200 is held at 5, so a draw of 1 is seen and one of 8 is not. An unseen
    // cheat lands a winning throw for the bet: 3 and 4 for seven, 1 and 3 for low.
    const std::vector<Case> cases = {
        {"heat would put it above 90: a draw of 92 goes unseen", 8, 20, 0, 1, "3 and 4: 7. You win 40 L.", 0},
        {"a great skill can't take it below 5: a draw of 1 is seen", 23, 0, 200, 1,
         "Mara puts a hand flat on your stake. Seen. It stays on the cloth.", 1},
        {"at 5 a draw of 8 goes unseen", 24, 0, 200, 0, "1 and 3: 4. You win 10 L.", 0},
    };
    for (const Case& c : cases) {
        // A limit of 0 turns the ban off. Otherwise the case with heat 20 would be refused by the
        // pit boss before the chance is drawn.
        db->config.tables[0].heatLimit = 0;
        db->config.tables[0].cheatSkill = "locks";
        GameState state = seeded("dice", c.seed);
        state.findEntity(1)->inventory->items = {{kLoadedBones, 1}};
        // The skill must carry the id the table names as its cheat skill, or it would not lower
        // the chance.
        state.findEntity(1)->sheet->skills = {IdValue{"locks", c.skill}};
        setVar(state, *db, kHeat, c.heat);
        act(state, kCheat, 10, c.bet);
        EXPECT_EQ(state.table->log.back(), c.line) << c.name;
        EXPECT_EQ(var(state, kCaught), c.caught) << c.name;
    }
}

TEST_F(Table, AnUnseenCheatAtCardsMarksTheDeal) {
    // Seed 13 lets the cheat go unseen. At cards this does not settle anything by itself: the hand
    // is dealt as usual and marked, and the suspicion of 10 for trying is added all the same.
    GameState state = seeded("cards", 13);
    state.findEntity(1)->inventory->items = {{kLoadedBones, 1}};
    const EventList events = act(state, kCheat, 10);
    EXPECT_EQ(events.back(), (Event{LogLine{"Dealt: 7 and 10. The Vantry shows 10."}}));
    EXPECT_TRUE(state.table->playing);
    EXPECT_TRUE(state.table->marked);
    EXPECT_EQ(var(state, kHeat), 10);
}

TEST_F(Table, LeavingTakesEverythingOfTheSeatAwayAndFreesThePlayer) {
    GameState state = seeded("dice", 3);
    act(state, kBet, 10, 1);
    // A seated player can't walk away, and the refusal comes from the checks of the pipeline.
    // After leaving, the last line asserts only that this reason is gone, so the test doesn't
    // depend on whether (2, 2) can be walked to.
    EXPECT_EQ(validateCommand(state, *db, Command{MoveTo{{2, 2}}}, 0).reason, "you're at a table");
    EXPECT_EQ(act(state, kLeave), (EventList{LeftTable{0, "dice"}}));
    EXPECT_FALSE(state.table);
    EXPECT_EQ(check(state, kBet).reason, "not at a table");
    EXPECT_NE(validateCommand(state, *db, Command{MoveTo{{2, 2}}}, 0).reason, "you're at a table");
}

// Twenty is over at this table even when the dealer hands it out: the hand is not settled at the
// deal, and standing on it loses.
TEST_F(Table, ADealtTwentyStaysOutAndIsOverOnAStand) {
    GameState state = seeded("cards", 337);
    EXPECT_EQ(act(state, kBet, 10),
              (EventList{WaterChanged{1, -10}, LogLine{"Dealt: 10 and 10. The Vantry shows 5."}}));
    EXPECT_TRUE(state.table->playing);
    // The view must still offer a hit on twenty, since the deal left the hand open.
    EXPECT_TRUE(tableView(state, *db, 0).canHit);
    // The stake was taken at the bet, so losing changes no water here and only adds to the lost
    // total.
    EXPECT_EQ(act(state, kStand),
              (EventList{VarChanged{kLost, 0, 10}, LogLine{"Over: 20. You lose 10 L."}, HandSettled{0, "cards", -10}}));
    // The dealer holds 9 and would have to draw if the hands were compared. A player who is over
    // loses before that.
    EXPECT_EQ(state.table->dealer, (std::vector<std::int32_t>{5, 4})) << "the dealer draws nothing";
    EXPECT_EQ(water(state), 90);
}

}  // namespace
}  // namespace bw::test
