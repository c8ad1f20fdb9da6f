// The bonuses of chems on a sheet: working doses, then the withdrawal of habits no dose feeds,
// merged by id in that order; items without a chem part give nothing.
#include "engine/rules/dosed_bonuses.hpp"

#include <gtest/gtest.h>

#include <vector>

#include "tests/engine/rules/combat_fixture.hpp"

namespace bw::test {
namespace {

// Puts doses and habits on a fresh sheet, runs rebuildDosed and compares the whole list, order
// included. The addiction id ties a dose to a habit: stim and pill share "dust", so a pill also
// feeds a habit got from stim.
TEST(RebuildDosed, DosesThenUnfedHabitsMergedById) {
    auto db = combatGame();
    const auto chem = [&](const char* id, const char* addiction, std::vector<IdValue> bonuses,
                          std::vector<IdValue> withdrawal) {
        addChem(*db, id, 0, 0, addiction);
        // addChem has to run first, as it gives the item the chem part used here.
        ChemDef& def = *db->items[id].chem;
        def.bonuses = std::move(bonuses);
        def.withdrawal = std::move(withdrawal);
    };
    chem("stim", "dust", {{"blades", 5}, {"grit", 1}}, {{"blades", -4}});
    chem("pill", "dust", {{"wits", 2}}, {{"wits", -1}});
    chem("brew", "drink", {{"grit", 2}}, {{"blades", -2}, {"wits", -3}});
    addItem(*db, "bread");
    struct Case {
        const char* name;
        std::vector<ChemDose> doses;
        std::vector<Habit> habits;
        std::vector<IdValue> dosed;
    };
    // An id keeps the place where it first appeared. Pill gives wits 2, then the unfed brew takes
    // 3 and adds blades: wits -1, blades -2.
    const std::vector<Case> cases = {
        {"nothing", {}, {}, {}},
        {"doses in order, the same id summed", {{"brew", 9}, {"stim", 9}}, {}, {{"grit", 3}, {"blades", 5}}},
        {"a fed habit takes nothing", {{"pill", 9}}, {{"dust", "stim", 0}}, {{"wits", 2}}},
        {"an unfed habit withdraws by its own item", {{"pill", 9}}, {{"drink", "brew", 0}},
         {{"wits", -1}, {"blades", -2}}},
        {"items without a chem part", {{"bread", 9}, {"ghost", 9}}, {{"drink", "bread", 0}}, {}},
    };
    for (const Case& c : cases) {
        CharacterSheet sheet;
        sheet.chems = c.doses;
        sheet.habits = c.habits;
        // A leftover entry shows that the list is replaced, not added to.
        sheet.dosed = {{"stale", 9}};
        rebuildDosed(*db, sheet);
        EXPECT_EQ(sheet.dosed, c.dosed) << c.name;
    }
}

}  // namespace
}  // namespace bw::test
