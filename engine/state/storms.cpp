// The storm window of a day and whether the storm blows on the current map.
#include "engine/state/storms.hpp"

#include <algorithm>
#include <limits>

#include "engine/content/db/content_db.hpp"
#include "engine/state/day_clock.hpp"

namespace bw {
namespace {

bool windowOpen(std::uint64_t clock, std::int32_t dayOffset, const GameConfig& config) {
    const WeatherRules& weather = config.weather;
    const std::int32_t perDay = config.ticksPerDay;
    if (weather.stormChance <= 0 || perDay <= 0) return false;
    const std::int32_t day = clock_detail::dayOfClock(clock, perDay, dayOffset);
    if (day <= 1) return false;

    const std::uint64_t x = storm_detail::dayMix(day, weather.seed);
    if (x % 100 >= static_cast<std::uint64_t>(weather.stormChance)) return false;
    std::int64_t span = std::int64_t{weather.stormLatest} - weather.stormEarliest;
    if (span < 2) span = 1;
    const std::int64_t start =
        weather.stormEarliest + static_cast<std::int64_t>((x >> 17) % static_cast<std::uint64_t>(span));
    // The percent of the day; the window is cut at the day's end rather than running into the next.
    const auto p =
        static_cast<std::int64_t>(clock_detail::tickOfDay(clock, perDay) * 100 / static_cast<std::uint64_t>(perDay));
    return start <= p && p < start + weather.stormLength;
}

}  // namespace

namespace storm_detail {

std::uint64_t dayMix(std::int32_t day, std::int32_t seed) {
    // Read with ordinary precedence: both products first, then their XOR. The seed is
    // sign-extended, so a negative seed mixes as its two's-complement 64-bit value.
    const std::uint64_t dayBits = static_cast<std::uint64_t>(day) * 0x9e3779b97f4a7c15ULL;
    const std::uint64_t seedBits = static_cast<std::uint64_t>(static_cast<std::int64_t>(seed)) * 0xbf58476d1ce4e5b9ULL;
    std::uint64_t x = dayBits ^ seedBits;
    x ^= x >> 31;
    x *= 0x94d049bb133111ebULL;
    x ^= x >> 29;
    return x;
}

}  // namespace storm_detail

bool stormWindowAt(const GameState& state, const ContentDB& db, std::uint64_t ticksAhead) {
    std::uint64_t clock = 0;
    if (__builtin_add_overflow(state.clockTick(), ticksAhead, &clock))
        clock = std::numeric_limits<std::uint64_t>::max();
    return windowOpen(clock, state.dayOffset, db.config);
}

bool GameState::isStormNow(const ContentDB& db) const {
    if (onWorldMap || !windowOpen(clockTick(), dayOffset, db.config)) return false;
    const std::vector<std::string>& maps = db.config.weather.maps;
    if (!maps.empty()) return std::find(maps.begin(), maps.end(), map) != maps.end();
    const MapDoc* here = db.findMap(map);
    return here && !here->indoors && !here->adrift;
}

}  // namespace bw
