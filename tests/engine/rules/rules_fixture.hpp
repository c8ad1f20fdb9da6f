// The content the content rules' tests read: the sample game, loaded from memory, whose public
// tables a test then adds to (factions, perks, variables, tiers) for the case at hand; conditions on
// a variable; and the fighting state of a dead actor.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "tests/engine/content/sample_game.hpp"
#include "engine/state/combat_state.hpp"
#include "schema/schema_testing.hpp"

namespace bw::test {

inline std::unique_ptr<ContentDB> sampleGame() {
    auto db = std::make_unique<ContentDB>(sampleGameInMemory());
    EXPECT_EQ(diagnosticLines(db->diagnostics), std::vector<std::string>{});
    return db;
}

// Conditions on a world variable, the kind most tests drive their content with.
inline Condition whenVarEquals(std::string var, std::int32_t value) {
    Condition condition;
    condition.var = std::move(var);
    condition.eq = value;
    return condition;
}
inline Condition whenVarAtLeast(std::string var, std::int32_t value) {
    Condition condition;
    condition.var = std::move(var);
    condition.gte = value;
    return condition;
}

// The fighting state of someone dead.
inline CombatState deadCombat() {
    CombatState combat;
    combat.dead = true;
    return combat;
}

}  // namespace bw::test
