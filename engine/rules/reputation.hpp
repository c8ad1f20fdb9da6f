// The party's standing with each faction (-100..100): reading and storing it, spreading a change to
// the faction's allies and rivals, and the reputation tier of config.json a standing falls into.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/db/content_db.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// One standing a change moved.
struct ReputationShift {
    std::string faction;
    std::int32_t before = 0;
    std::int32_t after = 0;

    bool operator==(const ReputationShift&) const = default;
};

// The stored standing; without one (or without a state) the faction's starting reputation; 0 for
// an id that names no faction.
std::int32_t reputationOf(const GameState* state, const ContentDB& db, std::string_view faction);

// Stores the value clamped to -100..100; nothing for an id that names no faction.
void setReputation(GameState& state, const ContentDB& db, std::string_view faction, std::int32_t value);

// Moves the standing by the amount and answers the new standing; 0, and nothing changed, for an id
// that names no faction.
std::int32_t adjustReputation(GameState& state, const ContentDB& db, std::string_view faction, std::int32_t amount);

// The amount to the faction, half of it (toward zero) to each ally in list order and, for a gain
// only, minus half of it to each rival; each listing applied from the standing of that moment.
// Answers the standings that moved, in the order they were changed. Nothing for an unknown faction
// or an amount of 0.
std::vector<ReputationShift> changeReputation(GameState& state, const ContentDB& db, std::string_view faction,
                                              std::int32_t amount);

// The last tier in list order whose `min` is at most the value; null when none is.
const ReputationTier* tierForValue(const ContentDB& db, std::int32_t value);

// The tier of the faction's standing; null for an empty faction id.
const ReputationTier* reputationTier(const GameState* state, const ContentDB& db, std::string_view faction);

}  // namespace bw
