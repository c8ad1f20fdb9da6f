// Rolling a death style: which styles a candidate's tier and the weapon allow, the order the
// candidates are tried in, and the weights (a rare style counts a quarter). Weights are checked by
// counting picks over many seeds, each seed a fixed generator, so the counts never change.
#include "engine/rules/death_style_roll.hpp"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/engine/rules/combat_fixture.hpp"

namespace bw::test {
namespace {

// Builds a bare content database per scenario, rolls styles for a killer and a weapon, and checks
// which ids come back, "" meaning no style. style() makes the candidates, Roll holds everything
// rollDeathStyle reads, and the tests change config, perks or styles on it between rolls. once()
// gives a single pick and counts() the spread over many seeds. What a step sets on a Roll stays
// for the steps after it, so the blocks of CandidatesInTurn depend on their order.
DeathStyle style(const std::string& id, std::int32_t tier, std::int32_t weight = 10, bool rare = false) {
    DeathStyle made;
    made.id = id;
    made.tier = tier;
    made.weight = weight;
    made.rare = rare;
    return made;
}

struct Roll {
    Roll() : db(combatGame()) {
        // Styles brought in by combatGame() would join the draw and upset the exact ids and counts
        // the tests expect.
        db->deathStyles.clear();
        weapon.skill = "blades";
        weapon.fx = "slash";
    }

    // Keyed by id, so adding a second style with the same id replaces the first.
    void add(const DeathStyle& made) { db->deathStyles[made.id] = made; }

    // The perk goes into the content and onto the killer: the sheet holds only its id and rank.
    void giveFlourish(std::int32_t chance, std::int32_t tier) {
        PerkEffects effects;
        effects.deathFlourish = DeathFlourish{chance, tier, 0};
        addPerk(*db, "flair", effects);
        killer.perks.push_back(PerkHeld{"flair", 1});
    }

    // A new generator for each call makes the result depend on the seed and the setup alone, not
    // on earlier rolls.
    std::string once(bool crit, std::uint64_t seed = 1) {
        Rng side;
        side.seed(seed, 54);
        return rollDeathStyle(*db, killer, weapon, crit, side);
    }

    // How often each style comes up over 2000 seeds.
    std::map<std::string, int> counts(bool crit) {
        // Rolls without a style are counted under "", so the counts add up to 2000. A style that
        // never came up has no entry, and at() throws for it.
        std::map<std::string, int> seen;
        for (std::uint64_t seed = 1; seed <= 2000; ++seed) ++seen[once(crit, seed)];
        return seen;
    }

    std::unique_ptr<ContentDB> db;
    CharacterSheet killer;
    AttackProfile weapon;
};

TEST(DeathStyleRoll, OnlyStylesTheTierAndWeaponAllowAreDrawn) {
    struct Case {
        std::string name;
        DeathStyle candidate;
        bool chosen;
    };
    // One matching entry is enough: the list also names "guns", yet the blades weapon may draw
    // this style.
    DeathStyle forBlades = style("a", 1);
    forBlades.skills = {"guns", "blades"};
    DeathStyle forGuns = style("a", 1);
    forGuns.skills = {"guns"};
    DeathStyle forSlash = style("a", 1);
    forSlash.fx = {"slash"};
    DeathStyle forBurn = style("a", 1);
    forBurn.fx = {"burn"};
    DeathStyle weaponOnly = style("a", 1);
    weaponOnly.weaponOnly = true;
    const std::vector<Case> cases = {
        {"any weapon", style("a", 1), true},
        {"a tier above", style("a", 2), false},
        {"rare at tier 1", style("a", 1, 10, true), false},
        {"the weapon's skill listed", forBlades, true},
        {"another skill only", forGuns, false},
        {"the weapon's effect listed", forSlash, true},
        {"another effect only", forBurn, false},
        {"only ever named by a weapon", weaponOnly, false},
    };
    for (const Case& c : cases) {
        Roll roll;
        // With the plain chance certain, an empty result can only mean the candidate was ruled
        // out.
        roll.db->config.combat.styleChance = 100;
        roll.add(c.candidate);
        EXPECT_EQ(roll.once(false), c.chosen ? "a" : "") << c.name;
    }
}

TEST(DeathStyleRoll, CandidatesInTurn) {
    Roll roll;
    roll.add(style("plain", 1));
    roll.add(style("grim", 2));
    // Once tier 3 is open this weighs 8 / 4 = 2 against 10 and 10, about 180 picks in 2000.
    roll.add(style("epic", 3, 8, true));
    EXPECT_EQ(roll.once(false), "") << "no style chance, no flourish";
    EXPECT_EQ(roll.once(true), "") << "a critical with critStyleTier 0 is no candidate";

    roll.db->config.combat.critStyleTier = 2;
    const auto critOnly = roll.counts(true);
    EXPECT_EQ(critOnly.count("epic"), 0u) << "tier 2 reaches no rare style";
    EXPECT_GT(critOnly.at("plain"), 0);
    EXPECT_GT(critOnly.at("grim"), 0);
    EXPECT_EQ(critOnly.count(""), 0u) << "a critical always styles";
    EXPECT_EQ(roll.once(false), "");

    // Chance 0 keeps the flourish from holding by itself, so "epic" can only come from a critical
    // raised from tier 2 to 3.
    roll.giveFlourish(0, 3);
    EXPECT_GT(roll.counts(true).at("epic"), 0) << "a tier-3 flourish lifts the critical's tier";
    EXPECT_EQ(roll.once(false), "") << "a flourish of chance 0 never holds";

    // "plain" is the only tier 1 style, so it has to take every roll.
    roll.db->config.combat.styleChance = 100;
    const auto plainChance = roll.counts(false);
    EXPECT_EQ(plainChance.at("plain"), 2000) << "the flourish fails, the plain chance holds at tier 1";
}

TEST(DeathStyleRoll, WeightsWithRareStylesAtAQuarter) {
    Roll roll;
    roll.db->config.combat.critStyleTier = 3;
    roll.add(style("common", 3, 2));
    roll.add(style("rare8", 3, 8, true));  // weighs 2
    auto seen = roll.counts(true);
    // Equal weights of 2 give 1000 each; one standard deviation is about 22, so 100 leaves ample
    // room.
    EXPECT_NEAR(seen["common"], 1000, 100);
    EXPECT_NEAR(seen["rare8"], 1000, 100) << "the last style wins only its share";

    Roll light;
    light.db->config.combat.critStyleTier = 3;
    light.add(style("common", 3, 3));
    // 7 / 4 rounds down to 1, which makes the split 3 to 1. Rounded up to 2 it would be 1200 to
    // 800, outside the tolerance.
    light.add(style("rare7", 3, 7, true));  // weighs 1
    seen = light.counts(true);
    EXPECT_NEAR(seen["common"], 1500, 100);
    EXPECT_NEAR(seen["rare7"], 500, 100);
}

}  // namespace
}  // namespace bw::test
