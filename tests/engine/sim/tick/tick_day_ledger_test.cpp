// The close of each day: the ledger's lines, salary, treasury, water and debt with the exact log
// line; several days passing at once; the day's events up to the daily limit; and the papers with
// their variable tokens and the pages kept.
#include "engine/sim/tick/tick_day_ledger.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/sim/effects/effect_runner.hpp"
#include "tests/engine/rules/ledger_fixture.hpp"

namespace bw::test {
namespace {

// Each firing adds 1 to "count", so the variable tells how often events ran, while eventsHappened
// tells which ones did.
DayEvent dayEvent(std::string id, std::int32_t chance, bool once, Condition when = {}) {
    DayEvent event;
    event.id = id;
    event.chance = chance;
    event.once = once;
    event.when = std::move(when);
    event.effects.vars.push_back(addTo("count", 1));
    return event;
}

// The condition comes last here so that it can be left out, but the braces fill the section in its
// own order: name, condition, text.
ReportSection section(std::string name, std::string text, Condition when = {}) {
    return {std::move(name), std::move(when), std::move(text)};
}

// Day `today`, with the ledger run up to the day before.
void dayBefore(LedgerGame& game, std::int32_t today) {
    // The day number is one more than the offset in these games, so for day 4 both fields become 3
    // and exactly one day is left to close.
    game.state.dayOffset = today - 1;
    game.state.ledgerDay = today - 1;
}

TEST(DayLedger, AFirstRunOrAClockThatWentBackOnlyMarksToday) {
    struct Case {
        const char* name;
        std::int32_t ledgerDay;
        std::int32_t today;
        std::int32_t after;
    };
    // A ledger day of 0 or less means no ledger has run yet, so past days aren't charged. With the
    // clock back at day 4 the mark drops from 9 to 4, and closing can go on from day 5.
    const std::vector<Case> cases = {
        {"a new game", 0, 1, 1},
        {"unset", -4, 3, 3},
        {"a clock that went back", 9, 4, 4},
        {"today's ledger already run", 4, 4, 4},
    };
    for (const Case& c : cases) {
        LedgerGame game(5);
        // Closing even one day would pay 6 and write a line, so water still at 5 and no events
        // prove that none was closed.
        game.db->config.daily = {dailyLine("Wages", 6)};
        game.state.ledgerDay = c.ledgerDay;
        game.state.dayOffset = c.today - 1;
        EventList events;
        tickDayLedger(game.state, *game.db, events);
        EXPECT_EQ(game.state.ledgerDay, c.after) << c.name;
        EXPECT_EQ(events, EventList{}) << c.name;
        EXPECT_EQ(game.water(), 5) << c.name;
    }

    // A game without daily lines, day events or papers keeps no ledger at all.
    LedgerGame bare;
    // This is day 7, yet the mark stays at 0: with nothing configured the function leaves before
    // marking the day, unlike the new game above.
    bare.state.dayOffset = 6;
    EventList events;
    tickDayLedger(bare.state, *bare.db, events);
    EXPECT_EQ(bare.state.ledgerDay, 0);
}

TEST(DayLedger, LinesSalaryAndTheNetSettled) {
    struct Case {
        const char* name;
        std::int32_t water;  // player 0's before
        std::function<void(LedgerGame&)> setup;
        EventList events;
        std::int32_t waterAfter;
    };
    // The list is captured by value because the returned function runs after this call's parameter
    // is gone.
    const auto lines = [](std::vector<DailyLine> daily) {
        return [daily](LedgerGame& g) { g.db->config.daily = daily; };
    };
    // In the first case the net is 6 - 10 = -4 against 3 litres in hand: 3 are paid, water stops
    // at 0 and 1 is owed. The events run in the order things are settled, water first, then the
    // variable, and the log line last.
    const std::vector<Case> cases = {
        {"short of water, nowhere to book it", 3, lines({dailyLine("Wages", 6), dailyLine("Rent", -10)}),
         {WaterChanged{1, -3}, LogLine{"Day 4: Wages +6 L, Rent -10 L. Net -4 L. Short 1 L: owed."}}, 0},
        {"short of water, booked as debt", 3,
         [](LedgerGame& g) {
             g.db->config.daily = {dailyLine("Wages", 6), dailyLine("Rent", -10)};
             // Naming a variable here is what gets the shortfall stored; without one it is
             // mentioned in the log line and kept nowhere.
             g.db->config.ledger.debt = "debt";
         },
         {WaterChanged{1, -3}, VarChanged{"debt", 0, 1},
          LogLine{"Day 4: Wages +6 L, Rent -10 L. Net -4 L. Short 1 L: owed."}},
         0},
        {"nothing in hand to pay with", 0,
         [](LedgerGame& g) {
             // With no water to take there is no WaterChanged at all, and the whole 4 goes to the
             // debt.
             g.db->config.daily = {dailyLine("Rent", -4)};
             g.db->config.ledger.debt = "debt";
         },
         {VarChanged{"debt", 0, 4}, LogLine{"Day 4: Rent -4 L. Net -4 L. Short 4 L: owed."}}, 0},
        {"paid in full", 10, lines({dailyLine("Rent", -4)}), {WaterChanged{1, -4}, LogLine{"Day 4: Rent -4 L. Net -4 L."}},
         6},
        {"a gain", 0, lines({dailyLine("Pay", 5), dailyLine("Fee", -2)}),
         {WaterChanged{1, 3}, LogLine{"Day 4: Pay +5 L, Fee -2 L. Net +3 L."}}, 3},
        {"a salary out of the treasury", 0,
         [](LedgerGame& g) {
             g.db->config.daily = {dailyLine("Wages", 10)};
             // Treasury 50, salary 4. The player receives the salary alone and the treasury takes
             // the net: 10 - 4 = 6, so 50 becomes 56.
             g.town(50, 4);
         },
         {WaterChanged{1, 4}, VarChanged{"treasury", 50, 56},
          LogLine{"Day 4: Wages +10 L, Your salary -4 L. Net +6 L. Treasury 56 L."}},
         4},
        {"a salary as large as the lines", 0,
         [](LedgerGame& g) {
             g.db->config.daily = {dailyLine("Wages", 10)};
             // The salary eats up the wages, so the net is 0 and no treasury change is sent,
             // though the log line still states its balance.
             g.town(50, 10);
         },
         {WaterChanged{1, 10}, LogLine{"Day 4: Wages +10 L, Your salary -10 L. Net 0 L. Treasury 50 L."}}, 10},
        {"a salary alone", 0,
         [](LedgerGame& g) {
             // A line worth 0 isn't named in the log; the salary by itself is enough to have the
             // day's line written, and the treasury falls from 50 to 46.
             g.db->config.daily = {dailyLine("Chores", 0)};
             g.town(50, 4);
         },
         {WaterChanged{1, 4}, VarChanged{"treasury", 50, 46},
          LogLine{"Day 4: Your salary -4 L. Net -4 L. Treasury 46 L."}},
         4},
        {"no salary without a treasury", 0,
         [](LedgerGame& g) {
             g.db->config.daily = {dailyLine("Wages", 10)};
             g.town(50, 4);
             // The salary is still set, but without a treasury variable it isn't paid, and the net
             // goes to the player instead.
             g.db->config.town.treasury.clear();
         },
         {WaterChanged{1, 10}, LogLine{"Day 4: Wages +10 L. Net +10 L."}}, 10},
        {"a line's own effects first, its water settled once", 1,
         [](LedgerGame& g) {
             DailyLine wages = dailyLine("Wages", 6);
             // The variable changes while the lines are run; the water is summed up and settled
             // afterwards, hence a single change of 6.
             wages.effects.vars.push_back(addTo("count", 1));
             g.db->config.daily = {wages};
         },
         {VarChanged{"count", 0, 1}, WaterChanged{1, 6}, LogLine{"Day 4: Wages +6 L. Net +6 L."}}, 7},
        {"lines without water write no line", 1,
         [](LedgerGame& g) {
             DailyLine chores = dailyLine("Chores", 0);
             chores.effects.vars.push_back(addTo("count", 1));
             g.db->config.daily = {chores};
         },
         {VarChanged{"count", 0, 1}}, 1},
        {"lines whose condition fails, tested after the lines before them", 1,
         [](LedgerGame& g) {
             DailyLine chores = dailyLine("Chores", 0);
             chores.effects.vars.push_back(addTo("count", 1));
             // Rent fails on 1 litre of water. Bonus and Tips ask for the same count, but Chores
             // raises it between them, so Bonus fails and Tips passes: conditions see the effects
             // of earlier lines.
             g.db->config.daily = {dailyLine("Rent", -10, waterAtLeast(20)), dailyLine("Bonus", 3, varAtLeast("count", 1)),
                                   chores, dailyLine("Tips", 2, varAtLeast("count", 1))};
         },
         {VarChanged{"count", 0, 1}, WaterChanged{1, 2}, LogLine{"Day 4: Tips +2 L. Net +2 L."}}, 3},
        {"the game's own unit", 0,
         [](LedgerGame& g) {
             g.db->config.daily = {dailyLine("Wages", 6)};
             g.db->config.ui.moneyUnit = "cr";
         },
         {WaterChanged{1, 6}, LogLine{"Day 4: Wages +6 cr. Net +6 cr."}}, 6},
        {"no player 0: nobody pays and nobody is short", 5,
         [](LedgerGame& g) {
             // The water condition can't hold without a player, so the second line drops out. Rent
             // still counts towards the net in the log, but no water moves and no debt is booked,
             // even with a debt variable named.
             g.db->config.daily = {dailyLine("Rent", -4), dailyLine("Only for someone", 9, waterAtLeast(1))};
             g.db->config.ledger.debt = "debt";
             g.state.players.clear();
         },
         {LogLine{"Day 4: Rent -4 L. Net -4 L."}}, 5},
    };
    for (const Case& c : cases) {
        LedgerGame game(c.water);
        c.setup(game);
        // Sets day 4 as the one to close, which is why each log line above begins with that day.
        dayBefore(game, 4);
        EventList events;
        tickDayLedger(game.state, *game.db, events);
        EXPECT_EQ(events, c.events) << c.name;
        EXPECT_EQ(game.water(), c.waterAfter) << c.name;
        // The day is marked as done even when its lines wrote nothing to the log.
        EXPECT_EQ(game.state.ledgerDay, 4) << c.name;
    }
}

// Two days passed by an effect on day 3: the next run closes day 4 and day 5 in turn, each with
// its ledger and its events, and prints only day 5's papers.
TEST(DayLedger, SeveralDaysAtOnceEachGetTheirLedgerOnlyTheLastItsPapers) {
    LedgerGame game(0);
    game.db->config.daily = {dailyLine("Wages", 2)};
    game.db->config.events = {dayEvent("gust", 100, false)};
    game.db->config.court.report = {section("Weather", "Gusts so far: {count}")};
    game.state.ledgerDay = 3;
    // Today is day 3 and its ledger has run, so the two days passed below are the ones left to
    // close.
    game.state.dayOffset = 2;
    EventList events;
    Effects passTwo;
    passTwo.passDays = 2;
    runEffects(game.state, *game.db, passTwo, 1, events);
    // Passing days closes nothing by itself; the ledger work waits for the next tickDayLedger.
    ASSERT_EQ(events, EventList{});

    tickDayLedger(game.state, *game.db, events);
    // Day 4 is finished, ledger and then event, before day 5 begins. Closing both ledgers first
    // would change this order and what later conditions see.
    EXPECT_EQ(events, (EventList{WaterChanged{1, 2}, LogLine{"Day 4: Wages +2 L. Net +2 L."}, VarChanged{"count", 0, 1},
                                 WaterChanged{1, 2}, LogLine{"Day 5: Wages +2 L. Net +2 L."}, VarChanged{"count", 1, 2}}));
    EXPECT_EQ(game.state.ledgerDay, 5);
    // The count reads 2, so the page is printed after day 5's event has run.
    EXPECT_EQ(game.state.papers, (std::vector<DayPapers>{{5, {{"Weather", "Gusts so far: 2"}}}}));
    EXPECT_TRUE(game.state.papersUnread);
    // The event fired on both days but its id is listed once.
    EXPECT_EQ(game.state.eventsHappened, std::vector<std::string>{"gust"});
}

TEST(DayEvents, InOrderUpToTheDailyLimitOnceEventsOnlyOnce) {
    LedgerGame game;
    // With one place a day, rain's failed condition must not use it up, or flood behind it could
    // not fire.
    game.db->config.eventsPerDay = 1;
    // rain's condition never holds, so its 50% is never drawn; the others are certain, so nothing
    // draws and the generator stands still.
    game.db->config.events = {dayEvent("rain", 50, false, varAtLeast("count", 99)), dayEvent("flood", 100, true),
                              dayEvent("market", 100, false)};
    // A copy of the generator, compared after the loop: an event that is certain, or whose
    // condition fails, must leave it untouched so that later draws stay the same.
    const Rng before = game.state.rng;
    dayBefore(game, 2);
    std::vector<std::vector<std::string>> happened;
    std::vector<std::int32_t> counts;
    for (std::int32_t day = 2; day <= 4; ++day) {
        game.state.dayOffset = day - 1;
        EventList events;
        tickDayLedger(game.state, *game.db, events);
        happened.push_back(game.state.eventsHappened);
        counts.push_back(game.var("count"));
    }
    using Ids = std::vector<std::string>;
    // Flood comes first and takes day 2. As a once event already listed it is passed over on day
    // 3, which frees the place for market; on day 4 market fires again without a second entry.
    EXPECT_EQ(happened, (std::vector<Ids>{{"flood"}, {"flood", "market"}, {"flood", "market"}}));
    EXPECT_EQ(counts, (std::vector<std::int32_t>{1, 2, 3})) << "one event a day";
    EXPECT_EQ(game.state.rng, before);

    // Two a day: the certain ones both fire; none at all with a limit of 0.
    game.db->config.eventsPerDay = 2;
    // Forgetting what happened lets flood fire again, so both certain events fit into day 5's two
    // places and raise the count from 3 to 5.
    game.state.eventsHappened.clear();
    game.state.dayOffset = 4;
    EventList events;
    tickDayLedger(game.state, *game.db, events);
    EXPECT_EQ(events, (EventList{VarChanged{"count", 3, 4}, VarChanged{"count", 4, 5}}));
    game.db->config.eventsPerDay = 0;
    game.state.dayOffset = 5;
    events.clear();
    tickDayLedger(game.state, *game.db, events);
    EXPECT_EQ(events, EventList{});
    // A limit of 0 stops the events but not the closing of the day.
    EXPECT_EQ(game.state.ledgerDay, 6);

    // A chance between the ends draws from the state's generator when the condition holds.
    game.db->config.eventsPerDay = 1;
    game.db->config.events = {dayEvent("rain", 50, false)};
    game.state.dayOffset = 6;
    const Rng beforeRain = game.state.rng;
    tickDayLedger(game.state, *game.db, events);
    // Whether rain fired is left open, as that depends on the draw; what counts is that the
    // generator moved.
    EXPECT_NE(game.state.rng, beforeRain);
}

TEST(DayPapers, SectionsThatHoldWithTheirVariablesFilledIn) {
    LedgerGame game(2);
    // A variable and not the player's water, which is 2. The text shows 12 while the condition
    // asking for 10 litres fails, so the two can't be confused.
    game.set("water_left", 12);
    game.db->config.court.report = {section("Wells", "{water_left} litres left, says {nobody}."),
                                    section("Society", "Seen with a full flask.", waterAtLeast(10)),
                                    section("", "Nothing else.")};
    dayBefore(game, 2);
    EventList events;
    tickDayLedger(game.state, *game.db, events);
    EXPECT_EQ(events, EventList{});
    // A token that names no variable stays in the text as written, and a section with an empty
    // name is still printed.
    EXPECT_EQ(game.state.papers, (std::vector<DayPapers>{{2,
                                                          {{"Wells", "12 litres left, says {nobody}."},
                                                           {"", "Nothing else."}}}}));
    EXPECT_TRUE(game.state.papersUnread);

    // A page is printed even with nothing on it.
    game.db->config.court.report = {section("Society", "Seen with a full flask.", waterAtLeast(10))};
    // Cleared by hand, so that finding it set again shows the empty page counts as unread too.
    game.state.papersUnread = false;
    game.state.dayOffset = 2;
    tickDayLedger(game.state, *game.db, events);
    // The newest page is last in the list.
    EXPECT_EQ(game.state.papers.back(), (DayPapers{3, {}}));
    EXPECT_TRUE(game.state.papersUnread);
}

TEST(DayPapers, OnlyTheNewestPagesAreKept) {
    struct Case {
        std::int32_t keepDays;
        std::vector<std::int32_t> days;  // of the pages left
    };
    // Below 1 still keeps today's page.
    const std::vector<Case> cases = {{2, {2, 3}}, {5, {1, 2, 3}}, {1, {3}}, {0, {3}}, {-3, {3}}};
    for (const Case& c : cases) {
        LedgerGame game;
        game.db->config.court.report = {section("News", "Quiet.")};
        game.db->config.court.keepDays = c.keepDays;
        // Pages for days 1 and 2 are already there and the run adds day 3. Keeping 2 drops the
        // oldest, and keeping 5 has nothing to drop.
        game.state.papers = {{1, {}}, {2, {}}};
        dayBefore(game, 3);
        EventList events;
        tickDayLedger(game.state, *game.db, events);
        std::vector<std::int32_t> days;
        for (const DayPapers& page : game.state.papers) days.push_back(page.day);
        EXPECT_EQ(days, c.days) << "keepDays " << c.keepDays;
    }
}

}  // namespace
}  // namespace bw::test
