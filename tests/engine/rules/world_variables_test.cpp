// World variables: reading with declared defaults, and storing with the declaration's clamps.
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

// An absent bound is not a bound of 0: the flag declared below with {} and 0 has no minimum but a
// maximum of 0.
WorldVariable variable(const char* id, VarType type, std::vector<std::string> values = {},
                       std::optional<std::int32_t> min = {}, std::optional<std::int32_t> max = {}) {
    WorldVariable made;
    made.id = id;
    made.type = type;
    made.values = std::move(values);
    made.min = min;
    made.max = max;
    return made;
}

TEST(GetVar, StoredValueElseDeclaredDefaultElseZero) {
    const auto db = sampleGame();  // water_price: int, default 100
    EXPECT_EQ(getVar(nullptr, *db, "water_price"), 100);
    EXPECT_EQ(getVar(nullptr, *db, "no_such"), 0);
    GameState state;
    EXPECT_EQ(getVar(&state, *db, "water_price"), 100);
    state.vars = {{"mood", 1}, {"water_price", 40}};
    EXPECT_EQ(getVar(&state, *db, "water_price"), 40);
    // Declared but not stored, so this 0 is the declared default; the next id is not declared at
    // all and reads 0 as well.
    EXPECT_EQ(getVar(&state, *db, "pump_fixed"), 0);
    EXPECT_EQ(getVar(&state, *db, "no_such"), 0);
}

// The type acts first: a bool turns any non-zero value into 1, an enum is held to its indices, and
// an enum without values gives 0. Then the minimum applies, then the maximum, so the maximum wins
// when they cross: 0 in "crossed" rises to 5 and falls to 3. The other order would store 5.
TEST(SetVar, ClampsByTypeThenByMinThenByMax) {
    auto db = sampleGame();
    db->worldState.variables = {
        variable("flag", VarType::Bool),
        variable("three", VarType::Enum, {"a", "b", "c"}),
        variable("one", VarType::Enum, {"a"}),
        variable("none", VarType::Enum),
        variable("ten", VarType::Int, {}, 0, 10),
        variable("crossed", VarType::Int, {}, 5, 3),
        variable("free", VarType::Int),
        variable("capped_flag", VarType::Bool, {}, {}, 0),
        variable("floored_enum", VarType::Enum, {"a", "b", "c"}, 1),
    };
    struct Case {
        const char* id;
        std::int32_t value;
        std::int32_t stored;
    };
    const std::vector<Case> cases = {
        {"flag", 5, 1},          {"flag", -3, 1},         {"flag", 0, 0},
        {"three", 7, 2},         {"three", -1, 0},        {"three", 1, 1},
        {"one", 5, 0},           {"none", 4, 0},          {"none", -4, 0},
        {"ten", 12, 10},         {"ten", -4, 0},          {"ten", 7, 7},
        {"crossed", 0, 3},       {"crossed", 4, 3},       {"crossed", 100, 3},
        {"free", INT_MAX, INT_MAX}, {"free", INT_MIN, INT_MIN},
        {"capped_flag", 9, 0},   {"floored_enum", 0, 1},
    };
    for (const Case& c : cases) {
        GameState state;
        EXPECT_TRUE(setVar(state, *db, c.id, c.value));
        EXPECT_EQ(getVar(&state, *db, c.id), c.stored) << c.id << " set to " << c.value;
        // An entry is kept even when the result is 0. Without this check, a 0 read back could be
        // getVar's default rather than a stored value.
        EXPECT_EQ(state.vars.size(), 1u);
    }

    GameState state;
    EXPECT_FALSE(setVar(state, *db, "undeclared", 1));
    EXPECT_TRUE(state.vars.empty());
}

TEST(SetVar, KeepsTheListSortedWithOneEntryPerVariable) {
    const auto db = sampleGame();
    GameState state;
    ASSERT_TRUE(setVar(state, *db, "pump_fixed", 1));
    ASSERT_TRUE(setVar(state, *db, "water_price", 300));
    ASSERT_TRUE(setVar(state, *db, "mood", 1));  // sorts before both
    // A second set overwrites the entry in place, and going back to 0 does not remove it: the
    // final list still holds "mood". The inserts above came out of id order, so the sorting is
    // setVar's work.
    ASSERT_TRUE(setVar(state, *db, "mood", 0));
    ASSERT_TRUE(setVar(state, *db, "water_price", 5));  // below its min of 10
    EXPECT_EQ(state.vars, (std::vector<VarValue>{{"mood", 0}, {"pump_fixed", 1}, {"water_price", 10}}));
}

}  // namespace
}  // namespace bw::test
