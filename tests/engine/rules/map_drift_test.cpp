// The current map's drift: its speed while the condition holds for player 0, else 0.
#include "engine/rules/map_drift.hpp"

#include <gtest/gtest.h>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/sim/actors_fixture.hpp"

namespace bw::test {
namespace {

TEST(MapDrift, TheSpeedWhileTheConditionHoldsElseZero) {
    struct Case {
        const char* name;
        std::optional<std::int32_t> speed;  // none: the map has no drift
        std::int32_t moving;                // the variable the drift waits on
        std::int32_t expected;
    };
    const Case cases[] = {
        {"no drift", std::nullopt, 1, 0},
        {"moving", 25, 1, 25},
        {"moving backwards, sign kept", -40, 1, -40},
        {"standing still", 25, 0, 0},
    };
    for (const Case& c : cases) {
        auto db = sampleGame();
        if (c.speed) {
            DriftDef drift;
            drift.when = whenVarEquals("pump_fixed", 1);
            drift.speed = *c.speed;
            db->maps["wells"].drift = drift;
        }
        GameState state = wellsGame();
        ASSERT_TRUE(setVar(state, *db, "pump_fixed", c.moving));
        EXPECT_EQ(mapDriftSpeed(state, *db), c.expected) << c.name;
    }
}

TEST(MapDrift, AnUnknownMapDoesNotDrift) {
    auto db = sampleGame();
    db->maps["wells"].drift = DriftDef{};  // holds always
    GameState state = wellsGame();
    EXPECT_EQ(mapDriftSpeed(state, *db), 30);
    state.map = "nowhere";
    EXPECT_EQ(mapDriftSpeed(state, *db), 0);
}

}  // namespace
}  // namespace bw::test
