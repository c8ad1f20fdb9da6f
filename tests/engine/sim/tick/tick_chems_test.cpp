// Chems over time: doses wear off on the 30-tick beat by the clock, the shakes when the last dose
// feeding a habit goes (doses running out together counted one at a time), silence for companions,
// NPCs and vanished items, habits fading after their clean days, and the bonuses rebuilt.
#include "engine/sim/tick/tick_chems.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <vector>

#include "tests/engine/rules/combat_fixture.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// dust and grit both feed the dust habit ("Dust"; clean after 3 days; wits +2 while dosed, -1 in
// withdrawal); brew is a chem without a habit. A day is 1000 ticks.
struct Chemist {
    std::unique_ptr<ContentDB> db = combatGame();
    GameState state = wellsGame();  // player 0 is entity 1, the warden Osk entity 2

    Chemist() {
        // Together with the three clean days below this gives the tests round sums: a habit last
        // fed at tick 5000 is clean at 5000 + 3 * 1000 = 8000.
        db->config.ticksPerDay = 1000;
        for (const char* id : {"dust", "grit"}) {
            ChemDef& chem = addItem(*db, id).chem.emplace();
            // The two items share one habit id, so a dose of either can keep the other's
            // withdrawal away. The habit id also equals an item id, which matters when a message
            // falls back from the name to the id.
            chem.addiction = "dust";
            chem.addictionName = "Dust";
            chem.cleanDays = 3;
            chem.bonuses = {{"wits", 2}};
            chem.withdrawal = {{"wits", -1}};
        }
        addItem(*db, "brew").chem.emplace().bonuses = {{"grit", 1}};
    }

    // The entity has to exist and carry a sheet, because both are dereferenced without a check.
    CharacterSheet& sheet(std::uint32_t entity = 1) { return *state.findEntity(entity)->sheet; }

    // One pass at this tick, the clock reading `clock`.
    EventList passAt(std::uint64_t tick, std::uint64_t clock) {
        state.tick = tick;
        // The clock is the tick plus this offset, so a pass at tick 30 with the clock at 100
        // stores 70. The subtraction is unsigned: pass a clock no smaller than the tick, or the
        // offset wraps.
        state.clockOffset = clock - tick;
        EventList events;
        tickChems(state, *db, events);
        return events;
    }
};

TEST(Chems, ADoseWearsOffOnTheNextMultipleOf30ByTheClock) {
    Chemist lab;
    lab.sheet().chems = {{"brew", 100}};
    // Put in by hand to match brew's bonus, so that finding it empty at the end proves the pass
    // rebuilt the bonuses after the dose went.
    lab.sheet().dosed = {{"grit", 1}};
    // The clock is well past the dose's end at 100, but 101 is no multiple of 30, so the beat is
    // judged by the tick and not by the clock.
    EXPECT_EQ(lab.passAt(101, 200), EventList{}) << "between beats nothing wears off";
    EXPECT_EQ(lab.passAt(90, 99), EventList{}) << "not due yet";
    EXPECT_EQ(lab.sheet().chems.size(), 1u);
    // Reaching the end is enough: at clock 99 the dose still worked, at exactly 100 it goes.
    EXPECT_EQ(lab.passAt(30, 100), EventList{LogLine{"brew wears off."}}) << "due at the clock, whatever the tick";
    EXPECT_TRUE(lab.sheet().chems.empty());
    EXPECT_TRUE(lab.sheet().dosed.empty());
}

TEST(Chems, TheShakesStartWhenTheLastDoseOfAHabitGoes) {
    struct Case {
        const char* name;
        std::vector<ChemDose> doses;
        std::uint64_t clock;
        EventList events;
        // A fed habit gives the bonus alone, wits +2 and not +2 - 1; once nothing feeds it, the
        // withdrawal's -1 stands in its place.
        std::vector<IdValue> dosed;
    };
    // In the two-dose case at clock 120, dust ended at 100 and grit at 110, so neither can feed
    // the habit for the other and both lines report the shakes. A further dust dose lasting until
    // 300 silences both and keeps wits at +2.
    const std::vector<Case> cases = {
        {"the first of two wears off quietly", {{"dust", 100}, {"grit", 200}}, 120, {LogLine{"dust wears off."}},
         {{"wits", 2}}},
        {"the last one brings the shakes", {{"grit", 200}}, 210, {LogLine{"grit wears off. The shakes start."}},
         {{"wits", -1}}},
        {"another habit's dose doesn't feed this one", {{"dust", 100}, {"brew", 900}}, 120,
         {LogLine{"dust wears off. The shakes start."}}, {{"grit", 1}, {"wits", -1}}},
        // Neither counts on the other, since both are due.
        {"two running out in one pass", {{"dust", 100}, {"brew", 500}, {"grit", 110}}, 120,
         {LogLine{"dust wears off. The shakes start."}, LogLine{"grit wears off. The shakes start."}},
         {{"grit", 1}, {"wits", -1}}},
        {"a third still working", {{"dust", 100}, {"grit", 110}, {"dust", 300}}, 120,
         {LogLine{"dust wears off."}, LogLine{"grit wears off."}}, {{"wits", 2}}},
        {"a vanished item goes without a line", {{"ghost", 100}, {"grit", 300}}, 120, {}, {{"wits", 2}}},
    };
    for (const Case& c : cases) {
        Chemist lab;
        lab.sheet().chems = c.doses;
        // Last fed at 100, this habit would be clean at 3100, far beyond the clocks used here, so
        // no case mixes fading into the wearing off.
        lab.sheet().habits = {{"dust", "dust", 100}};
        EXPECT_EQ(lab.passAt(120, c.clock), c.events) << c.name;
        EXPECT_EQ(lab.sheet().dosed, c.dosed) << c.name;
        EXPECT_EQ(lab.sheet().habits.size(), 1u) << c.name;
    }

    // Without the habit a dose of its chem just wears off.
    Chemist lab;
    // No habit is set on this sheet, so the line must come without the shakes although dust can be
    // addictive.
    lab.sheet().chems = {{"dust", 100}};
    EXPECT_EQ(lab.passAt(120, 120), EventList{LogLine{"dust wears off."}});
}

TEST(Chems, CompanionsAndNpcsGoQuiet) {
    Chemist lab;
    Entity vell = standingCharacter(3, {2, 2});
    vell.companion = true;
    addEntity(lab.state, vell);
    for (std::uint32_t id : {2u, 3u}) {
        lab.sheet(id).chems = {{"dust", 100}, {"brew", 110}};
        // By clock 6000 both habits are over: dust is clean at 3000, and gin, whose item isn't in
        // the content, at 5000. The doses end in the same pass and don't hold the fading back.
        lab.sheet(id).habits = {{"dust", "dust", 0}, {"gin", "ghost", 0}};
    }
    lab.sheet().chems = {{"brew", 7000}};  // the player's still works
    EXPECT_EQ(lab.passAt(6000, 6000), EventList{});
    for (std::uint32_t id : {2u, 3u}) {
        EXPECT_TRUE(lab.sheet(id).chems.empty()) << id;
        EXPECT_TRUE(lab.sheet(id).habits.empty()) << id;
        EXPECT_TRUE(lab.sheet(id).dosed.empty()) << id;
    }
}

// dust: 3 clean days of 1000 ticks after a last dose at 5000.
TEST(Chems, AHabitFadesAfterItsCleanDaysUnfed) {
    struct Case {
        const char* name;
        std::uint64_t now;
        bool fades;
        const char* line;  // empty: none
        // Adjusts one thing before the call; the last argument turns the player into a companion
        // when set to false.
        std::function<void(Chemist&, CharacterSheet&, Habit&, bool&)> change;
    };
    // The limits are last dose plus clean days times day length: 5000 + 3 * 1000 = 8000, 5000 + 5
    // * 1000 = 10000 for an unknown item, and 5000 + 3 * 14400 = 48200 when the day length is 0.
    // The limit itself already counts as clean.
    const std::vector<Case> cases = {
        {"a tick too soon", 7999, false, "", {}},
        {"clean", 8000, true, "You've gone 3 days without Dust. The habit's gone quiet.", {}},
        {"fed by a working dose", 9000, false, "", [](Chemist&, CharacterSheet& s, Habit&, bool&) {
             s.chems = {{"grit", 9500}};
         }},
        {"its name, or its id", 8000, true, "You've gone 3 days without dust. The habit's gone quiet.",
         [](Chemist& lab, CharacterSheet&, Habit&, bool&) { lab.db->items["dust"].chem->addictionName.clear(); }},
        {"a vanished item counts 5 days", 9999, false, "", [](Chemist&, CharacterSheet&, Habit& h, bool&) {
             h.item = "ghost";
         }},
        {"and then names its habit by id", 10000, true, "You've gone 5 days without dust. The habit's gone quiet.",
         [](Chemist&, CharacterSheet&, Habit& h, bool&) { h.item = "ghost"; }},
        {"a clock without days counts 14400 a day", 48199, false, "", [](Chemist& lab, CharacterSheet&, Habit&, bool&) {
             lab.db->config.ticksPerDay = 0;
         }},
        {"and so fades at 48200", 48200, true, "You've gone 3 days without Dust. The habit's gone quiet.",
         [](Chemist& lab, CharacterSheet&, Habit&, bool&) { lab.db->config.ticksPerDay = 0; }},
        {"a companion's fades in silence", 8000, true, "", [](Chemist&, CharacterSheet&, Habit&, bool& player) {
             player = false;
         }},
        {"a last dose at the clock's end never wraps round", std::numeric_limits<std::uint64_t>::max() - 1, false,
         "", [](Chemist&, CharacterSheet&, Habit& h, bool&) { h.lastDose = std::numeric_limits<std::uint64_t>::max() - 2; }},
    };
    // In the last case one tick has passed since the dose. Adding 3000 to a dose that close to the
    // 64-bit maximum would wrap to 2997 and make the habit look long clean.
    for (const Case& c : cases) {
        Chemist lab;
        CharacterSheet sheet;
        Habit habit{"dust", "dust", 5000};
        bool player = true;
        // Calling an empty std::function throws, so cases without a change skip it.
        if (c.change) c.change(lab, sheet, habit, player);
        EventList events;
        // The result and the log line are checked apart, since a companion's habit returns true
        // while writing nothing.
        EXPECT_EQ(habitFades(*lab.db, sheet, c.now, player, events, habit), c.fades) << c.name;
        EXPECT_EQ(events, *c.line ? EventList{LogLine{c.line}} : EventList{}) << c.name;
    }
}

TEST(Chems, FadedHabitsLeaveTheOthersInOrderAndTheirWithdrawalGoes) {
    Chemist lab;
    addItem(*lab.db, "leaf").chem.emplace().addiction = "leaf";
    lab.db->items["leaf"].chem->cleanDays = 10;
    lab.db->items["leaf"].chem->withdrawal = {{"grit", -2}};
    // Clean at 10000 for leaf, 8000 for dust and 12000 for gin, which falls back to 5 days. The
    // one that fades stands in the middle, so a removal that reordered the rest would show.
    lab.sheet().habits = {{"leaf", "leaf", 0}, {"dust", "dust", 5000}, {"gin", "ghost", 7000}};
    // The two withdrawals as they stand before the pass; gin adds nothing, its item being unknown.
    lab.sheet().dosed = {{"grit", -2}, {"wits", -1}};
    EXPECT_EQ(lab.passAt(7980, 7980), EventList{}) << "clock tick 7980: nothing is clean yet";
    // 7980 and 8010 are neighbouring beats, so a habit clean at 8000 waits ten ticks for the pass
    // that removes it.
    EXPECT_EQ(lab.passAt(8010, 8010),
              EventList{LogLine{"You've gone 3 days without Dust. The habit's gone quiet."}});
    EXPECT_EQ(lab.sheet().habits, (std::vector<Habit>{{"leaf", "leaf", 0}, {"gin", "ghost", 7000}}));
    EXPECT_EQ(lab.sheet().dosed, (std::vector<IdValue>{{"grit", -2}}));
}

}  // namespace
}  // namespace bw::test
