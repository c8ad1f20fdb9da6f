// What the game's order menu shows in a fight between ships: the chances of our shots, of theirs and
// of running, and which orders player 0 can give now.
#pragma once

#include <cstdint>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

struct ShipFightOdds {
    std::int32_t hullShot = 0;  // percent
    std::int32_t driveShot = 0;
    std::int32_t gunsShot = 0;
    std::int32_t theirShot = 0;  // should they stand and fire while we hold course; 0 when they can't
    std::int32_t runChance = 0;
    bool canFire = false;
    bool canCloseIn = false;
    bool canOpenRange = false;
    bool canPatch = false;
    bool canHail = false;
    bool canBoard = false;
    bool canRun = false;
    bool canLetGo = false;

    bool operator==(const ShipFightOdds&) const = default;
};

// All zero and false when no fight is on or its ship is no longer configured.
ShipFightOdds shipFightOdds(const GameState& state, const ContentDB& db);

}  // namespace bw
