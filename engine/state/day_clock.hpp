// The day clock: the day, the hour, the time of day and the lamp light are worked out from the
// state's tick counters and the configuration, never stored, so equal states tell the same time.
#pragma once

#include <cstdint>

#include "engine/state/game_state.hpp"

namespace bw {

// What the clock reads without a state, or in a game without a day length: noon of day 1.
inline constexpr std::int32_t kClocklessHour = 12;
inline constexpr std::int32_t kClocklessTime = 1200;

// The length of a day in clock ticks for what lasts whole days or hours (chems, habits): the
// configured day, or 14400 ticks on a clock without day parts, so a dose still wears off there.
std::int64_t chemDayTicks(const ContentDB& db);

// Day 1 is the first; days added by effects count on top. Clamped to the int32 range.
std::int32_t dayNumber(const GameState* state, const ContentDB& db);
// 0..23.
std::int32_t hourOfDay(const GameState* state, const ContentDB& db);
// Hours x 100 + minutes: 13:45 reads 1345, midnight 0.
std::int32_t clockTime(const GameState* state, const ContentDB& db);

// Moves the clock on by the ticks (resting, passing hours), stuck at the top of the counter rather
// than wrapping round to the game's first tick.
void addClockTicks(GameState& state, std::uint64_t ticks);
// The ticks that `hours` of the day take: ticks per day x hours / 24, worked out in 64 bits (the
// product of two int32 content values can pass the int32 range). 0 for no hours or no day clock.
std::uint64_t ticksForHours(const ContentDB& db, std::int32_t hours);

namespace clock_detail {
// The tick within the day and the day count of a clock tick; `ticksPerDay` must be above 0.
std::uint64_t tickOfDay(std::uint64_t clock, std::int32_t ticksPerDay);
std::int32_t dayOfClock(std::uint64_t clock, std::int32_t ticksPerDay, std::int32_t dayOffset);
}  // namespace clock_detail

}  // namespace bw
