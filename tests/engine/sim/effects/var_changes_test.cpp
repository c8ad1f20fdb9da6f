// Variable changes of an outcome: set, today, add, a share of another variable and an enum value by
// name, in that order; the declaration's clamps; 64-bit arithmetic; and a `VarChanged` only for a
// value that moved.
#include "engine/sim/effects/var_changes.hpp"

#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

// No bounds are set, so a variable made here starts at 0 and is limited only by the int32 range.
// The overflow cases need that, as water_price would stop at 1000 long before.
WorldVariable intVariable(const char* id) {
    WorldVariable variable;
    variable.id = id;
    variable.type = VarType::Int;
    return variable;
}

VarChange change(const char* var) {
    VarChange made;
    made.var = var;
    return made;
}

TEST(RunVarChanges, EachChangeWorkedOutInOrderAndReportedWhenItMoved) {
    // water_price: int 100, 10..1000; pump_fixed: bool; mood: enum calm, tense. ticksPerDay 7200.
    auto db = sampleGame();
    db->worldState.variables.push_back(intVariable("count"));
    // The change is taken by value, edited and returned, so a case can build it inside the table
    // without a named variable.
    const auto with = [](VarChange c, auto edit) {
        edit(c);
        return c;
    };
    struct Case {
        const char* name;
        std::vector<VarChange> changes;
        // These values are stored before the changes run; a variable not listed keeps its declared
        // starting value.
        std::vector<std::pair<const char*, std::int32_t>> start;
        EventList events;
    };
    // The today case is 14405 / 7200 = 2 full days, so day 3, plus 2 added days makes 5, and
    // adding 1 gives 6; the 99 is lost. The negative share is -7 x 50 / 100 = -3.5, cut to -3, so
    // 97 and not 96. INT_MAX x INT_MIN is close to -2^62, which still fits 64 bits, and a
    // hundredth of it is far below int32, so the result stops at INT_MIN.
    const std::vector<Case> cases = {
        {"set", {with(change("water_price"), [](VarChange& c) { c.set = 50; })}, {}, {VarChanged{"water_price", 100, 50}}},
        {"set to the value it has", {with(change("water_price"), [](VarChange& c) { c.set = 100; })}, {}, {}},
        {"set, then add",
         {with(change("count"), [](VarChange& c) { c.set = 10; c.add = 5; })}, {}, {VarChanged{"count", 0, 15}}},
        {"today replaces the set value, add comes after",  // clock tick 7200 x 2 + 5: day 3, plus 2 added days
         {with(change("count"), [](VarChange& c) { c.set = 99; c.today = true; c.add = 1; })}, {},
         {VarChanged{"count", 0, 6}}},
        {"a share of another variable",
         {with(change("count"), [](VarChange& c) { c.addVar = "water_price"; c.percent = 50; })}, {},
         {VarChanged{"count", 0, 50}}},
        {"a negative share truncates toward zero",
         {with(change("water_price"), [](VarChange& c) { c.set = 100; c.addVar = "count"; c.percent = 50; })},
         {{"count", -7}}, {VarChanged{"water_price", 100, 97}}},
        {"an enum value by name", {with(change("mood"), [](VarChange& c) { c.to = "tense"; })}, {},
         {VarChanged{"mood", 0, 1}}},
        {"a name the enum lacks keeps the value", {with(change("mood"), [](VarChange& c) { c.to = "furious"; })},
         {{"mood", 1}}, {}},
        {"the declaration clamps", {with(change("water_price"), [](VarChange& c) { c.add = -500; })}, {},
         {VarChanged{"water_price", 100, 10}}},
        {"a sum past int32 clamps instead of wrapping",
         {with(change("count"), [](VarChange& c) { c.set = INT_MAX; c.add = 10; })}, {},
         {VarChanged{"count", 0, INT_MAX}}},
        {"a share past int32 clamps too",
         {with(change("count"), [](VarChange& c) { c.addVar = "count"; c.percent = INT_MIN; })}, {{"count", INT_MAX}},
         {VarChanged{"count", INT_MAX, INT_MIN}}},
        {"an undeclared variable is passed over", {with(change("ghost"), [](VarChange& c) { c.set = 1; })}, {}, {}},
        {"later changes see earlier ones",
         {with(change("count"), [](VarChange& c) { c.add = 1; }), with(change("count"), [](VarChange& c) { c.add = 1; })},
         {}, {VarChanged{"count", 0, 1}, VarChanged{"count", 1, 2}}},
    };
    // Each case gets a new state, so values never leak between cases, while the changes inside one
    // case share it and see each other's results.
    for (const Case& c : cases) {
        GameState state;
        state.tick = 7200 * 2 + 5;
        state.dayOffset = 2;
        // A starting value that cannot be stored ends the whole test here, since the expected
        // events would mean nothing without it.
        for (const auto& [id, value] : c.start) ASSERT_TRUE(setVar(state, *db, id, value));
        EventList events;
        runVarChanges(state, *db, c.changes, events);
        EXPECT_EQ(events, c.events) << c.name;
    }
    // The table compares events only, so it could not tell if an undeclared variable had been
    // stored silently. This run looks at the stored variables themselves.
    GameState state;
    EventList events;
    runVarChanges(state, *db, {with(change("ghost"), [](VarChange& c) { c.set = 1; })}, events);
    EXPECT_TRUE(state.vars.empty()) << "nothing stored for an undeclared variable";
}

}  // namespace
}  // namespace bw::test
