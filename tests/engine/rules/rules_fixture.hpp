// The content the content rules' tests read: the sample game, loaded from memory, whose public
// tables a test then adds to (factions, perks, variables, tiers) for the case at hand; and the
// fighting state of a dead actor.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/content/sample_game.hpp"
#include "engine/state/combat_state.hpp"
#include "render/schema/schema_testing.hpp"

namespace bw::test {

inline std::unique_ptr<ContentDB> sampleGame() {
    auto db = std::make_unique<ContentDB>(sampleGameInMemory());
    EXPECT_EQ(diagnosticLines(db->diagnostics), std::vector<std::string>{});
    return db;
}

// The fighting state of someone dead.
inline CombatState deadCombat() {
    CombatState combat;
    combat.dead = true;
    return combat;
}

}  // namespace bw::test
