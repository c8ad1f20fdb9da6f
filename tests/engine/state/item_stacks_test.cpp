// Stack arithmetic: adding in stacks of the item's size, removing from the last stack back,
// counting and weighing in 64 bits with a clamp, and putting clothes back on.
#include "engine/state/item_stacks.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "tests/engine/state/world_fixture.hpp"

namespace bw {
namespace {

using Stacks = std::vector<KitItem>;
constexpr std::int32_t kMax = std::numeric_limits<std::int32_t>::max();

class ItemStacks : public ::testing::Test {
protected:
    ItemStacks() : db(test::worldSource()) {}
    ContentDB db;
};

TEST_F(ItemStacks, AddTopsUpInListOrderThenAppends) {
    struct Case {
        const char* name;
        Stacks before;
        const char* item;
        std::int32_t n;
        Stacks after;
    };
    // canteen stacks to 5; knife to 1; "pebble" is unknown to the content.
    const std::vector<Case> cases = {
        {"tops up, then a new full stack", {{"canteen", 3}}, "canteen", 7, {{"canteen", 5}, {"canteen", 5}}},
        {"every short stack in order", {{"canteen", 4}, {"knife", 1}, {"canteen", 1}}, "canteen", 6,
         {{"canteen", 5}, {"knife", 1}, {"canteen", 5}, {"canteen", 1}}},
        {"a full stack is passed over", {{"canteen", 5}}, "canteen", 2, {{"canteen", 5}, {"canteen", 2}}},
        {"unknown items stack one each", {}, "pebble", 3, {{"pebble", 1}, {"pebble", 1}, {"pebble", 1}}},
        {"nothing for zero", {{"canteen", 1}}, "canteen", 0, {{"canteen", 1}}},
        {"nothing for a negative count", {{"canteen", 1}}, "canteen", -4, {{"canteen", 1}}},
        {"an oversized stack stays as it is", {{"canteen", 9}}, "canteen", 1, {{"canteen", 9}, {"canteen", 1}}},
        {"the total stops at INT32_MAX", {{"anvil", kMax - 3}}, "anvil", 10, {{"anvil", kMax - 3}, {"anvil", 3}}},
    };
    for (const Case& c : cases) {
        Stacks stacks = c.before;
        addItems(stacks, db, c.item, c.n);
        EXPECT_EQ(stacks, c.after) << c.name;
    }
}

TEST_F(ItemStacks, RemoveTakesFromTheLastStackBack) {
    struct Case {
        const char* name;
        Stacks before;
        std::int32_t n;
        std::int32_t taken;
        Stacks after;
    };
    const std::vector<Case> cases = {
        {"empties the last, leaves the first short", {{"canteen", 2}, {"canteen", 3}}, 4, 4, {{"canteen", 1}}},
        {"not enough: all there is", {{"canteen", 2}, {"canteen", 3}}, 10, 5, {}},
        {"other items keep their order", {{"canteen", 2}, {"knife", 1}, {"canteen", 3}, {"hat", 1}}, 3, 3,
         {{"canteen", 2}, {"knife", 1}, {"hat", 1}}},
        {"a stack exactly used up goes", {{"canteen", 3}}, 3, 3, {}},
        {"zero takes nothing", {{"canteen", 3}}, 0, 0, {{"canteen", 3}}},
        {"none of the item", {{"knife", 1}}, 2, 0, {{"knife", 1}}},
        {"an empty list", {}, 2, 0, {}},
        // Stacks of 0 or fewer (bad content, an NPC's override) give nothing and go.
        {"a negative stack gives nothing", {{"canteen", 3}, {"canteen", -5}}, 3, 3, {}},
        {"a negative stack alone", {{"knife", 1}, {"canteen", -5}}, 2, 0, {{"knife", 1}}},
        {"an empty stack on the way", {{"canteen", 4}, {"canteen", 0}}, 2, 2, {{"canteen", 2}}},
        {"the rest gives all that is asked", {{"canteen", 5}, {"canteen", -1}}, 4, 4, {{"canteen", 1}}},
    };
    for (const Case& c : cases) {
        Stacks stacks = c.before;
        EXPECT_EQ(removeItems(stacks, "canteen", c.n), c.taken) << c.name;
        EXPECT_EQ(stacks, c.after) << c.name;
    }
}

TEST_F(ItemStacks, CountsAndWeightsDoNotOverflow) {
    const Stacks stacks = {{"canteen", 2}, {"knife", 1}, {"canteen", 3}, {"pebble", 50}};
    EXPECT_EQ(countItem(stacks, "canteen"), 5);
    EXPECT_EQ(countItem(stacks, "hat"), 0);
    EXPECT_EQ(itemsWeight(stacks, db), 5 * 8 + 3);  // the unknown pebbles weigh nothing
    EXPECT_EQ(itemsWeight({}, db), 0);

    // Two stacks past half the int32 range, and anvils of two million kilograms each.
    EXPECT_EQ(countItem({{"canteen", kMax}, {"canteen", kMax}}, "canteen"), kMax);
    EXPECT_EQ(itemsWeight({{"anvil", 9999}, {"anvil", 9999}}, db), kMax);
    EXPECT_EQ(itemsWeight({{"anvil", kMax}, {"anvil", kMax}, {"anvil", kMax}, {"anvil", kMax}, {"anvil", kMax}}, db),
              kMax);
    EXPECT_EQ(itemsWeight({{"coat", -kMax}, {"coat", -kMax}}, db), std::numeric_limits<std::int32_t>::min());
}

TEST_F(ItemStacks, ClothesGoBackOnOnlyIntoEmptySlotsAndOnlyWhenStillCarried) {
    Kit kit;
    kit.items = {{"coat", 1}, {"hat", 1}, {"knife", 1}};
    kit.head = "helmet";
    // coat and knife go back into their empty slots; the hat's slot is taken; a canteen and a
    // letter are nothing to wear.
    kit.changedOutOf = {"coat", "hat", "canteen", "letter", "knife"};
    reequipChangedOutOf(db, kit);
    EXPECT_EQ(kit.armor, "coat");
    EXPECT_EQ(kit.head, "helmet");
    EXPECT_EQ(kit.weapon, "knife");
    EXPECT_TRUE(kit.changedOutOf.empty());

    Kit bare;
    bare.changedOutOf = {"coat"};  // no longer carried: stays off, and the list still empties
    reequipChangedOutOf(db, bare);
    EXPECT_EQ(bare.armor, "");
    EXPECT_TRUE(bare.changedOutOf.empty());
}

TEST_F(ItemStacks, SlotsOfThingsNoLongerCarriedAreEmptied) {
    Kit kit;
    kit.items = {{"knife", 1}, {"hat", 1}};
    kit.weapon = "knife";
    kit.armor = "coat";
    kit.head = "hat";
    kit.trinket = "letter";
    unequipMissing(kit);
    EXPECT_EQ(kit.weapon, "knife");
    EXPECT_EQ(kit.armor, "");
    EXPECT_EQ(kit.head, "hat");
    EXPECT_EQ(kit.trinket, "");
}

}  // namespace
}  // namespace bw
