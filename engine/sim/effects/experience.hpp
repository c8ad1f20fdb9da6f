// Experience: paying XP and the levels it buys (`grantXp`), and paying a dialogue reply's XP once
// per game (`payDialogueXpOnce`).
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/content/db/content_db.hpp"
#include "engine/content/shared/effects.hpp"
#include "engine/sim/event.hpp"
#include "engine/state/game_state.hpp"

namespace bw {

// Adds the amount, raised by the sheet's XP perks, then levels up while the configured totals
// allow: one `LevelledUp` per level, with the perk pick and skill points it gave. Nothing for a
// missing entity, one without a sheet, or an amount of 0 or less.
EventList grantXp(GameState& state, const ContentDB& db, std::uint32_t entity, std::int32_t amount);

// The effects to run for a dialogue step: unchanged when they pay no XP or the step was never paid
// (it is then marked paid, for everyone); a copy without XP when anyone was already paid for it.
Effects payDialogueXpOnce(GameState& state, const Effects& effects, std::string_view key, std::uint32_t entity);

}  // namespace bw
