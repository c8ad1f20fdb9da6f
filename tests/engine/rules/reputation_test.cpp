// Reputation: standings with their starting values, changes spread to allies and rivals, tiers.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "engine/rules/reputation.hpp"
#include "tests/engine/rules/rules_fixture.hpp"

namespace bw::test {
namespace {

using Shifts = std::vector<ReputationShift>;

// The id doubles as the name, and fields not set here keep their defaults.
FactionDef faction(const char* id, std::int32_t start, std::vector<std::string> allies = {},
                   std::vector<std::string> rivals = {}) {
    FactionDef made;
    made.id = id;
    made.name = id;
    made.startingReputation = start;
    made.allies = std::move(allies);
    made.rivals = std::move(rivals);
    return made;
}

// guild starts at 95 with one ally and one rival (both at 0); twins lists itself and its ally twice.
std::unique_ptr<ContentDB> factions() {
    // The new factions join those of the sample game, so tests can still use its wardens, who
    // start at 10, and its tiers.
    auto db = sampleGame();
    for (FactionDef def : {faction("guild", 95, {"ally"}, {"rival"}), faction("ally", 0), faction("rival", 0),
                           faction("twins", 0, {"twins", "ally", "ghost", "ally"}, {"rival"})})
        db->factions[def.id] = def;
    return db;
}

TEST(ReputationOf, StoredStandingElseStartingReputationElseZero) {
    const auto db = factions();
    // A null state is allowed and reads the content's starting values.
    EXPECT_EQ(reputationOf(nullptr, *db, "guild"), 95);
    EXPECT_EQ(reputationOf(nullptr, *db, "wardens"), 10);
    EXPECT_EQ(reputationOf(nullptr, *db, "ghost"), 0);
    GameState state;
    state.reputation = {{"ally", -40}, {"ghost", 12}};
    EXPECT_EQ(reputationOf(&state, *db, "ally"), -40);
    // A state that stores other factions still falls back to the starting value for one it has no
    // entry for.
    EXPECT_EQ(reputationOf(&state, *db, "guild"), 95);
    EXPECT_EQ(reputationOf(&state, *db, "ghost"), 12) << "a stored entry is read even for an unknown faction";
}

// Shifts come in order: the faction itself, its allies as listed, then rivals if it gained. The
// half is taken from the amount asked, not from the clamped move: guild gains 10 at 95 and moves
// 5, yet its ally gets 5, not 2. A standing that doesn't move yields no shift.
TEST(ChangeReputation, SpreadsHalfToAlliesAndForGainsMinusHalfToRivals) {
    struct Case {
        const char* name;
        const char* faction;
        std::int32_t amount;
        std::vector<FactionStanding> before;
        Shifts shifts;
    };
    // In the twins row, its own listing adds 5 to the 10 just gained, ally goes to 5, ghost is
    // skipped, and ally's second listing takes it to 10. In the INT_MAX row, rival already stands
    // at -100, so it isn't reported.
    const std::vector<Case> cases = {
        {"a gain clamped at 100", "guild", 10, {}, {{"guild", 95, 100}, {"ally", 0, 5}, {"rival", 0, -5}}},
        {"a loss reaches allies, not rivals", "guild", -10, {}, {{"guild", 95, 85}, {"ally", 0, -5}}},
        {"halves truncate toward zero", "guild", -7, {}, {{"guild", 95, 88}, {"ally", 0, -3}}},
        {"one point reaches neither allies nor rivals", "guild", -1, {}, {{"guild", 95, 94}}},
        {"nothing moved: nothing reported", "guild", 10, {{"ally", 100}, {"guild", 100}, {"rival", -100}}, {}},
        {"each listing from the standing of the moment; unknown allies skipped", "twins", 10, {},
         {{"twins", 0, 10}, {"twins", 10, 15}, {"ally", 0, 5}, {"ally", 5, 10}, {"rival", 0, -5}}},
        {"an unknown faction", "ghost", 10, {}, {}},
        {"no amount", "guild", 0, {}, {}},
        {"extreme gains clamp without overflow", "guild", INT_MAX, {{"rival", -100}},
         {{"guild", 95, 100}, {"ally", 0, 100}}},
        {"extreme losses clamp without overflow", "guild", INT_MIN, {}, {{"guild", 95, -100}, {"ally", 0, -100}}},
    };
    const auto db = factions();
    for (const Case& c : cases) {
        GameState state;
        state.reputation = c.before;
        EXPECT_EQ(changeReputation(state, *db, c.faction, c.amount), c.shifts) << c.name;
        // A faction can appear in several shifts, and later ones overwrite earlier ones here,
        // leaving the standing the state must now hold: 15 for twins, 10 for ally.
        std::map<std::string, std::int32_t> last;
        for (const ReputationShift& shift : c.shifts) last[shift.faction] = shift.after;
        for (const auto& [id, after] : last) EXPECT_EQ(reputationOf(&state, *db, id), after) << c.name;
        if (c.shifts.empty()) {
            // With nothing reported the stored list must be untouched, without even an entry that
            // merely repeats a starting value.
            EXPECT_EQ(state.reputation, c.before) << c.name;
        }
    }
}

TEST(SetAndAdjustReputation, ClampToTheRangeKeepTheListSortedAndIgnoreUnknownFactions) {
    const auto db = factions();
    GameState state;
    setReputation(state, *db, "rival", 500);
    setReputation(state, *db, "ally", -500);
    setReputation(state, *db, "ghost", 5);
    // Guild has no entry yet, so the 3 is added to its starting 95. The next two calls would
    // overflow if the sum were taken in 32 bits before clamping.
    EXPECT_EQ(adjustReputation(state, *db, "guild", 3), 98);
    EXPECT_EQ(adjustReputation(state, *db, "guild", INT_MAX), 100);
    EXPECT_EQ(adjustReputation(state, *db, "ally", INT_MIN), -100);
    // An unknown faction returns 0, not the 5 asked for, and gets no entry.
    EXPECT_EQ(adjustReputation(state, *db, "ghost", 5), 0);
    // The entries were made in the order rival, ally, guild but are sorted by id. Rival still at
    // 100 shows that guild's gains didn't reach it, as they would through changeReputation.
    EXPECT_EQ(state.reputation, (std::vector<FactionStanding>{{"ally", -100}, {"guild", 100}, {"rival", 100}}));
}

TEST(TierForValue, TheLastTierWhoseMinIsAtMostTheStanding) {
    auto db = factions();
    // Turns a null tier into text, so a wrong result fails with a readable id rather than a null
    // dereference. It captures db by reference and so sees each list that tiers installs.
    const auto tierId = [&](std::int32_t value) {
        const ReputationTier* tier = tierForValue(*db, value);
        return tier != nullptr ? tier->id : std::string("(none)");
    };
    const auto tiers = [&](std::vector<std::pair<const char*, std::int32_t>> list) {
        db->config.reputation.clear();
        for (const auto& [id, min] : list) {
            ReputationTier tier;
            tier.id = id;
            tier.min = min;
            db->config.reputation.push_back(tier);
        }
    };
    // A tier's min is inclusive: -30 is already "mid" while -31 is still "low". Below the first
    // min there is no tier.
    tiers({{"low", -100}, {"mid", -30}, {"high", 30}});
    EXPECT_EQ(tierId(-100), "low");
    EXPECT_EQ(tierId(-31), "low");
    EXPECT_EQ(tierId(-30), "mid");
    EXPECT_EQ(tierId(29), "mid");
    EXPECT_EQ(tierId(30), "high");
    EXPECT_EQ(tierId(-101), "(none)");
    // All three mins are at most 60, and the last in list order wins, not the highest min, so the
    // order of the configured tiers matters.
    tiers({{"low", -100}, {"high", 50}, {"zero", 0}});
    EXPECT_EQ(tierId(60), "zero") << "an unsorted list: the last that qualifies";
    tiers({});
    EXPECT_EQ(tierId(0), "(none)");
}

TEST(ReputationTier, OfTheFactionsStandingAndNoneForAnEmptyId) {
    const auto db = factions();  // the sample's tiers: hated from -100, known from 0
    GameState state;
    EXPECT_EQ(reputationTier(&state, *db, "wardens")->id, "known");
    // An unknown faction counts as standing 0 and so has a tier; the empty id at the end has none.
    EXPECT_EQ(reputationTier(nullptr, *db, "ghost")->id, "known");
    // Moves wardens from their starting 10 to just below the "known" tier's min of 0.
    setReputation(state, *db, "wardens", -1);
    EXPECT_EQ(reputationTier(&state, *db, "wardens")->id, "hated");
    EXPECT_EQ(reputationTier(&state, *db, ""), nullptr);
}

}  // namespace
}  // namespace bw::test
