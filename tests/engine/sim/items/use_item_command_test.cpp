// Using an item: the refusals, an item used up before its effects run, medicine making a heal
// stronger, and chems: the dose that starts or is extended, the chance of a habit (doubled on a
// working dose, less the constitution correction), the habit fed, and the bonuses rebuilt.
#include "engine/sim/items/use_item_command.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <functional>
#include <vector>

#include "tests/engine/rules/combat_fixture.hpp"
#include "tests/engine/sim/sim_fixture.hpp"

namespace bw::test {
namespace {

// stim: a 6-hour chem of wits +2 feeding the "stims" habit (withdrawal wits -1); jolt feeds it too.
// salve heals 10 and stays. grit is the constitution.
std::unique_ptr<ContentDB> medicineCabinet(std::int32_t addictionChance) {
    auto db = combatGame();
    // Leaves room above the 50 hp the heal test starts from, so heals of 10 and 11 show whole in
    // the events and aren't cut at the maximum.
    db->config.combat.hpBase = 100;
    // Two items share one habit but keep separate doses, which lets a test tell what is kept by
    // item from what is kept by habit.
    for (const char* id : {"stim", "jolt"}) {
        ItemDef& chem = addItem(*db, id);
        chem.use.emplace().message = "Sharp.";
        chem.chem.emplace();
        chem.chem->hours = 6;
        chem.chem->bonuses = {{"wits", 2}};
        chem.chem->addiction = "stims";
        chem.chem->addictionChance = addictionChance;
        chem.chem->withdrawal = {{"wits", -1}};
    }
    ItemDef& salve = addItem(*db, "salve");
    salve.use.emplace().effects.heal = 10;
    salve.use->consumed = false;
    addItem(*db, "rock");
    return db;
}

// A seed for the state's generator under which a percent test at `yes` passes and at `no` fails.
Rng rngWhere(std::int32_t yes, std::int32_t no) {
    // Both copies make the same draw, so with `yes` one above `no` only one roll result fits, and
    // the search takes the first seed that gives it. `yes` must be the greater: otherwise no roll
    // could pass at one and fail at the other, and the loop would never end.
    for (std::uint64_t seed = 1;; ++seed) {
        Rng rng;
        rng.seed(seed, 7);
        // Rolling on copies hands the generator back undrawn, so the command under test makes the
        // very roll that was tried here.
        Rng a = rng, b = rng;
        if (a.chance(yes) && !b.chance(no)) return rng;
    }
}

TEST(UseItem, Refusals) {
    auto db = medicineCabinet(0);
    struct Case {
        const char* expected;  // empty: accepted
        const char* item;
        std::function<void(GameState&)> change;
    };
    // Two cases break two rules at once to pin the order of the checks: trading while dead gives
    // "busy", and dead without an inventory gives "you're dead".
    const std::vector<Case> cases = {
        {"", "canteen", [](GameState&) {}},
        {"busy", "canteen", [](GameState& s) {
             s.trade.emplace().player = 0;
             s.entities[0].combat->dead = true;
         }},
        {"busy", "canteen", [](GameState& s) { s.conversation.emplace().player = 0; }},
        {"you're dead", "canteen", [](GameState& s) {
             s.entities[0].combat->dead = true;
             s.entities[0].inventory.reset();
         }},
        {"no inventory", "canteen", [](GameState& s) { s.entities[0].inventory.reset(); }},
        {"no inventory", "canteen", [](GameState& s) { s.players.clear(); }},
        {"not carrying that", "stim", [](GameState&) {}},
        {"nothing to use it for", "rock", [](GameState&) {}},
        {"nothing to use it for", "ghost", [](GameState&) {}},
    };
    for (const Case& c : cases) {
        GameState state = gameWithPlayers(*db);
        // Ghost is carried though medicineCabinet adds no such item, and is refused just like
        // rock, which has no use part.
        kitOf(state).items = {{"canteen", 1}, {"rock", 1}, {"ghost", 1}};
        c.change(state);
        EXPECT_EQ(validateUseItem({state, *db, 0}, {c.item}),
                  *c.expected ? CommandVerdict::refuse(c.expected) : CommandVerdict::accept())
            << c.expected << " " << c.item;
    }
}

TEST(UseItem, TheLastCopyIsUsedUpThenItsEffectsRun) {
    auto db = medicineCabinet(0);  // the sample's canteen: "You drink.", water +1, used up
    GameState state = gameWithPlayers(*db);
    Kit& kit = kitOf(state);
    kit.items = {{"canteen", 1}};
    // The slot names its item by id, so using up the last copy has to clear it too, or it would
    // name something no longer carried.
    kit.trinket = "canteen";
    kit.water = 2;
    // The use is reported before its effect, and WaterChanged carries the amount gained, 1, not
    // the new total of 3.
    EXPECT_EQ(applyUseItem({state, *db, 0}, {"canteen"}),
              (EventList{ItemUsed{1, "canteen", "You drink."}, WaterChanged{1, 1}}));
    EXPECT_TRUE(kit.items.empty());
    EXPECT_EQ(kit.trinket, "");
    EXPECT_EQ(kit.water, 3);
}

TEST(UseItem, MedicineMakesAHealStronger) {
    auto db = medicineCabinet(0);
    db->config.skillUses.medicine = "locks";
    db->config.skillUses.medicinePivot = 15;
    db->config.skillUses.medicinePercent = 50;
    struct Case {
        const char* name;
        std::int32_t locks, heal, expected;
    };
    // The bonus in percent is (skill - 15) x 50 / 100 in whole numbers, never below 0. A skill of
    // 35 gives 20 x 50 / 100 = 10 percent, so 10 becomes 11. The INT_MAX case goes far past 32
    // bits and must stop at the limit instead of wrapping.
    const std::vector<Case> cases = {
        {"at the pivot: no bonus", 15, 10, 10},
        {"one above: 50 / 100 truncates to nothing", 16, 10, 10},
        {"twenty above: +10 percent", 35, 10, 11},
        {"below the pivot never weakens", 0, 10, 10},
        {"far above clamps", INT_MAX, 1000, INT_MAX},
    };
    for (const Case& c : cases) {
        CharacterSheet sheet;
        sheet.skills = {{"locks", c.locks}};
        EXPECT_EQ(medicineHeal(*db, sheet, c.heal), c.expected) << c.name;
    }

    GameState state = gameWithPlayers(*db);
    kitOf(state).items = {{"salve", 1}};
    // The same numbers as the 35 case above, now through the command, to show that the heal effect
    // passes through medicineHeal.
    sheetOf(state).skills = {{"locks", 35}};
    state.entities[0].combat->hp = 50;
    EXPECT_EQ(applyUseItem({state, *db, 0}, {"salve"}), (EventList{ItemUsed{1, "salve", ""}, HpChanged{1, 11}}));
    EXPECT_EQ(kitOf(state).items, (std::vector<KitItem>{{"salve", 1}})) << "not used up";

    // With no medicine skill named the bonus is off: the same sheet, still at locks 35, heals the
    // plain 10.
    db->config.skillUses.medicine.clear();
    state.entities[0].combat->hp = 50;
    EXPECT_EQ(applyUseItem({state, *db, 0}, {"salve"}), (EventList{ItemUsed{1, "salve", ""}, HpChanged{1, 10}}));
}

TEST(UseItem, AChemsDoseStartsThenExtendsAndItsBonusesWork) {
    auto db = medicineCabinet(0);
    GameState state = gameWithPlayers(*db);
    kitOf(state).items = {{"stim", 3}};
    const Rng before = state.rng;
    state.tick = 100;  // the sample's day is 7200 ticks: 300 an hour
    EXPECT_EQ(applyUseItem({state, *db, 0}, {"stim"}), (EventList{ItemUsed{1, "stim", "Sharp."}}));
    CharacterSheet& sheet = sheetOf(state);
    EXPECT_EQ(sheet.chems, (std::vector<ChemDose>{{"stim", 1900}}));
    EXPECT_EQ(sheet.dosed, (std::vector<IdValue>{{"wits", 2}}));
    EXPECT_TRUE(sheet.habits.empty());
    EXPECT_EQ(state.rng, before) << "a chance of 0 draws nothing";

    // 1000 + 6 x 300 = 2800 replaces the old end of 1900. The time left isn't added on top, and no
    // second entry appears.
    state.tick = 1000;
    applyUseItem({state, *db, 0}, {"stim"});
    EXPECT_EQ(sheet.chems, (std::vector<ChemDose>{{"stim", 2800}})) << "the same dose, extended";
    // From tick 0 the dose would end at 1800, before the 2800 already held, so the later end is
    // kept.
    state.tick = 0;
    applyUseItem({state, *db, 0}, {"stim"});
    EXPECT_EQ(sheet.chems, (std::vector<ChemDose>{{"stim", 2800}})) << "a dose never shortens";

    // Without a day length the hour is 14400 / 24 = 600 ticks, so six hours end at 3600. Jolt gets
    // its own entry, since doses are kept by item even when the habit is shared.
    db->config.ticksPerDay = 0;
    applyUseItem({state, *db, 0}, {"jolt"});
    EXPECT_EQ(sheet.chems, (std::vector<ChemDose>{{"stim", 2800}, {"jolt", 3600}})) << "a day of 14400 ticks";
}

TEST(UseItem, TheChanceOfAHabit) {
    struct Case {
        const char* name;
        std::int32_t addictionChance, grit;
        const char* working;  // a dose already working, or ""
        std::int32_t chance;  // what the roll is made at
        const char* addictionName;
    };
    // Each point of grit away from 5 moves the chance by 2. Doubling comes first: 30 x 2 - 6 = 54,
    // where the other order would give (30 - 6) x 2 = 48. Grit 1 adds 8, so 70 becomes 78.
    const std::vector<Case> cases = {
        {"constitution 8 takes 6 off, but at least 1", 5, 8, "", 1, ""},
        {"a working dose doubles it", 30, 5, "stim", 60, "the needle"},
        {"so does a dose of another item of the habit", 30, 5, "jolt", 60, ""},
        {"doubled before the constitution", 30, 8, "stim", 54, ""},
        {"weak constitution adds, up to 100", 70, 1, "", 78, ""},
    };
    for (const Case& c : cases) {
        // Each chance is pinned from both sides: the hooked generator would miss at one point
        // less, and the other would hook at one point more.
        for (const bool hooked : {true, false}) {
            auto db = medicineCabinet(c.addictionChance);
            db->items["stim"].chem->addictionName = c.addictionName;
            GameState state = gameWithPlayers(*db);
            kitOf(state).items = {{"stim", 1}};
            sheetOf(state).attributes = {{"grit", c.grit}, {"wits", 5}};
            if (*c.working) sheetOf(state).chems = {{c.working, 50}};
            // A generator under which the roll at the right chance decides, and one a point off the other way.
            state.rng = hooked ? rngWhere(c.chance, c.chance - 1) : rngWhere(c.chance + 1, c.chance);
            // One roll at the right chance on a copy gives the state the command must leave
            // behind, so a missing or second draw fails the test.
            Rng expected = state.rng;
            expected.chance(c.chance);

            const EventList events = applyUseItem({state, *db, 0}, {"stim"});
            EXPECT_EQ(state.rng, expected) << c.name;
            // The message uses addictionName when there is one, else the id of the habit.
            const std::string name = *c.addictionName ? c.addictionName : "stims";
            EventList wanted{ItemUsed{1, "stim", "Sharp."}};
            if (hooked) wanted.push_back(LogLine{"You're hooked on " + name + ". It'll want feeding."});
            EXPECT_EQ(events, wanted) << c.name << (hooked ? ": hooked" : ": not hooked");
            const std::vector<Habit> habits = hooked ? std::vector<Habit>{{"stims", "stim", 0}} : std::vector<Habit>{};
            EXPECT_EQ(sheetOf(state).habits, habits) << c.name;
        }
    }
}

TEST(UseItem, AHabitHeldIsFedWithoutARoll) {
    // The chance is well above 0, so an untouched generator can only come from the habit already
    // being held.
    auto db = medicineCabinet(50);
    GameState state = gameWithPlayers(*db);
    kitOf(state).items = {{"jolt", 1}};
    CharacterSheet& sheet = sheetOf(state);
    sheet.habits = {{"stims", "stim", 10}};
    // The bonuses are rebuilt and not added to: the result is 2, where adding the dose to the -1
    // would leave 1.
    sheet.dosed = {{"wits", -1}};  // in withdrawal
    state.tick = 500;
    const Rng before = state.rng;
    EXPECT_EQ(applyUseItem({state, *db, 0}, {"jolt"}), (EventList{ItemUsed{1, "jolt", "Sharp."}}));
    EXPECT_EQ(state.rng, before);
    // Jolt feeds the habit at tick 500, but the entry goes on naming stim, the item it was made
    // with.
    EXPECT_EQ(sheet.habits, (std::vector<Habit>{{"stims", "stim", 500}}));
    EXPECT_EQ(sheet.dosed, (std::vector<IdValue>{{"wits", 2}})) << "the withdrawal stops, the bonus works";
}

}  // namespace
}  // namespace bw::test
