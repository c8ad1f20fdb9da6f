// Reading and validating kits and item stacks.
#include "engine/content/shared/kit.hpp"

#include <gtest/gtest.h>

#include "tests/engine/content/shared/read_cases.hpp"

namespace bw::test {
namespace {

constexpr const char* kFullKit = R"({
  "items": [{"item": "canteen", "count": 2}, {"item": "rope"}], "water": 3, "weapon": "knife",
  "armor": "coat", "head": "hat", "trinket": "coin", "changedOutOf": ["boots", "vest"]})";

TEST(KitRead, EveryKeyReadsIntoItsMember) {
    // Every value in the text differs from the others, so a key wired to the wrong member cannot
    // compare equal. The rope stack leaves out its count and gets the default of 1.
    const Kit expected{.items = {KitItem{"canteen", 2}, KitItem{"rope", 1}},
                       .water = 3,
                       .weapon = "knife",
                       .armor = "coat",
                       .head = "hat",
                       .trinket = "coin",
                       .changedOutOf = {"boots", "vest"}};
    EXPECT_TRUE(readClean<Kit>(readKit, kFullKit) == expected);
}

TEST(KitRead, NullsGiveOneErrorPerFieldInListOrder) {
    expectNullsReadInListOrder<Kit>(readKit);
    expectNullsReadInListOrder<KitItem>(readKitItem);
}

TEST(KitRead, EdgeCases) {
    // Two stacks to start from, so that keeping the list (items given as an object) and emptying
    // it (items given as []) have different results.
    const auto keepTwoStacks = [](Kit& k) { k.items = {KitItem{"a", 1}, KitItem{"b", 5}}; };
    // A field that fails to read keeps what it held: a count of 1.5 leaves the default 1, and
    // -2147483649, one below the smallest 32-bit integer, leaves water at its default. The unknown
    // key qty in the same stack costs a warning and nothing else.
    const std::vector<ReadCase<Kit>> cases = {
        {"no keys: the default kit", "{}"},
        {"stack with only item holds one", R"({"items": [{"item": "rope"}]})",
         [](Kit& k) { k.items = {KitItem{"rope", 1}}; }},
        {"bare string stack: mismatch, default stack kept at its index", R"({"items": ["rope", {"item": "map"}]})",
         [](Kit& k) { k.items = {KitItem{}, KitItem{"map", 1}}; },
         {mismatchLine("startingKit.items[0]", "an object", "string")}},
        {"negative water and zero count read as written", R"({"water": -4, "items": [{"item": "a", "count": 0}]})",
         [](Kit& k) {
             // Reading does not apply the limits; validation reports a negative water and a zero
             // count.
             k.water = -4;
             k.items = {KitItem{"a", 0}};
         }},
        {"items as an object keeps the previous stacks", R"({"items": {"item": "rope"}})", {},
         {mismatchLine("startingKit.items", "an array", "object")}, keepTwoStacks},
        {"empty items array empties", R"({"items": []})", [](Kit& k) { k.items.clear(); }, {}, keepTwoStacks},
        {"slot given null keeps its id", R"({"weapon": null})", {},
         {mismatchLine("startingKit.weapon", "an id string", "null")}, [](Kit& k) { k.weapon = "knife"; }},
        {"label spelling of a key is unknown", R"({"armour": "coat"})", {}, {warningLine("startingKit.armour")},
         [](Kit& k) { k.armor = "vest"; }},
        {"water out of range", R"({"water": -2147483649})", {},
         {errorLine("startingKit.water", "number -2147483649 is out of range")}},
        {"changedOutOf keeps an empty id for a bad element", R"({"changedOutOf": ["boots", false]})",
         [](Kit& k) { k.changedOutOf = {"boots", ""}; },
         {mismatchLine("startingKit.changedOutOf[1]", "an id string", "boolean")}},
        {"stack count fractional", R"({"items": [{"item": "a", "count": 1.5, "qty": 2}]})",
         [](Kit& k) { k.items = {KitItem{"a", 1}}; },
         {mismatchLine("startingKit.items[0].count", "an integer", "number"),
          warningLine("startingKit.items[0].qty")}},
    };
    runReadCases<Kit>(readKit, cases, "startingKit");
}

TEST(KitRead, OptionalStackList) {
    using Stacks = std::optional<std::vector<KitItem>>;
    // Three ends are told apart: null gives no list, an array gives a list without the earlier
    // stacks, and 5 gives a list that is present but empty. emplace(1) in the first case makes a
    // list of one default stack, so there is something for null to remove.
    const std::vector<ReadCase<Stacks>> cases = {
        {"null empties", "null", [](Stacks& s) { s.reset(); }, {}, [](Stacks& s) { s.emplace(1); }},
        {"array read into a fresh list", R"([{"item": "a"}])", [](Stacks& s) { s = std::vector{KitItem{"a", 1}}; },
         {}, [](Stacks& s) { s = std::vector{KitItem{"x", 3}, KitItem{"y", 2}}; }},
        {"not an array: present and empty", "5", [](Stacks& s) { s.emplace(); },
         {mismatchLine("contents", "an array", "number")}},
    };
    runReadCases<Stacks>(readOptionalKitItemList, cases, "contents");
}

TEST(KitValidate, LimitsRequiredStackItemAndReferences) {
    // Starts from the full kit, so the breaks below are added to known contents: the new stack
    // lands at items[2] and the new id at changedOutOf[2].
    Kit kit = readClean<Kit>(readKit, kFullKit);
    kit.water = -1;
    kit.items.push_back(KitItem{"", 0});
    kit.changedOutOf.push_back("Old Boots");
    // Canteen and knife are known, so items[0] and the weapon give no line, while rope, coat, hat
    // and coin do. Boots and vest are unknown as well and stay silent, since their list is not
    // looked up.
    FakeResolver refs({{RefKind::Item, "canteen"}, {RefKind::Item, "knife"}});
    // Lines come in the order of the field list, not of the changes above: water was changed first
    // but is reported after the stacks.
    const std::vector<std::string> expected = {
        errorLine("kit.items[1].item", "unknown item 'rope'"),
        errorLine("kit.items[2].item", "required id is empty"),
        errorLine("kit.items[2].count", "must be at least 1"),
        errorLine("kit.water", "must be at least 0"),
        errorLine("kit.armor", "unknown item 'coat'"),
        errorLine("kit.head", "unknown item 'hat'"),
        errorLine("kit.trinket", "unknown item 'coin'"),
        // changedOutOf names items but carries no reference kind: syntax only.
        errorLine("kit.changedOutOf[2]", "'Old Boots' is not a valid id (lowercase a-z, 0-9, '_' and '.')"),
    };
    EXPECT_EQ(validationLines(kit, &refs, "kit"), expected);
    // A default kit passes: its slots are empty and not required, and an empty stack list is
    // allowed.
    EXPECT_EQ(validationLines(Kit{}, &refs, "kit"), std::vector<std::string>{});
}

}  // namespace
}  // namespace bw::test
