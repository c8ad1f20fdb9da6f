// The day clock at chosen ticks, the lamp light over a day, and the daily storm: which days have
// one, when its window opens, and where it blows.
#include "engine/state/day_clock.hpp"

#include <gtest/gtest.h>

#include <limits>

#include "engine/state/storms.hpp"
#include "tests/engine/state/world_fixture.hpp"

namespace bw {
namespace {

constexpr std::uint64_t kU64Max = std::numeric_limits<std::uint64_t>::max();
constexpr std::int32_t kI32Max = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kI32Min = std::numeric_limits<std::int32_t>::min();

TEST(DayClock, ReadsAtChosenTicks) {
    struct Case {
        const char* name;
        std::uint64_t tick, offset, held;
        std::int32_t dayOffset, ticksPerDay, startHour;
        std::int32_t day, hour, time;
    };
    // The time is hour * 100 + minute. Tick 2500 at 1000 ticks a day is two full days plus 500
    // ticks, so day 3, and half a day after 6:00 is 18:00. For 13:45, 323 ticks are 323 * 1440 /
    // 1000 = 465 whole minutes, or 7 h 45 min after 6:00.
    const std::vector<Case> cases = {
        {"mid-evening of day 3", 2500, 0, 0, 0, 1000, 6, 3, 18, 1800},
        {"last tick of a day: 23 h and 1438 min before the start hour", 999, 0, 0, 0, 1000, 6, 1, 5, 558},
        {"13:45", 5000 + 323, 0, 0, 0, 1000, 6, 6, 13, 1345},
        {"midnight reads 0", 750, 0, 0, 0, 1000, 6, 1, 0, 0},
        {"rest adds ticks", 0, 250, 0, 0, 1000, 6, 1, 12, 1200},
        {"a held clock shows the start", 700, 0, 700, 0, 1000, 6, 1, 6, 600},
        {"held longer than elapsed counts as 0, never wraps", 10, 0, 500, 0, 1000, 6, 1, 6, 600},
        {"days added by effects", 2500, 0, 0, 2, 1000, 6, 5, 18, 1800},
        {"no day length: noon of day 1 plus added days", 123456, 0, 0, 4, 0, 6, 5, 12, 1200},
        {"a negative start hour still gives 0..23", 0, 0, 0, 0, 1000, -3, 1, 21, 2100},
        {"a start hour of -25", 500, 0, 0, 0, 1000, -25, 1, 11, 1100},
        {"the day count stops at INT32_MAX", kU64Max, 0, 0, 0, 1, 0, kI32Max, 0, 0},
        {"elapsed ticks stick at the end of the range", kU64Max, 5, 0, 0, 1, 0, kI32Max, 0, 0},
        {"added days past INT32_MAX", 0, 0, 0, kI32Max, 1000, 6, kI32Max, 6, 600},
        {"added days far below", 0, 0, 0, kI32Min, 0, 6, kI32Min + 1, 12, 1200},
    };
    ContentDB db(test::worldSource());
    for (const Case& c : cases) {
        GameState state;
        state.tick = c.tick;
        state.clockOffset = c.offset;
        state.clockHeld = c.held;
        state.dayOffset = c.dayOffset;
        // The database is shared by all cases, so both clock settings are written every time; the
        // state is new for each case.
        db.config.ticksPerDay = c.ticksPerDay;
        db.config.dayStartHour = c.startHour;
        EXPECT_EQ(dayNumber(&state, db), c.day) << c.name;
        EXPECT_EQ(hourOfDay(&state, db), c.hour) << c.name;
        EXPECT_EQ(clockTime(&state, db), c.time) << c.name;
    }
    // The last case left ticksPerDay at 0, so a null state is read here without a day length: day
    // 1 at noon.
    EXPECT_EQ(dayNumber(nullptr, db), 1);
    EXPECT_EQ(hourOfDay(nullptr, db), 12);
    EXPECT_EQ(clockTime(nullptr, db), 1200);
}

TEST(DayClock, ClockTick) {
    GameState state;
    state.tick = 100;
    state.clockOffset = 30;
    state.clockHeld = 40;
    // 100 + 30 - 40 = 90. Holding 131 of 130 elapsed ticks must then give 0, since an unsigned
    // subtraction would wrap to a huge tick.
    EXPECT_EQ(state.clockTick(), 90u);
    state.clockHeld = 131;
    EXPECT_EQ(state.clockTick(), 0u);
    state.tick = kU64Max;
    // clockOffset is still 30, so the plain sum would wrap around to 29; the clock must stay at
    // the top of the range instead.
    state.clockHeld = 0;
    EXPECT_EQ(state.clockTick(), kU64Max);
}

TEST(DayLight, InterpolatesBetweenTheKeysAroundTheTime) {
    struct Case {
        const char* name;
        std::vector<DayCycleKey> keys;
        std::uint64_t tick;  // of a 1000-tick day
        std::int32_t light;
    };
    // A key holds a percent of the day, a colour and a light level. At tick 250, 25 percent, the
    // time is halfway from key 0 to key 50, so 10 + 190 / 2 = 105. Past the last key the light
    // runs on to the first key of the next day: with keys at 20 and 60, time 0 is 40 of the 60
    // percent between them, so 120 - 120 * 40 / 60 = 40.
    const std::vector<DayCycleKey> twoKeys = {{0, "ui.black", 10}, {50, "ui.yellow", 200}};
    const std::vector<Case> cases = {
        {"at the first key", twoKeys, 0, 10},
        {"halfway up", twoKeys, 250, 105},
        {"on the second key", twoKeys, 500, 200},
        {"halfway back down, across the day's end", twoKeys, 750, 105},
        {"truncated toward zero", twoKeys, 1, 10},
        {"one key lights the whole day", {{30, "ui.black", 80}}, 100, 80},
        {"one key, after it", {{30, "ui.black", 80}}, 900, 80},
        {"before the first key: from the last of the day before", {{20, "ui.black", 0}, {60, "ui.black", 120}}, 0, 40},
        {"no keys: dark", {}, 500, 0},
    };
    ContentDB db(test::worldSource());
    db.config.ticksPerDay = 1000;
    for (const Case& c : cases) {
        db.config.dayCycle = c.keys;
        GameState state;
        // 3000 ticks are three whole days, so the time of day is unchanged.
        state.tick = c.tick + 3000;  // any day
        EXPECT_EQ(state.dayLight(db), c.light) << c.name;
    }
    db.config.ticksPerDay = 0;
    db.config.dayCycle = twoKeys;
    // The lowest light in twoKeys is 10, so a 0 can't come from the keys: without a day length
    // they aren't used.
    EXPECT_EQ(GameState{}.dayLight(db), 0);
}

// ---- Storms ---------------------------------------------------------------------------------

class Storms : public ::testing::Test {
protected:
    Storms() : db(test::worldSource()) {
        db.config.ticksPerDay = 100;  // one tick is one percent of the day
        // With a chance of 100 every day from day 2 on has a storm, which leaves the tests to look
        // at when and where. Starts fall in 40..69 and last 10 ticks, so these windows end before
        // their day does.
        db.config.weather.stormChance = 100;
        db.config.weather.stormEarliest = 40;
        db.config.weather.stormLatest = 70;
        db.config.weather.stormLength = 10;
        // One open-air map, one indoors and one adrift, for telling shelter from open ground; the
        // state starts on the open one.
        MapDoc outside = test::openMap("flats", 2, 2);
        MapDoc inside = test::openMap("hut", 2, 2);
        inside.indoors = true;
        MapDoc raft = test::openMap("raft", 2, 2);
        raft.adrift = true;
        for (MapDoc* map : {&outside, &inside, &raft}) db.maps.emplace(map->id, *map);
        state.map = "flats";
    }
    // Whether the window is open on day `day` at `percent` of it.
    bool openAt(std::int32_t day, std::int32_t percent) {
        // Day 1 starts at tick 0, so day 2 at 53 percent is tick 153. This holds for the fixture's
        // 100 ticks a day, and the tick stays set after the call.
        state.tick = static_cast<std::uint64_t>(day - 1) * 100 + static_cast<std::uint64_t>(percent);
        return stormWindowAt(state, db, 0);
    }

    ContentDB db;
    GameState state;
};

// With seed 0 the second product is 0, so the first value checks the day's product alone; day 5
// with seed -3 brings in both products and a negative seed.
TEST_F(Storms, DayMixTakesBothProductsBeforeTheirXor) {
    // Python: x = d * 0x9e3779b97f4a7c15 ^ (s & M) * 0xbf58476d1ce4e5b9 (mod 2^64),
    //         x ^= x >> 31; x = x * 0x94d049bb133111eb % 2^64; x ^= x >> 29
    EXPECT_EQ(storm_detail::dayMix(2, 0), 0x9649be8dd087f34eULL);
    EXPECT_EQ(storm_detail::dayMix(5, -3), 0x0dac242db611b37fULL);
}

TEST_F(Storms, WhichDaysStorm) {
    // Open all day from its start, so the day's last tick tells whether the day storms.
    db.config.weather = WeatherRules{};
    db.config.weather.stormChance = 40;
    db.config.weather.stormEarliest = 0;
    db.config.weather.stormLatest = 100;
    // The start may be drawn anywhere in 0..99, and a window this long still covers percent 99
    // from any of them, so the drawn start can't hide a storm day.
    db.config.weather.stormLength = 100;
    struct Case {
        std::int32_t seed;
        std::vector<std::int32_t> stormDays;  // of days 1 to 8; x mod 100 < 40 (values in the Python above)
    };
    for (const Case& c : std::vector<Case>{{7, {2, 4, 5, 7}}, {-3, {2, 3, 5, 6, 7, 8}}}) {
        db.config.weather.seed = c.seed;
        std::vector<std::int32_t> days;
        for (std::int32_t day = 1; day <= 8; ++day)
            if (openAt(day, 99)) days.push_back(day);
        EXPECT_EQ(days, c.stormDays) << "seed " << c.seed;
    }
    // The seed is still -3 from the loop, which gave six storm days at a chance of 40; at 0 none
    // may remain.
    db.config.weather.stormChance = 0;
    for (std::int32_t day = 1; day <= 8; ++day) EXPECT_FALSE(openAt(day, 99)) << day;
}

TEST_F(Storms, TheWindowOpensBetweenEarliestAndLatest) {
    // Seed 0, window 40..69: the starts of days 2 to 8 are 53, 61, 61, 42, 68, 58, 62 (x >> 17 mod 30).
    const std::vector<std::int32_t> starts = {53, 61, 61, 42, 68, 58, 62};
    for (std::int32_t day = 2; day <= 8; ++day) {
        // The list begins with day 2, hence the index day - 2.
        const std::int32_t start = starts[static_cast<std::size_t>(day - 2)];
        // The window includes its start and excludes its end: on day 2 it opens at 53, is still
        // open at 62 and is closed at 63.
        EXPECT_FALSE(openAt(day, start - 1)) << day;
        EXPECT_TRUE(openAt(day, start)) << day;
        EXPECT_TRUE(openAt(day, start + 9)) << day;
        EXPECT_FALSE(openAt(day, start + 10)) << day;
    }
    for (std::int32_t percent = 0; percent < 100; ++percent) EXPECT_FALSE(openAt(1, percent)) << "day 1 never storms";

    // The start is drawn modulo latest - earliest. A width of 1 leaves just 40, and a width of 0
    // must not reach the modulo at all.
    for (std::int32_t latest : {40, 41}) {  // too narrow a range: always at the earliest
        db.config.weather.stormLatest = latest;
        for (std::int32_t day = 2; day <= 6; ++day) {
            EXPECT_FALSE(openAt(day, 39));
            EXPECT_TRUE(openAt(day, 40));
        }
    }
    // Day 3's window would run from tick 290 to 309, but it is cut at the end of the day: tick 299
    // is inside, while tick 305, day 4 at 5 percent, is not.
    db.config.weather.stormEarliest = 90;
    db.config.weather.stormLatest = 90;
    db.config.weather.stormLength = 20;
    EXPECT_TRUE(openAt(3, 99));
    EXPECT_FALSE(openAt(4, 5)) << "a late window ends with its day";

    // Percent 95 was inside the window of 90 and up a moment ago, so the missing day length alone
    // closes it.
    db.config.ticksPerDay = 0;
    EXPECT_FALSE(openAt(3, 95));
}

TEST_F(Storms, WhereItBlows) {
    state.tick = 100 + 53;  // day 2 of seed 0, inside the window
    ASSERT_TRUE(stormWindowAt(state, db, 0));
    EXPECT_TRUE(state.isStormNow(db));
    // A map id the database doesn't have counts as sheltered, like the indoor and adrift maps.
    for (const char* sheltered : {"hut", "raft", "no_such_map"}) {
        state.map = sheltered;
        EXPECT_FALSE(state.isStormNow(db)) << sheltered;
    }
    state.map = "flats";
    state.onWorldMap = true;
    EXPECT_FALSE(state.isStormNow(db));
    EXPECT_TRUE(stormWindowAt(state, db, 0)) << "the window itself doesn't care where the party is";

    // A list of maps names exactly where it blows, indoors or not.
    state.onWorldMap = false;
    // The list takes the place of the shelter rule: the open flats are now calm because they
    // aren't named, and the indoor hut has the storm.
    db.config.weather.maps = {"hut"};
    EXPECT_FALSE(state.isStormNow(db));
    state.map = "hut";
    EXPECT_TRUE(state.isStormNow(db));

    // Looking ahead: from before the window into it, and past the end of the tick range.
    state.tick = 100 + 40;
    // Tick 140 is 40 percent into day 2, whose window opens at 53; looking 13 ticks ahead lands on
    // 153, the first open tick.
    EXPECT_FALSE(stormWindowAt(state, db, 0));
    EXPECT_TRUE(stormWindowAt(state, db, 13));
    EXPECT_FALSE(stormWindowAt(state, db, kU64Max));
}

}  // namespace
}  // namespace bw
