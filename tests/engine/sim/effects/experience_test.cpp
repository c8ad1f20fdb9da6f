// Experience: XP raised by perks, one level-up event per level with its pick and skill points, the
// highest level the totals allow, and a dialogue step's XP paid once per game whoever chooses it.
#include "engine/sim/effects/experience.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

// One state runs through all the steps, so each row starts from the XP and level the row before it
// left. Adding or moving a row shifts the expected numbers of those after it.
TEST(GrantXp, LevelsUpOncePerTotalPassedWithPicksAndSkillPoints) {
    auto db = sampleGame();
    // The totals are cumulative and reaching one exactly is enough: 300 XP gives level 3, not 2.
    // Three totals allow four levels.
    db->config.levelXp = {100, 300, 600};
    // Picks fall on even levels, so the events for levels 2 and 4 carry 1 and the one for level 3
    // carries 0.
    db->config.perkEveryLevels = 2;
    // Each level is worth 1 + 5 x 2 = 11 skill points with these three settings.
    db->config.progression.skillPointsBase = 1;
    db->config.progression.skillPointsAttribute = "wits";  // 5 by default
    db->config.progression.skillPointsPerAttribute = 2;
    GameState state = wellsGame();
    CharacterSheet& sheet = *state.findEntity(1)->sheet;
    struct Step {
        const char* name;
        std::uint32_t entity;
        std::int32_t amount;
        EventList events;
        std::int32_t xp, level;
    };
    // The fifth row adds 201 to 99 and lands on 300, passing two totals in one call, which must
    // give two events in level order. The last row would overflow 100600 + INT_MAX, so the stored
    // XP stops at INT_MAX.
    const std::vector<Step> steps = {
        {"short of the first total", 1, 99, {}, 99, 1},
        {"nothing for 0", 1, 0, {}, 99, 1},
        {"nothing for less", 1, -50, {}, 99, 1},
        {"nobody", 99, 500, {}, 99, 1},
        {"two levels at once", 1, 201, {LevelledUp{1, 2, 1, 11}, LevelledUp{1, 3, 0, 11}}, 300, 3},
        {"to the last level", 1, 300, {LevelledUp{1, 4, 1, 11}}, 600, 4},
        {"never past the totals + 1", 1, 100000, {}, 100600, 4},
        {"clamped, not wrapped", 1, INT_MAX, {}, INT_MAX, 4},
    };
    for (const Step& step : steps) {
        EXPECT_EQ(grantXp(state, *db, step.entity, step.amount), step.events) << step.name;
        EXPECT_EQ(sheet.xp, step.xp) << step.name;
        EXPECT_EQ(sheet.level, step.level) << step.name;
    }
    // Picks and points add up on the sheet as well as in the events: one pick each at levels 2 and
    // 4, and 3 levels x 11 points.
    EXPECT_EQ(sheet.perkPicks, 2);
    EXPECT_EQ(sheet.skillPoints, 33);
}

TEST(GrantXp, PerksRaiseTheAmountAndNegativeSkillPointsGiveNone) {
    auto db = sampleGame();
    PerkDef learner;
    learner.id = "learner";
    learner.name = "Learner";
    PerkEffects effects;
    // 70 XP alone would miss the only total of 100. With half as much again it becomes 105, so the
    // level-up shows that the raised amount is what counts.
    effects.xpPercent = 50;
    learner.ranks.push_back(PerkRank{"", "", Condition{}, effects});
    db->perks["learner"] = learner;
    db->config.levelXp = {100};
    db->config.progression.skillPointsBase = 0;
    db->config.progression.skillPointsAttribute = "grit";
    db->config.progression.skillPointsPerAttribute = 1;
    GameState state = wellsGame();
    CharacterSheet& sheet = *state.findEntity(1)->sheet;
    sheet.perks = {PerkHeld{"learner", 1}};
    // The formula gives 0 + (-3 x 1) = -3 points. The event must report 0, or a level-up would
    // take skill points away.
    sheet.attributes = {{"grit", -3}};
    EXPECT_EQ(grantXp(state, *db, 1, 70), (EventList{LevelledUp{1, 2, 0, 0}}));
    EXPECT_EQ(sheet.xp, 105);
    Entity& npc = *state.findEntity(2);
    // Entity 2 still exists but has no sheet, which is a different path from the unknown id 99 in
    // the test above.
    npc.sheet.reset();
    EXPECT_EQ(grantXp(state, *db, 2, 500), EventList{}) << "no sheet";
}

TEST(PayDialogueXpOnce, AStepPaysOnceWhoeverChoosesIt) {
    GameState state = wellsGame();
    addPlayer(state, 1, standingCharacter(3, {1, 1}));
    Effects paying;
    paying.xp = 25;
    // Water rides along with the XP so that the unpaid result shows only the XP being withheld;
    // the other effects of the step still apply on a repeat.
    paying.water = 1;
    Effects unpaid = paying;
    unpaid.xp = 0;
    struct Step {
        const char* name;
        std::string key;
        std::uint32_t entity;
        const Effects& expected;
    };
    const std::vector<Step> steps = {
        {"first time", "warden:start#0", 1, paying},
        {"again", "warden:start#0", 1, unpaid},
        {"by the other player", "warden:start#0", 3, unpaid},
        {"another step", "warden:start#1", 3, paying},
        {"already paid to player 0 alone", "warden:old#0", 3, paying},
        {"player 0 again", "warden:old#0", 1, unpaid},
    };
    // This entry marks the step as paid to player 0 only, so it does not stop entity 3 from being
    // paid. That payment adds the entry for everyone, and the old one stays beside it.
    state.xpPaid = {"0/warden:old#0"};
    for (const Step& step : steps)
        EXPECT_EQ(payDialogueXpOnce(state, paying, step.key, step.entity), step.expected) << step.name;
    // The list is kept sorted and without duplicates: the old step was paid last but comes first,
    // and "*" sorts before "0". Repeated choices add nothing.
    EXPECT_EQ(state.xpPaid, (std::vector<std::string>{"*/warden:old#0", "*/warden:start#0", "*/warden:start#1",
                                                     "0/warden:old#0"}));
    Effects none;
    none.water = 1;
    EXPECT_EQ(payDialogueXpOnce(state, none, "warden:free#0", 1), none);
    EXPECT_EQ(state.xpPaid.size(), 4u) << "nothing to pay marks nothing";
}

}  // namespace
}  // namespace bw::test
