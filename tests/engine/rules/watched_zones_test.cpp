// Who sees a trespasser: the zone the walker has no leave to be in, the best watcher of its faction
// (wits first, then nearness, then list order) among those in range and in sight, and the chance.
#include "engine/rules/watched_zones.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/state/item_stacks.hpp"
#include "tests/engine/rules/watched_zone_fixture.hpp"

namespace bw::test {
namespace {

class WatchedZone : public WatchedZoneFixture {};

// Every watcher here can see the walker at (4, 2), so only the ranking decides. In the first case
// both have wits 6, and entity 11 at two cells beats entity 10 at four although it comes later.
// The join helper sorts by id, so list order here is id order.
TEST_F(WatchedZone, TheBestWatcherHasTheMostWitsThenIsNearestThenFirst) {
    struct Case {
        const char* name;
        std::vector<Entity> npcs;
        std::uint32_t watcher;
    };
    const std::vector<Case> cases = {
        {"equal wits: the nearer, though later", {watcher(10, "w1", {8, 2}, 6), watcher(11, "w2", {6, 2}, 6)}, 11},
        {"more wits beat nearness", {watcher(10, "w1", {8, 2}, 7), watcher(11, "w2", {6, 2}, 6)}, 10},
        {"equal wits and distance: the first", {watcher(10, "w1", {6, 2}, 6), watcher(11, "w2", {2, 2}, 6)}, 10},
        {"equal wits, a later one farther", {watcher(10, "w1", {6, 2}, 6), watcher(11, "w2", {8, 2}, 6)}, 10},
        {"at the edge of the watch range", {watcher(10, "w1", {10, 2}, 6)}, 10},
    };
    for (const Case& c : cases) {
        GameState state = gardenGame();
        for (const Entity& npc : c.npcs) join(state, npc);
        // The walker is looked up after the joins: join grows and sorts the entity list, so a
        // reference taken earlier could dangle or land on another entity.
        const WatchCheck check = checkWatchedZone(state, db, *state.findEntity(1));
        EXPECT_EQ(check.zone, "orchard") << c.name;
        EXPECT_EQ(check.watchedBy, "wardens") << c.name;
        EXPECT_EQ(check.watcher, c.watcher) << c.name;
    }
}

TEST_F(WatchedZone, OnlyStandingNpcsOfTheFactionInRangeAndSightWatch) {
    struct Case {
        const char* name;
        std::function<void(Entity&)> change;
    };
    const std::vector<Case> cases = {
        {"another faction", [](Entity& e) { e.instance = "r1"; }},
        {"beyond the watch range", [](Entity& e) { e.pos = {11, 2}; }},
        {"behind the wall", [](Entity& e) { e.pos = {4, 5}; }},
        {"dead", [](Entity& e) { e.combat->dead = true; }},
        {"no combat record", [](Entity& e) { e.combat.reset(); }},
        {"no placement to take a template from", [](Entity& e) { e.instance = "stranger"; }},
        {"a companion", [](Entity& e) {
             e.instance.clear();
             e.companion = true;
         }},
    };
    for (const Case& c : cases) {
        GameState state = gardenGame();
        // Unchanged, this warden would be chosen: two cells off, in plain sight. Each case spoils
        // it in one way. The cell (4, 5) is only three cells from the walker, so there it is the
        // wall at (4, 4) that counts, not the range.
        Entity npc = watcher(10, "w1", {6, 2}, 6);
        c.change(npc);
        join(state, npc);
        const WatchCheck check = checkWatchedZone(state, db, *state.findEntity(1));
        // Trespassing and being seen are reported apart: the zone is named even when nobody
        // watches. A chance of -1 means there is no watcher, while 0 is a chance a real watcher
        // can have.
        EXPECT_EQ(check.zone, "orchard") << c.name;
        EXPECT_EQ(check.watcher, 0u) << c.name;
        EXPECT_EQ(check.chance, -1) << c.name;
    }
}

// The watcher's wits x perWits + baseChance, less the walker's sneaking / sneakDivisor, is held to
// 0..100. The second case reaches 10 x 50 + 100 = 600 and the third -90 before they are held. In
// the last, the divisor 0 gives 2 x 10 + 20 - 7 / 1 = 33 instead of a division by zero.
TEST_F(WatchedZone, TheChanceWeighsWitsAgainstSneaking) {
    struct Case {
        const char* name;
        std::int32_t wits, perWits, baseChance, sneak, sneakDivisor;
        std::int32_t chance;
    };
    const std::vector<Case> cases = {
        {"wits 5 x 10 + 20 - 33 / 3", 5, 10, 20, 33, 3, 59},
        {"held at 100", 10, 50, 100, 0, 1, 100},
        {"held at 0", 1, 0, 0, 90, 1, 0},
        {"a divisor below 1 counts as 1", 2, 10, 20, 7, 0, 33},
    };
    for (const Case& c : cases) {
        db.config.watch.perWits = c.perWits;
        db.config.watch.baseChance = c.baseChance;
        db.config.watch.sneakDivisor = c.sneakDivisor;
        GameState state = gardenGame();
        state.findEntity(1)->sheet->skills = {IdValue{"locks", c.sneak}};
        join(state, watcher(10, "w1", {6, 2}, c.wits));
        EXPECT_EQ(checkWatchedZone(state, db, *state.findEntity(1)).chance, c.chance) << c.name;
    }
}

TEST_F(WatchedZone, EmptyStatIdsFallBackOnTheTheftRules) {
    db.config.watch = WatchRules{};
    db.config.watch.perWits = 10;
    db.config.watch.baseChance = 20;
    db.config.watch.sneakDivisor = 3;
    db.config.theft.witsStat = "wits";
    db.config.theft.stealthSkill = "locks";
    GameState state = gardenGame();
    state.findEntity(1)->sheet->skills = {IdValue{"locks", 33}};
    join(state, watcher(10, "w1", {6, 2}, 5));
    // The 59 needs both fallbacks: without the wits the sum would be 20 - 11 = 9, without the
    // sneaking 70.
    EXPECT_EQ(checkWatchedZone(state, db, *state.findEntity(1)).chance, 59);

    // Neither names a stat: the watcher's wits and the walker's sneaking count 0.
    db.config.theft = TheftRules{};
    EXPECT_EQ(checkWatchedZone(state, db, *state.findEntity(1)).chance, 20);
}

TEST_F(WatchedZone, TheZoneIsTheFirstWatchedOneTheWalkerHasNoLeaveFor) {
    Condition hasPass;
    hasPass.item = "hat";  // no quest item: those count across a co-op party
    hasPass.gte = 1;
    MapZone lawn;  // unwatched, over everything
    lawn.id = "lawn";
    lawn.from = {0, 0};
    lawn.to = {11, 6};
    // Copied before the orchard gets its condition, so the well has the same cells and the same
    // watching faction but nothing that gives leave.
    MapZone well = db.maps["garden"].zones[0];
    well.id = "well";
    // The lawn goes in front, which moves the orchard to index 1. It covers the walker too, so the
    // check must pass over an unwatched zone to reach the orchard.
    db.maps["garden"].zones.insert(db.maps["garden"].zones.begin(), lawn);
    db.maps["garden"].zones[1].allowedWhen = hasPass;
    db.maps["garden"].zones.push_back(well);

    struct Case {
        const char* name;
        std::function<void(GameState&)> change;
        std::uint32_t walker;
        std::string zone;
    };
    const std::vector<Case> cases = {
        {"without the pass: the orchard", [](GameState&) {}, 1, "orchard"},
        {"with the pass: the well, which wants none", [this](GameState& s) { addItems(s.findEntity(1)->inventory->items, db, "hat", 1); },
         1, "well"},
        {"outside both", [](GameState& s) { s.findEntity(1)->pos = {9, 2}; }, 1, ""},
        {"on the survey map", [](GameState& s) { s.onWorldMap = true; }, 1, ""},
        {"on a map the content lacks", [](GameState& s) { s.map = "nowhere"; }, 1, ""},
        // The pass is tested on the walker, not on player 0.
        {"player 0's pass lets no one else in",
         [this](GameState& s) {
             addItems(s.findEntity(1)->inventory->items, db, "hat", 1);
             join(s, standing(2, {3, 2}), 1);
         },
         2, "orchard"},
    };
    for (const Case& c : cases) {
        GameState state = gardenGame();
        join(state, watcher(10, "w1", {6, 2}, 6));
        c.change(state);
        const WatchCheck check = checkWatchedZone(state, db, *state.findEntity(c.walker));
        EXPECT_EQ(check.zone, c.zone) << c.name;
        // The warden is in range of the walker in every case, so watcher 0 comes from there being
        // no zone to guard. At (9, 2) the walker is still on the lawn, which nobody watches.
        EXPECT_EQ(check.watcher, c.zone.empty() ? 0u : 10u) << c.name;
        if (c.zone.empty()) {
            EXPECT_EQ(check.chance, -1) << c.name;
        }
    }
}

}  // namespace
}  // namespace bw::test
