// The game's generator against reference PCG32 numbers, and the draw counts of its bounded forms
// (a draw too many or too few shifts every later number of a saved game).
//
// The reference numbers come from this independent Python model of the published generator:
//
//   M, MUL = (1 << 64) - 1, 6364136223846793005
//   class P:
//       def __init__(s, st=0x853c49e6748fea9b, inc=0xda3e39cb94b95bdb): s.s, s.i = st, inc
//       def seed(s, init, seq):
//           s.i = ((seq << 1) | 1) & M; s.s = 0; s.next(); s.s = (s.s + init) & M; s.next()
//       def next(s):
//           o = s.s; s.s = (o * MUL + s.i) & M
//           x = (((o >> 18) ^ o) >> 27) & 0xffffffff; r = o >> 59
//           return ((x >> r) | (x << ((-r) & 31))) & 0xffffffff
//       def below(s, n):
//           if n == 0: return 0
//           t = ((1 << 32) - n) % n
//           while True:
//               v = s.next()
//               if v >= t: return v % n
//       def range(s, a, b):
//           lo, hi = min(a, b), max(a, b)
//           return lo + s.below(hi - lo + 1)   # spans under 2^32 only
//       def chance(s, p): return s.below(100) < p   # 1 <= p <= 99
//
//   p = P(); p.seed(42, 54); hex(p.s), [hex(p.next()) for _ in range(6)]
//   p = P(); [hex(p.next()) for _ in range(3)]
//   p = P(); p.seed(42, 54); [p.below(6) + 1 for _ in range(10)]
//   p = P(); p.seed(7, 54); [p.range(3, -3) for _ in range(8)]
//   p = P(); p.seed(7, 54); [p.chance(30) for _ in range(8)]
//   p = P(); p.seed(7, 54); [p.range(-2**31, 10**9) for _ in range(3)]
#include "engine/state/rng.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <vector>

namespace bw {
namespace {

Rng seeded(std::uint64_t seed) {
    Rng rng;
    rng.seed(seed, 54);
    return rng;
}

// How many raw draws an operation took, by stepping a copy until the states meet again.
template <class Op>
int drawsTaken(Rng rng, Op op) {
    Rng after = rng;
    op(after);
    for (int draws = 0; draws < 64; ++draws) {
        if (rng == after) return draws;
        rng.next();
    }
    return -1;
}

TEST(Rng, ReproducesTheReferenceNumbers) {
    Rng rng = seeded(42);
    EXPECT_EQ(rng.inc, 109U);
    EXPECT_EQ(rng.state, 0x185706b82c2e03f8ULL);
    std::vector<std::uint32_t> raw;
    for (int i = 0; i < 6; ++i) raw.push_back(rng.next());
    EXPECT_EQ(raw, (std::vector<std::uint32_t>{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b,
                                                0xcbed606e}));

    Rng unseeded;  // the initializer: a default game state's first draws are fixed too
    EXPECT_EQ(unseeded.next(), 0x152ca78dU);
    EXPECT_EQ(unseeded.next(), 0x027c6003U);
    EXPECT_EQ(unseeded.next(), 0xcb07bbf3U);

    Rng dice = seeded(42);
    std::vector<std::uint32_t> rolls;
    for (int i = 0; i < 10; ++i) rolls.push_back(dice.below(6) + 1);
    EXPECT_EQ(rolls, (std::vector<std::uint32_t>{4, 4, 3, 2, 2, 5, 6, 4, 1, 3}));
}

// The values, not only the bounds: lo plus a bounded draw over the span, so a range that counted
// down from hi or dropped an end would give other numbers. The last span is wider than 2^31, where
// the rejection threshold (1147483647) throws away about a quarter of the raw draws.
TEST(Rng, RangeAndChanceGiveTheReferenceValues) {
    Rng rng = seeded(7);
    std::vector<std::int32_t> values;
    for (int i = 0; i < 8; ++i) values.push_back(rng.range(3, -3));
    EXPECT_EQ(values, (std::vector<std::int32_t>{-3, -2, 0, 3, 2, 3, -3, -1}));

    rng = seeded(7);
    std::vector<bool> hits;
    for (int i = 0; i < 8; ++i) hits.push_back(rng.chance(30));
    EXPECT_EQ(hits, (std::vector<bool>{true, true, false, false, false, false, true, true}));

    rng = seeded(7);
    values.clear();
    for (int i = 0; i < 3; ++i) values.push_back(rng.range(std::numeric_limits<std::int32_t>::min(), 1000000000));
    EXPECT_EQ(values, (std::vector<std::int32_t>{609532355, -332234820, 929459682}));
}

TEST(Rng, SeedingIsTheClosedForm) {
    for (const std::uint64_t s : {std::uint64_t{0}, std::uint64_t{7}, std::numeric_limits<std::uint64_t>::max()}) {
        const Rng rng = seeded(s);
        EXPECT_EQ(rng.inc, 109U);
        EXPECT_EQ(rng.state, (s + 109U) * Rng::kMultiplier + 109U) << s;
    }
}

TEST(Rng, BoundedDrawsTakeTheRightNumberOfDraws) {
    const Rng start = seeded(1234);
    struct Case {
        const char* name;
        int draws;
        bool (*op)(Rng&);
    };
    const std::vector<Case> cases = {
        {"below(0) answers 0 without drawing", 0, [](Rng& r) { return r.below(0) == 0; }},
        {"below(1) draws once and answers 0", 1, [](Rng& r) { return r.below(1) == 0; }},
        {"range(7, 7) draws once", 1, [](Rng& r) { return r.range(7, 7) == 7; }},
        {"chance(0) is false without drawing", 0, [](Rng& r) { return !r.chance(0); }},
        {"chance(-3) is false without drawing", 0, [](Rng& r) { return !r.chance(-3); }},
        {"chance(100) is true without drawing", 0, [](Rng& r) { return r.chance(100); }},
        {"chance(250) is true without drawing", 0, [](Rng& r) { return r.chance(250); }},
        {"range over the whole int32 range draws once",
         1,
         [](Rng& r) {
             Rng copy = r;
             const auto raw = static_cast<std::int32_t>(copy.next());
             return r.range(std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()) ==
                    raw;
         }},
    };
    for (const Case& c : cases) {
        Rng rng = start;
        EXPECT_TRUE(c.op(rng)) << c.name;
        EXPECT_EQ(drawsTaken(start, [&](Rng& r) { c.op(r); }), c.draws) << c.name;
    }
}

TEST(Rng, RangeTakesItsBoundsInEitherOrder) {
    for (std::uint64_t s = 0; s < 200; ++s) {
        Rng up = seeded(s), down = seeded(s);
        const std::int32_t a = up.range(2, 5);
        EXPECT_EQ(a, down.range(5, 2));
        EXPECT_EQ(up, down);
        EXPECT_GE(a, 2);
        EXPECT_LE(a, 5);
        Rng neg = seeded(s);
        const std::int32_t b = neg.range(std::numeric_limits<std::int32_t>::min(), -2147483000);
        EXPECT_GE(b, std::numeric_limits<std::int32_t>::min());
        EXPECT_LE(b, -2147483000);
    }
}

// below(100) rejects raw values under 2^32 mod 100 = 96, so chance is exactly uniform. From state
// 0 on stream 109 the raw draws are 0, 0, 1203932051 (the Python model at the top of this file: P(0, 109)), so chance
// must draw three times and judge 1203932051 % 100 = 51.
TEST(Rng, ChanceRejectsRawDrawsBelow96) {
    Rng rng;
    rng.state = 0;
    rng.inc = 109;
    EXPECT_EQ(drawsTaken(rng, [](Rng& r) { r.chance(50); }), 3);
    Rng low = rng, high = rng;
    EXPECT_FALSE(low.chance(51));
    EXPECT_TRUE(high.chance(52));
}

}  // namespace
}  // namespace bw
