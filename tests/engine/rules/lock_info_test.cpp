// The lock a character faces through a target id: the skill it comes nearest with (the first on a
// tie, the second only when strictly nearer, none beyond 25 short), and no lock at all for anything
// but a locked object or for an actor without a sheet. Keys play no part.
#include "engine/rules/lock_info.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/engine/state/world_fixture.hpp"

namespace bw::test {
namespace {

StatDef skillDef(std::string id, std::string name) {
    StatDef def;
    def.id = std::move(id);
    def.name = std::move(name);
    return def;
}

class LockInfoOf : public ::testing::Test {
protected:
    LockInfoOf() : db(worldSource()), yard(openMap("yard", 4, 3)) {
        db.stats.skills = {skillDef("picking", "Picking"), skillDef("prying", "Prying")};
        ObjectPlacement vault = placed("vault", "door", {2, 1});
        vault.lock = LockDef{"letter", "picking", 40, "prying", 30};
        yard.objects = {vault, placed("plain", "door", {3, 1})};
        state.map = "yard";
        Entity player = actor(1, "", {0, 1});
        player.sheet.emplace();
        player.inventory.emplace();
        state.entities = {player};
        state.players = {{0, 1}};
    }

    LockInfo infoFor(std::string_view target) const {
        return lockInfo(state, db, yard, state.entities[0], target, 0);
    }

    ContentDB db;
    MapDoc yard;
    GameState state;
};

TEST_F(LockInfoOf, TheNearestSkillWithinAMinigamesReach) {
    struct Case {
        std::int32_t picking;
        std::int32_t prying;
        std::string skill;  // empty: none
        std::int32_t needed;
    };
    const std::vector<Case> cases = {
        {40, 0, "picking", 40},  // met, against 30 short
        {15, 5, "picking", 40},  // both 25 short: the first
        {15, 6, "prying", 30},   // the second one nearer
        {0, 5, "prying", 30},    // the first 40 short
        {90, 90, "prying", 30},  // both met: the larger margin
        {14, 4, "", 0},          // both 26 short
    };
    for (const Case& c : cases) {
        state.entities[0].sheet->skills = {{"picking", c.picking}, {"prying", c.prying}};
        const LockInfo info = infoFor("vault");
        ASSERT_TRUE(info.lock) << c.picking << "/" << c.prying;
        EXPECT_EQ(*info.lock, (LockDef{"letter", "picking", 40, "prying", 30}));
        EXPECT_EQ(info.skill, c.skill) << c.picking << "/" << c.prying;
        EXPECT_EQ(info.needed, c.needed) << c.picking << "/" << c.prying;
    }
}

TEST_F(LockInfoOf, NoLockButForALockedObjectAndASheet) {
    state.entities[0].inventory->items = {{"letter", 1}};  // the key: no matter here
    const LockInfo plain = infoFor("plain");
    ASSERT_TRUE(plain.target);
    EXPECT_EQ(plain.target->pos, (TilePos{3, 1}));
    EXPECT_FALSE(plain.lock);
    EXPECT_EQ(plain.skill, "");

    const LockInfo nothing = infoFor("nowhere");
    EXPECT_FALSE(nothing.target);
    EXPECT_FALSE(nothing.lock);

    state.entities[0].sheet.reset();
    const LockInfo sheetless = infoFor("vault");
    EXPECT_TRUE(sheetless.target);
    EXPECT_FALSE(sheetless.lock);
    EXPECT_EQ(sheetless.skill, "");
}

}  // namespace
}  // namespace bw::test
