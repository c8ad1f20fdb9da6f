// The clock tick, day, hour, time of day and lamp light of a game state.
#include "engine/state/day_clock.hpp"

#include <algorithm>
#include <limits>

#include "engine/content/clamped_int32.hpp"
#include "engine/content/config/day_cycle_blend.hpp"
#include "engine/content/db/content_db.hpp"

namespace bw {
namespace {

constexpr std::int64_t kMinutesPerDay = 1440;

std::int64_t euclidMod(std::int64_t value, std::int64_t modulus) {
    const std::int64_t r = value % modulus;
    return r < 0 ? r + modulus : r;
}

}  // namespace

void addClockTicks(GameState& state, std::uint64_t ticks) {
    state.clockOffset = ticks > std::numeric_limits<std::uint64_t>::max() - state.clockOffset
                            ? std::numeric_limits<std::uint64_t>::max()
                            : state.clockOffset + ticks;
}

std::uint64_t ticksForHours(const ContentDB& db, std::int32_t hours) {
    const std::int32_t ticksPerDay = db.config.ticksPerDay;
    if (hours <= 0 || ticksPerDay <= 0) return 0;
    // Both factors are below 2^31, so the product stays far inside 64 bits.
    return static_cast<std::uint64_t>(hours) * static_cast<std::uint64_t>(ticksPerDay) / 24;
}

namespace clock_detail {

std::uint64_t tickOfDay(std::uint64_t clock, std::int32_t ticksPerDay) {
    return clock % static_cast<std::uint64_t>(ticksPerDay);
}

std::int32_t dayOfClock(std::uint64_t clock, std::int32_t ticksPerDay, std::int32_t dayOffset) {
    // A quotient beyond int32 is already past every day the count can show.
    const std::uint64_t whole = clock / static_cast<std::uint64_t>(ticksPerDay);
    const auto days =
        static_cast<std::int64_t>(std::min<std::uint64_t>(whole, std::numeric_limits<std::int32_t>::max()));
    return clampedInt32(days + 1 + dayOffset);
}

}  // namespace clock_detail

// Neither the elapsed ticks nor the clock wrap: a clock held longer than the ticks that passed
// reads as the start, not as the far end of the 64-bit range.
std::uint64_t GameState::clockTick() const {
    std::uint64_t elapsed = 0;
    if (__builtin_add_overflow(tick, clockOffset, &elapsed)) elapsed = std::numeric_limits<std::uint64_t>::max();
    return elapsed > clockHeld ? elapsed - clockHeld : 0;
}

std::int64_t chemDayTicks(const ContentDB& db) {
    constexpr std::int64_t kClocklessDayTicks = 14400;
    return db.config.ticksPerDay > 0 ? db.config.ticksPerDay : kClocklessDayTicks;
}

std::int32_t dayNumber(const GameState* state, const ContentDB& db) {
    if (!state) return 1;
    const std::int32_t perDay = db.config.ticksPerDay;
    if (perDay <= 0) return clampedInt32(std::int64_t{1} + state->dayOffset);
    return clock_detail::dayOfClock(state->clockTick(), perDay, state->dayOffset);
}

std::int32_t hourOfDay(const GameState* state, const ContentDB& db) {
    const std::int32_t perDay = db.config.ticksPerDay;
    if (!state || perDay <= 0) return kClocklessHour;
    const std::uint64_t r = clock_detail::tickOfDay(state->clockTick(), perDay);
    const auto hour = static_cast<std::int64_t>(r * 24 / static_cast<std::uint64_t>(perDay));
    return static_cast<std::int32_t>(euclidMod(hour + db.config.dayStartHour, 24));
}

std::int32_t clockTime(const GameState* state, const ContentDB& db) {
    const std::int32_t perDay = db.config.ticksPerDay;
    if (!state || perDay <= 0) return kClocklessTime;
    const std::uint64_t r = clock_detail::tickOfDay(state->clockTick(), perDay);
    const auto minute = static_cast<std::int64_t>(r * kMinutesPerDay / static_cast<std::uint64_t>(perDay));
    const std::int64_t m = euclidMod(minute + std::int64_t{db.config.dayStartHour} * 60, kMinutesPerDay);
    return static_cast<std::int32_t>(m / 60 * 100 + m % 60);
}

// Linear between the keys around the time of day, wrapping from the last key of one day to the
// first of the next; the keys are taken in list order, as written.
std::int32_t GameState::dayLight(const ContentDB& db) const {
    const std::int32_t perDay = db.config.ticksPerDay;
    if (perDay <= 0) return 0;
    const double t = static_cast<double>(clock_detail::tickOfDay(clockTick(), perDay)) * 100.0 / perDay;
    const DayCycleBlend blend = blendDayCycle(db.config.dayCycle, t);
    if (!blend.prev) return 0;
    const double light = blend.prev->light + (static_cast<double>(blend.next->light) - blend.prev->light) * blend.t;
    return static_cast<std::int32_t>(light);  // toward zero; between two int32 lights, so in range
}

}  // namespace bw
