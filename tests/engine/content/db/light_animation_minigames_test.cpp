// Light animation (pulse, flicker, colour cycling) against values worked out by hand from its
// formulas, its behaviour at absurd times and seeds, and the list of minigame kinds.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/content/types/light_animation.hpp"
#include "engine/content/minigames.hpp"

namespace bw {
namespace {

// Checks lightFrameAt against fixed expected frames, then at extreme times and seeds, and finally
// which names isKnownMinigame accepts. A LightShape holds just the numbers a case varies; lightOf
// turns it into a full LightDef, and lightFrameAt maps that with a time in seconds and a seed to a
// colour index and a brightness. No state is carried between calls, so the cases can run in any
// order.
struct LightShape {
    std::int32_t pulseMs, pulseDepth, flicker, colorCount, cycleMs;
};

// The colour names are mere fillers, since a frame answers with an index. Index 0 is the light's
// own colour and the extra ones follow, so colorCount 2 gives indices 0 to 2. The count must not
// be negative, as the cast would turn it into a huge size.
LightDef lightOf(const LightShape& shape) {
    LightDef light;
    light.color = "land.lamp";
    light.pulseMs = shape.pulseMs;
    light.pulseDepth = shape.pulseDepth;
    light.flicker = shape.flicker;
    light.colors.assign(static_cast<std::size_t>(shape.colorCount), "ui.yellow");
    light.cycleMs = shape.cycleMs;
    return light;
}

// Worked out in double precision from the formulas (brightness rounded to float), independently
// of the code under test. Flicker hashes: seed 30 steps 0..9 are 86 558 231 251 20 355 235 865 328 1
// (drops below 90 start an outage, below 360 continue one); seed 5 steps -1..5 are 88 777 904 257
// 491 608 377; seed 17 steps -1..5 are 448 243 833 140 349 853 558.
TEST(LightFrameAt, MatchesTheFormulas) {
    struct Case {
        const char* name;
        LightShape shape;
        double seconds;
        std::uint32_t seed;
        std::uint64_t colorIndex;
        float brightness;
    };
    // Pulse: brightness falls by depth times (1 - cos) / 2, so depth 50 over 2 s gives 0.75 at 0.5
    // s and 0.5 at 1 s. Each seed shifts the pulse by 137 ms. Flicker: steps last 80 ms and an
    // outage leaves 0.12 of the light. For seed 30, step 4 (hash 20) starts an outage and step 5
    // (355) continues it; step 6 (235) is lit, because step 5 was not itself a start. Flicker 250
    // acts as 100.
    const Case cases[] = {
        {"steady", {0, 50, 0, 0, 1200}, 0, 0u, 0, 1.0f},
        {"steady", {0, 50, 0, 0, 1200}, 1.5, 7u, 0, 1.0f},
        {"steady", {0, 50, 0, 0, 1200}, 12345.678, 4000000000u, 0, 1.0f},
        {"pulse 2 s, half deep", {2000, 50, 0, 0, 1200}, 0, 0u, 0, 1.0f},
        {"pulse 2 s, half deep", {2000, 50, 0, 0, 1200}, 0.5, 0u, 0, 0.75f},
        {"pulse 2 s, half deep", {2000, 50, 0, 0, 1200}, 1.0, 0u, 0, 0.5f},
        {"pulse 2 s, half deep", {2000, 50, 0, 0, 1200}, 1.5, 0u, 0, 0.75f},
        {"pulse 2 s, half deep", {2000, 50, 0, 0, 1200}, 2.0, 0u, 0, 1.0f},
        {"pulse 2 s, half deep", {2000, 50, 0, 0, 1200}, 0.25, 3u, 0, 0.628873944f},
        {"pulse 2 s, half deep", {2000, 50, 0, 0, 1200}, 1.0, 1u, 0, 0.522800088f},
        {"pulse fully deep", {2000, 100, 0, 0, 1200}, 1.0, 0u, 0, 0.0f},
        {"pulse fully deep", {2000, 100, 0, 0, 1200}, 0.3, 0u, 0, 0.793892622f},
        {"pulse depth past 100", {2000, 150, 0, 0, 1200}, 1.0, 0u, 0, 0.0f},
        {"pulse depth past 100", {2000, 150, 0, 0, 1200}, 0.3, 0u, 0, 0.793892622f},
        {"pulse depth below 0", {2000, -20, 0, 0, 1200}, 1.0, 0u, 0, 1.0f},
        {"pulse depth below 0", {2000, -20, 0, 0, 1200}, 0.3, 0u, 0, 1.0f},
        {"pulse, negative seed", {2000, 50, 0, 0, 1200}, 1.0, 4294967295u, 0, 0.522800088f},
        {"pulse, negative seed", {2000, 50, 0, 0, 1200}, 0.2, 2147483648u, 0, 0.809124768f},
        {"flicker 30", {0, 50, 30, 0, 1200}, 0.04, 30u, 0, 0.119999997f},
        {"flicker 30", {0, 50, 30, 0, 1200}, 0.12, 30u, 0, 1.0f},
        {"flicker 30", {0, 50, 30, 0, 1200}, 0.2, 30u, 0, 1.0f},
        {"flicker 30", {0, 50, 30, 0, 1200}, 0.27999999999999997, 30u, 0, 1.0f},
        {"flicker 30", {0, 50, 30, 0, 1200}, 0.36, 30u, 0, 0.119999997f},
        {"flicker 30", {0, 50, 30, 0, 1200}, 0.44, 30u, 0, 0.119999997f},
        {"flicker 30", {0, 50, 30, 0, 1200}, 0.52, 30u, 0, 1.0f},
        {"flicker 30", {0, 50, 30, 0, 1200}, 0.6000000000000001, 30u, 0, 1.0f},
        {"flicker 30", {0, 50, 30, 0, 1200}, 0.68, 30u, 0, 1.0f},
        {"flicker 30", {0, 50, 30, 0, 1200}, 0.76, 30u, 0, 0.119999997f},
        {"flicker 100", {0, 50, 100, 0, 1200}, 0.04, 5u, 0, 0.119999997f},
        {"flicker 100", {0, 50, 100, 0, 1200}, 0.12, 5u, 0, 1.0f},
        {"flicker 100", {0, 50, 100, 0, 1200}, 0.2, 5u, 0, 0.119999997f},
        {"flicker 100", {0, 50, 100, 0, 1200}, 0.27999999999999997, 5u, 0, 0.119999997f},
        {"flicker 100", {0, 50, 100, 0, 1200}, 0.36, 5u, 0, 1.0f},
        {"flicker 100", {0, 50, 100, 0, 1200}, 0.44, 5u, 0, 1.0f},
        {"flicker 250", {0, 50, 250, 0, 1200}, 0.04, 5u, 0, 0.119999997f},
        {"flicker 250", {0, 50, 250, 0, 1200}, 0.12, 5u, 0, 1.0f},
        {"flicker 250", {0, 50, 250, 0, 1200}, 0.2, 5u, 0, 0.119999997f},
        {"flicker 250", {0, 50, 250, 0, 1200}, 0.27999999999999997, 5u, 0, 0.119999997f},
        {"flicker 250", {0, 50, 250, 0, 1200}, 0.36, 5u, 0, 1.0f},
        {"flicker 250", {0, 50, 250, 0, 1200}, 0.44, 5u, 0, 1.0f},
        {"flicker on a pulse", {1000, 40, 60, 0, 1200}, 0.04, 17u, 0, 0.664009333f},
        {"flicker on a pulse", {1000, 40, 60, 0, 1200}, 0.12, 17u, 0, 0.610180795f},
        {"flicker on a pulse", {1000, 40, 60, 0, 1200}, 0.2, 17u, 0, 0.072397314f},
        {"flicker on a pulse", {1000, 40, 60, 0, 1200}, 0.27999999999999997, 17u, 0, 0.0774119273f},
        {"flicker on a pulse", {1000, 40, 60, 0, 1200}, 0.36, 17u, 0, 0.725208163f},
        {"flicker on a pulse", {1000, 40, 60, 0, 1200}, 0.44, 17u, 0, 0.823819458f},
        {"two colours", {0, 50, 0, 2, 1000}, 0, 0u, 0, 1.0f},
        {"two colours", {0, 50, 0, 2, 1000}, 0.999, 0u, 0, 1.0f},
        {"two colours", {0, 50, 0, 2, 1000}, 1.0, 0u, 1, 1.0f},
        {"two colours", {0, 50, 0, 2, 1000}, 2.5, 0u, 2, 1.0f},
        {"two colours", {0, 50, 0, 2, 1000}, 3.0, 0u, 0, 1.0f},
        {"two colours", {0, 50, 0, 2, 1000}, 0.7, 1u, 1, 1.0f},
        {"two colours", {0, 50, 0, 2, 1000}, 0.68, 1u, 0, 1.0f},
        {"two colours", {0, 50, 0, 2, 1000}, 5.0, 2u, 2, 1.0f},
        {"hold 0 acts as 50", {0, 50, 0, 2, 0}, 0.049, 0u, 0, 1.0f},
        {"hold 0 acts as 50", {0, 50, 0, 2, 0}, 0.051, 0u, 1, 1.0f},
        {"hold 0 acts as 50", {0, 50, 0, 2, 0}, 0.101, 0u, 2, 1.0f},
        {"hold 0 acts as 50", {0, 50, 0, 2, 0}, 0.151, 0u, 0, 1.0f},
        {"hold 20 acts as 50", {0, 50, 0, 2, 20}, 0.049, 0u, 0, 1.0f},
        {"hold 20 acts as 50", {0, 50, 0, 2, 20}, 0.051, 0u, 1, 1.0f},
        {"hold 20 acts as 50", {0, 50, 0, 2, 20}, 0.101, 0u, 2, 1.0f},
        {"hold 20 acts as 50", {0, 50, 0, 2, 20}, 0.151, 0u, 0, 1.0f},
    };
    for (const auto& c : cases) {
        // Effects multiply: seed 17 at 0.2 s has a pulse of about 0.6033 and is in an outage, so
        // 0.6033 times 0.12 gives 0.0724. The seed counts as a signed number, so 4294967295 shifts
        // by -1 step.
        const LightFrame frame = lightFrameAt(lightOf(c.shape), c.seconds, c.seed);
        // The colour clock is shifted by 311 ms per seed. With a hold of 1000 ms, seed 1 at 0.7 s
        // is at 1011 ms and shows colour 1, while at 0.68 s it is at 991 ms and still shows colour
        // 0.
        EXPECT_EQ(frame.colorIndex, c.colorIndex) << c.name << " at " << c.seconds << " seed " << c.seed;
        // Compares within a few units in the last place, since the expected values were rounded
        // from double.
        EXPECT_FLOAT_EQ(frame.brightness, c.brightness) << c.name << " at " << c.seconds << " seed " << c.seed;
    }
}

// Times and seeds no scene passes still give a defined frame: this file's library code is built
// with -fsanitize=float-cast-overflow in the sanitised build, so an overflowing conversion aborts.
TEST(LightFrameAt, AbsurdTimesAndSeedsGiveAFrameInRange) {
    // Turns on all three effects at once, with the shortest hold, so every conversion from time to
    // a step is reached. Three extra colours make 3 the highest index allowed.
    const LightDef everything = lightOf({1500, 70, 100, 3, 50});
    constexpr double inf = std::numeric_limits<double>::infinity();
    // 1.7e305 s is 1.7e308 ms, just under the largest double, so it stays finite but is far too
    // large for any integer type.
    const double times[] = {std::nan(""), inf, -inf, 1e300, -1e300, 1.7e305, -5e18, 1e15, -0.001, -123.4, 0.0};
    // Includes both sides of the point where the seed, read as signed, jumps from its largest to
    // its smallest value.
    const std::uint32_t seeds[] = {0u, 1u, 2147483647u, 2147483648u, 4294967295u};
    for (double t : times) {
        for (std::uint32_t seed : seeds) {
            const LightFrame frame = lightFrameAt(everything, t, seed);
            EXPECT_LE(frame.colorIndex, 3u) << t << " " << seed;
            EXPECT_TRUE(std::isfinite(frame.brightness)) << t << " " << seed;
            EXPECT_GE(frame.brightness, 0.0f) << t << " " << seed;
            EXPECT_LE(frame.brightness, 1.0f) << t << " " << seed;
        }
    }
    // A time that is not finite, or overflows in milliseconds, is the frame at time 0.
    for (double t : {std::nan(""), inf, -inf, 1.7e306}) {
        // Both sides use the same seed, so only the time is replaced: the seed's shift still
        // applies.
        EXPECT_EQ(lightFrameAt(everything, t, 9u), lightFrameAt(everything, 0.0, 9u)) << t;
    }
}

TEST(LightFrameAt, ColourCyclingBeforeTimeZeroKeepsCounting) {
    // The colour shown a step before the start is the last of the cycle, not an index past the end.
    const LightDef two = lightOf({0, 50, 0, 2, 1000});
    // -500 ms with a hold of 1000 must round down to step -1, which wraps to 2 among three
    // colours. Rounding towards zero would give step 0 and colour 0.
    EXPECT_EQ(lightFrameAt(two, -0.5, 0u).colorIndex, 2u);
    // -1500 ms is step -2, one colour further back.
    EXPECT_EQ(lightFrameAt(two, -1.5, 0u).colorIndex, 1u);
    EXPECT_EQ(lightFrameAt(two, 0.0, 4294967295u).colorIndex, 2u);  // seed -1: 311 ms early
}

TEST(Minigames, KnownKindsAreExactAndTheEmptyKindIsAHold) {
    // The loop below tries these eleven names and the empty kind, so a new kind changes this count
    // and belongs in that list too.
    EXPECT_EQ(kMinigames.size(), 11u);
    for (std::string_view kind : {"", "weld", "crush", "bolts", "wires", "fire", "valves", "dig", "dice", "whistle",
                                  "pick", "code"})
        EXPECT_TRUE(isKnownMinigame(kind)) << kind;
    // Near misses in case, spaces and length. The last view is four characters long with its NUL,
    // so a comparison that stopped at the NUL would wrongly take it for "dig".
    const std::string_view refused[] = {"Weld", " weld", "weld ", "hold", "digs", "pick\n", std::string_view("dig\0", 4)};
    for (std::string_view kind : refused)
        EXPECT_FALSE(isKnownMinigame(kind)) << kind;
}

}  // namespace
}  // namespace bw
