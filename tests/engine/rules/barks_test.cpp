// What an NPC without a dialogue says: its barks by the seed, rumours that fit its faction and the
// story mixed in at the configured rate, and nothing when neither is there.
#include "engine/rules/barks.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/rules/world_variables.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

Rumour rumour(std::string text, std::vector<std::string> factions = {}) {
    Rumour made;
    made.text = std::move(text);
    made.factions = std::move(factions);
    return made;
}

class Barks : public ::testing::Test {
protected:
    Barks() : db(sampleGame()) {
        Rumour pumpFixed = rumour("The pump runs again");  // not yet true
        pumpFixed.when.var = "pump_fixed";
        pumpFixed.when.eq = 1;
        // Of these a warden may say the first and the last only.
        db->config.rumours = {rumour("The wells run dry"), rumour("Raiders at the ridge", {"raiders"}), pumpFixed,
                              rumour("The wardens skim the cups", {"raiders", "wardens"})};
        warden.faction = "wardens";
    }

    std::unique_ptr<ContentDB> db;
    GameState state;
    NpcTemplate warden;
};

// The seeds are picked for their hash h = seed x 0x9e3779b1: (h >> 7) mod 100 is 38 for 3, 14 for
// 9, 96 for 5, 79 for 1 and 17 for 4; (h / 12800) mod 2 is 1 for 3 and 4, 0 for 9 and 5.
TEST_F(Barks, RumoursMixInAtTheirRate) {
    struct Case {
        std::vector<std::string> barks;
        std::int32_t percent;
        std::uint64_t seed;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {{"a", "b", "c"}, 50, 3, "The wardens skim the cups"},
        {{"a", "b", "c"}, 50, 9, "The wells run dry"},
        {{"a", "b", "c"}, 50, 5, "c"},  // 96: not under the rate, bark 5 mod 3
        {{"a", "b", "c"}, 50, 1, "b"},
        {{"a", "b", "c"}, 0, 3, "a"},   // a rate of 0 never gives a rumour to one with barks
        {{"a", "b", "c"}, 100, 5, "The wells run dry"},
        {{}, 0, 5, "The wells run dry"},  // without barks a fitting rumour is always said
        {{}, 0, 4, "The wardens skim the cups"},
    };
    for (const Case& c : cases) {
        warden.barks = c.barks;
        db->config.rumourPercent = c.percent;
        EXPECT_EQ(chooseBark(state, *db, warden, c.seed), c.expected) << c.percent << "% seed " << c.seed;
    }
}

// (h / 12800) for seed 6 is 1 mod 3 and 2 mod 4.
TEST_F(Barks, TheStoryDecidesWhichRumoursFit) {
    warden.faction = "raiders";
    EXPECT_EQ(chooseBark(state, *db, warden, 6), "Raiders at the ridge");  // three fit
    ASSERT_TRUE(setVar(state, *db, "pump_fixed", 1));
    EXPECT_EQ(chooseBark(state, *db, warden, 6), "The pump runs again");  // four
}

TEST_F(Barks, NothingToSayIsAnEmptyLine) {
    warden.faction = "drifters";
    db->config.rumours = {rumour("Raiders at the ridge", {"raiders"})};
    EXPECT_EQ(chooseBark(state, *db, warden, 7), "");
    db->config.rumours.clear();
    EXPECT_EQ(chooseBark(state, *db, warden, 7), "");
    warden.barks = {"Hm.", "Move along."};
    EXPECT_EQ(chooseBark(state, *db, warden, 7), "Move along.");
}

}  // namespace
}  // namespace bw::test
